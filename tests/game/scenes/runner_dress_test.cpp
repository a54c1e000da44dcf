#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/process_statics.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/io/json_record.h"
#include "engine/io/player_prefs.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/json_reader.h"
#include "game/player/pet_behaviour.h"
#include "game/player/player_manager.h"
#include "game/player/wing_flap.h"
#include "game/profile/profile_manager.h"
#include "game/profile/skin_catalogues.h"
#include "game/profile/skin_shapes.h"
#include "game/rules/gildrun_config.h"
#include "game/run/run_popups.h"
#include "game/scenes/run_templates.h"
#include "game/scenes/scene_builders.h"
#include "game/scenes/scene_looks.h"
#include "tests/game/run/run_fixture.h"
#include "tests/game/scenes/main_game_scene_fixture.h"

namespace Harbix::Gildrun {
namespace {

using engine::GameObject;

// A renderer the scene pass draws: on an active object, enabled, not see-through, and with an
// extent along every axis (the pass skips a mesh whose model matrix is flat, a zero size too).
bool Drawn(const engine::MeshRenderer& mesh) {
    const glm::vec3& s = mesh.size;
    return mesh.IsActiveAndEnabled() && mesh.color.a > 0.0f && s.x > 0.0f && s.y > 0.0f &&
           s.z > 0.0f;
}

std::vector<engine::MeshRenderer*> DrawnUnder(const GameObject& root) {
    std::vector<engine::MeshRenderer*> all;
    root.GetComponentsInChildren(all);
    std::vector<engine::MeshRenderer*> drawn;
    for (engine::MeshRenderer* mesh : all) {
        if (Drawn(*mesh)) drawn.push_back(mesh);
    }
    return drawn;
}

class RunnerDressTest : public testing::MainGameSceneFixture {
  protected:
    void SetUp() override {
        MainGameSceneFixture::SetUp();
        SongDataModel data;
        data.eventList.push_back(testing::MakeNote(SoundType::Monney, 0.5f, 0.0f, 0.0f));
        const std::string text = engine::ToJsonText(data);
        JsonReader::SetSongDataSource([text] { return text; });
    }

    // The next run after the shop: the scene is built with what the profile has equipped.
    void StartRun() {
        {
            engine::World::BuildScope scope;
            BuildMainGameScene();
        }
        world.Tick(1.0f / 60.0f);
        world.Tick(1.0f / 60.0f);
    }
};

// Equipping a wing in the shop, then running: the wing hangs on the look the runner shows, and
// its parts are drawn.
TEST_F(RunnerDressTest, an_equipped_wing_is_shown_on_the_runner_in_the_next_run) {
    const auto& wings = SkinCatalogues::Wings().ListWings;
    ASSERT_GE(wings.size(), 4u);
    ProfileManager& profile = ProfileManager::Instance();
    profile.AddItemWing(wings[3].WingID);
    profile.SetWingID(wings[3].WingID);
    StartRun();

    auto* manager = world.FindObjectOfType<PlayerManager>();
    ASSERT_NE(manager, nullptr);
    const std::string_view name =
        GildrunConfig::PathWingName[static_cast<std::size_t>(wings[3].AvatarID)];
    int shown = 0;
    for (const auto& object : world.Objects()) {
        if (!object || object->Name() != name || !object->ActiveInHierarchy()) continue;
        GameObject& wing = *object;
        ++shown;
        // Under the runner, and drawn.
        EXPECT_TRUE(wing.transform().IsChildOf(manager->transform())) << wing.Name();
        EXPECT_GE(DrawnUnder(wing).size(), 4u);
    }
    EXPECT_EQ(shown, 1) << "one wing pair on the look in view";
}

TEST_F(RunnerDressTest, an_equipped_pet_walks_beside_the_runner) {
    const auto& pets = SkinCatalogues::Pets().ListPets;
    ASSERT_FALSE(pets.empty());
    ProfileManager& profile = ProfileManager::Instance();
    profile.SetPetID(pets[0].WingID);
    StartRun();
    std::vector<PetBehaviour*> found;
    world.FindObjectsOfType(found);
    ASSERT_EQ(found.size(), 1u);
    PetBehaviour& pet = *found[0];
    EXPECT_GE(DrawnUnder(pet.gameObject()).size(), 10u);
    ASSERT_EQ(pet.m_legsA.size(), 2u);
    ASSERT_EQ(pet.m_legsB.size(), 2u);
    // The legs swing apart as it walks.
    for (int i = 0; i < 6; ++i) world.Tick(1.0f / 60.0f);
    const float a = pet.m_legsA[0]->transform().LocalEulerAngles().x;
    const float b = pet.m_legsB[0]->transform().LocalEulerAngles().x;
    EXPECT_GT(std::abs(a - b), 5.0f);
}

// The parts of a model as its layout: names, forms and sizes in order.
std::string Layout(std::span<const SkinShapes::Part> parts) {
    std::string out;
    for (const SkinShapes::Part& p : parts) {
        out += std::string(p.name) + ":" + std::to_string(static_cast<int>(p.form)) + ":" +
               std::to_string(static_cast<int>(p.size.x * 100.0f)) + "x" +
               std::to_string(static_cast<int>(p.size.y * 100.0f)) + " ";
    }
    return out;
}

TEST(SkinShapesTest, every_wing_has_a_shape_of_its_own_and_every_pet_its_model) {
    std::set<std::string> wingLayouts;
    std::set<std::string_view> wingKinds;
    for (std::size_t avatar = 0; avatar < GildrunConfig::PathWingName.size(); ++avatar) {
        const auto parts = SkinShapes::WingParts(avatar);
        EXPECT_GE(parts.size(), 4u) << avatar;
        wingLayouts.insert(Layout(parts));
        wingKinds.insert(SkinShapes::WingKind(avatar));
        for (const SkinShapes::Part& p : parts) {
            // Out from the spine, within reach of the back.
            EXPECT_GE(p.center.x, 0.0f) << SkinShapes::WingKind(avatar) << " " << p.name;
            EXPECT_LT(p.center.x, 1.0f) << SkinShapes::WingKind(avatar) << " " << p.name;
        }
    }
    EXPECT_EQ(wingLayouts.size(), GildrunConfig::PathWingName.size());
    EXPECT_EQ(wingKinds.size(), GildrunConfig::PathWingName.size());

    std::set<std::string> petLayouts;
    for (std::size_t order = 0; order < GildrunConfig::PathPetName.size(); ++order) {
        const auto parts = SkinShapes::PetParts(order);
        std::set<std::string_view> names;
        for (const SkinShapes::Part& p : parts) names.insert(p.name);
        for (std::string_view needed :
             {"Body", "Head", "EarLeft", "EarRight", "Tail", "LegFrontLeft", "LegBackRight"})
            EXPECT_TRUE(names.count(needed)) << SkinShapes::PetKind(order) << " has no " << needed;
        petLayouts.insert(Layout(parts));
    }
    EXPECT_EQ(petLayouts.size(), GildrunConfig::PathPetName.size());
}

// The 3D model of each wing is made of its table's parts, on both sides.
TEST_F(RunnerDressTest, each_wing_model_has_its_parts_on_both_sides) {
    for (std::size_t avatar = 0; avatar < GildrunConfig::PathWingName.size(); ++avatar) {
        GameObject* wing = SceneLooks::Wing(nullptr, "Wing", avatar);
        EXPECT_EQ(DrawnUnder(*wing).size(), 2 * SkinShapes::WingParts(avatar).size()) << avatar;
        GameObject::Destroy(wing);
    }
}

}  // namespace
}  // namespace Harbix::Gildrun
