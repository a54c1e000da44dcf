/*
 * Checks how the player manager passes start and swing events on to its module list, and how it
 * hangs the equipped pet and wings on the runner. The tests build the runner, tick once so that
 * Start runs, then post events or search the world for template copies. What the manager reads at
 * Start, such as the config, the profile and the attachment lists, therefore has to be set before
 * that tick. The dispatcher, config, catalogues and templates are reached through static calls, so
 * they are shared state outside the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "game/base/event_dispatcher.h"
#include "game/content/remote_config.h"
#include "game/player/player_manager.h"
#include "game/profile/profile_manager.h"
#include "game/profile/skin_catalogues.h"
#include "game/rules/event_in_game_config.h"
#include "game/rules/swing_componnent.h"
#include "tests/game/player/steering_fixture.h"
#include "tests/support/log_capture.h"

namespace Harbix::Gildrun {
namespace {

using engine::GameObject;
using testing::SteeringFixture;

using PlayerManagerTest = SteeringFixture;

// The modules write to one shared call list, so the expected strings also fix the order: an event
// reaches the whole list before the next one is handled.
TEST_F(PlayerManagerTest, modules_hear_start_and_swing_in_list_order) {
    Build();
    Tick();
    manager->OnPlayerStartMovement();
    SwingComponnent* swing = GameObject::Create("Swing")->AddComponent<SwingComponnent>();
    EventDispatcher::Instance().PostEvent(EventInGameConfig::OnPlayerStartSwing,
                                          static_cast<engine::Component*>(swing));
    EventDispatcher::Instance().PostEvent(EventInGameConfig::OnPlayerStopSwing);
    EXPECT_EQ(calls, (std::vector<std::string>{"looks start", "swing start", "score start",
                                               "looks in", "swing in", "score in", "looks out",
                                               "swing out", "score out"}));
    // Get returns a raw pointer that can be null, so it is asserted before the cast result is
    // dereferenced.
    auto* first = manager->m_listModule[0].Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(static_cast<testing::RecordingModule*>(first)->lastSwing, swing);
}

TEST_F(PlayerManagerTest, a_destroyed_module_is_skipped) {
    Build();
    Tick();
    // Entry 1 is the module that logs as "swing", as the missing "swing start" below shows; its
    // neighbours must still be called.
    GameObject::Destroy(manager->m_listModule[1].Get());
    Tick();
    manager->OnPlayerStartMovement();
    EXPECT_EQ(calls, (std::vector<std::string>{"looks start", "score start"}));
}

TEST_F(PlayerManagerTest, swing_events_stop_reaching_a_disabled_manager) {
    Build();
    Tick();
    // Nothing clears the call list in this test, so building and the first tick must not log a
    // call either.
    manager->SetEnabled(false);
    EventDispatcher::Instance().PostEvent(EventInGameConfig::OnPlayerStopSwing);
    EXPECT_TRUE(calls.empty());
}

// Counts the copies a template made.
class Dressing : public engine::Component {};

struct WingCase {
    int gamePlayVersion;
    bool newCharacter;
    const char* expectedParents;
};

class PetAndWingTest : public SteeringFixture, public ::testing::WithParamInterface<WingCase> {
  protected:
    void SetUp() override {
        SteeringFixture::SetUp();
        for (const char* name : {"Pet/pet2", "Pet/wing3"}) {
            std::string owned(name);
            // The lambda runs later, when a copy is asked for, so it captures the name by value
            // instead of referring to the loop's local string.
            engine::Templates::Register(owned, [owned](GameObject* parent) {
                GameObject* go = GameObject::Create(owned, parent);
                go->AddComponent<Dressing>();
                return go;
            });
        }
    }
    void TearDown() override {
        engine::Templates::Clear();
        SteeringFixture::TearDown();
    }

    // Equips the pet at `petOrder` of the pet catalogue and a wing whose record has `avatarID`.
    static void Equip(int petOrder, int avatarID) {
        // Pet ids run up from 100: Equip(1, 3) lists pets 100 and 101 and equips 101, which is
        // expected as "Pet/pet2", the order plus one. The wing template follows the avatar id
        // instead, here "Pet/wing3".
        ListPetDataModel pets;
        for (int i = 0; i <= petOrder; ++i) {
            ShopItemDataModel pet;
            pet.WingID = 100 + i;
            pets.ListPets.push_back(pet);
        }
        ListWingDataModel wings;
        ShopItemDataModel wing;
        wing.WingID = 200;
        wing.AvatarID = avatarID;
        wings.ListWings.push_back(wing);
        SkinCatalogues::Use(wings, pets);
        ProfileManager& profile = ProfileManager::Instance();
        profile.SetPetID(100 + petOrder);
        profile.SetWingID(200);
    }

    // Builds the runner with two attachment points per look; the manager dresses at Start.
    void BuildDressed() {
        Build();
        // The pairs hold pointers to the lists, so emplace_back fills the manager's own members
        // and not copies of them.
        for (auto [list, prefix] : {std::pair{&manager->m_listParent, "classic"},
                                    std::pair{&manager->m_listParentNew, "new"},
                                    std::pair{&manager->m_listParentWingVer2, "ver2"}}) {
            for (int i = 0; i < 2; ++i) {
                list->emplace_back(
                    GameObject::Create(std::string(prefix) + std::to_string(i), runner));
            }
        }
        Tick();
    }
    // Names of the objects holding a copy of the named template, as "name@parent" in order.
    std::string CopiesOf(const std::string& name) const {
        // The result holds just the parents' names, joined by single spaces in the order the world
        // finds the copies, and is empty when there is no copy. A matching copy must have a
        // parent, because it is dereferenced.
        std::vector<Dressing*> found;
        world.FindObjectsOfType(found);
        std::string out;
        for (Dressing* d : found) {
            if (d->gameObject().Name() != name) continue;
            if (!out.empty()) out += " ";
            out += d->transform().Parent()->gameObject().Name();
        }
        return out;
    }
};

TEST_P(PetAndWingTest, equipped_pet_goes_on_the_runner_and_wings_on_the_look_points) {
    const WingCase& c = GetParam();
    RemoteConfig::Current().IDGamePlayVerion = c.gamePlayVersion;
    RemoteConfig::Current().IsUseNewCharacter = c.newCharacter;
    Equip(1, 3);
    BuildDressed();
    EXPECT_EQ(CopiesOf("Pet/pet2"), "Runner");
    EXPECT_EQ(CopiesOf("Pet/wing3"), c.expectedParents);
}

// Versions 1 and 2 use the "ver2" points whichever way the flag is set in these rows; with version
// 0 the flag chooses between "new" and "classic".
INSTANTIATE_TEST_SUITE_P(Looks, PetAndWingTest,
                         ::testing::Values(WingCase{1, false, "ver20 ver21"},
                                           WingCase{2, true, "ver20 ver21"},
                                           WingCase{0, true, "new0 new1"},
                                           WingCase{0, false, "classic0 classic1"}));

TEST_F(PetAndWingTest, nothing_equipped_adds_nothing) {
    BuildDressed();
    EXPECT_EQ(CopiesOf("Pet/pet2"), "");
    EXPECT_EQ(CopiesOf("Pet/wing3"), "");
}

TEST_F(PetAndWingTest, a_missing_template_or_index_is_a_warning_not_a_crash) {
    // The capture has to exist before BuildDressed, since the warnings are logged while the
    // manager dresses the runner.
    LogCapture log;
    Equip(0, 10);  // "Pet/pet1" is not registered
    BuildDressed();
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Pet/pet1"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "wing index 10"));
    std::vector<Dressing*> found;
    world.FindObjectsOfType(found);
    EXPECT_TRUE(found.empty());
}

}  // namespace
}  // namespace Harbix::Gildrun
