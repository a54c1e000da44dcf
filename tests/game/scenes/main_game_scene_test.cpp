/*
 * Checks the run's item templates one instance at a time, then plays one whole run in the built
 * scene. The first three tests fill the template store the fixture has emptied and read colliders,
 * anchors and shadows off fresh instances, without ticking the world. The last feeds a song
 * through JSON, builds the scene, and steps the world in sixtieths of a second from waiting,
 * through a touch, to the end of the run. Registering before instantiating, and setting the song
 * source before building, are the orders these tests keep.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/process_statics.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/io/json_record.h"
#include "engine/io/player_prefs.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/pool/object_pool.h"
#include "engine/render/blob_shadow.h"
#include "game/content/json_reader.h"
#include "game/rules/event_in_game_config.h"
#include "game/rules/main_game_state.h"
#include "game/run/box_spawner.h"
#include "game/run/map_loader_controller.h"
#include "game/run/road_controller.h"
#include "game/run/run_popups.h"
#include "game/scenes/road_item.h"
#include "game/scenes/run_templates.h"
#include "game/scenes/scene_builders.h"
#include "game/scenes/scene_looks.h"
#include "tests/game/run/run_fixture.h"
#include "tests/game/scenes/main_game_scene_fixture.h"

namespace Harbix::Gildrun {
namespace {

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class MainGameSceneTest : public testing::MainGameSceneFixture {};

TEST_F(MainGameSceneTest, every_run_item_template_is_a_trigger_box_with_its_name) {
    RegisterRunTemplates();
    std::vector<std::string_view> names(GildrunConfig::ListPropsName.begin(),
                                        GildrunConfig::ListPropsName.end());
    names.insert(names.end(), GildrunConfig::RoadName.begin(), GildrunConfig::RoadName.end());
    // The two lists cover props and roads; the end roads and the tutorial item are appended by
    // name so they meet the same checks.
    names.push_back(RunTemplateName::RoadEndGame);
    names.push_back(RunTemplateName::RoadEndGameNew);
    names.push_back(GildrunConfig::TutInGame);
    for (std::string_view name : names) {
        engine::GameObject* item = engine::Templates::Instantiate(name);
        // A null must end the test here, because the lines below dereference the instance.
        ASSERT_NE(item, nullptr) << name;
        auto* collider = item->GetComponent<engine::BoxCollider>();
        ASSERT_NE(collider, nullptr) << name;
        EXPECT_TRUE(collider->IsTrigger()) << name;
        ASSERT_NE(item->GetComponent<RoadItem>(), nullptr) << name;
        // The item has to carry the name it was looked up by: a template registered under one name
        // but stamped with another fails here.
        EXPECT_EQ(item->GetComponent<RoadItem>()->TemplateName, name);
    }
}

// What touching does is set by the item's colliders and the anchors its behaviour moves the
// runner or the money to; a new look must leave every one of them where it was.
TEST_F(MainGameSceneTest, item_templates_keep_their_colliders_and_anchors) {
    RegisterRunTemplates();
    struct Box {
        glm::vec3 size;
        glm::vec3 center;
    };
    constexpr Box kItem{{1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f}};
    // The boxes that stand on the road have a centre at half their height, so their bottom lies at
    // the item's origin: the gate is 2.5 high with its centre at 1.25. The plain item and the road
    // plate are centred on the origin instead.
    constexpr Box kGate{{2.8f, 2.5f, 0.4f}, {0.0f, 1.25f, 0.0f}};
    constexpr Box kSwing{{2.0f, 2.0f, 1.0f}, {0.0f, 1.0f, 0.0f}};
    constexpr Box kFloor{{2.6f, 1.0f, 6.0f}, {0.0f, 0.5f, 0.0f}};
    constexpr Box kPlate{{10.0f, 0.2f, 10.82f}, {0.0f, 0.0f, 0.0f}};
    struct Case {
        std::string_view name;
        std::vector<Box> colliders;  // the root's first, then its subtree's in creation order
    };
    // The expected values are written out by hand rather than read from the code that builds the
    // templates, so an accidental change to a collider shows up as a difference.
    const std::vector<Case> cases = {
        {"Modul_Money", {kItem}},
        {"Modul_Apple", {kItem}},
        {"Modul_Avocado", {kItem}},
        {"Modul_Cake", {kItem}},
        {"Modul_True", {kGate}},
        {"Modul_False", {kGate}},
        {"Modul_Carrot", {kItem}},
        {"Modul_ChickenLeg", {kItem}},
        {"Modul_Cylinder_Blue", {kItem}},
        {"Modul_Jump", {{{1.6f, 0.6f, 1.2f}, {0.0f, 0.3f, 0.0f}}}},
        {"Modul_RichMan", {{{1.2f, 2.0f, 1.0f}, {0.0f, 1.0f, 0.0f}}}},
        {"Modul_Funny_Road", {kFloor}},
        {"Modul_Swing", {kSwing, kSwing}},
        {"Modul_Dirty_Road", {kFloor}},
        {"Modul_Thief", {{{1.0f, 1.8f, 0.8f}, {0.0f, 0.9f, 0.0f}}}},
        {"Modul_Television", {kItem}},
        {"Modul_Books", {kItem}},
        {"Modul_Cart", {kItem}},
        {"Modul_Clock", {kItem}},
        {"Modul_ATM", {kItem}},
        {"Modul_Casino", {kItem}},
        {"Modul_Bill", {kItem}},
        {"Modul_Railing", {{{14.0f, 2.0f, 6.0f}, {0.0f, 1.0f, 0.0f}}}},
        {"Modul_Saw", {{{1.2f, 1.2f, 0.4f}, {0.0f, 0.6f, 0.0f}}}},
        {GildrunConfig::TutInGame, {kItem}},
        {"Road_Gray", {kPlate}},
        {"Road_Yellow", {kPlate}},
        {"Road_Purple", {kPlate}},
        {"Road_Blue", {kPlate}},
        {"Road_Gray_End", {kPlate}},
    };
    // Ties the table to the configuration: one row for each prop and road name, plus one for the
    // tutorial item. Adding a name to either list without a row here stops the test.
    ASSERT_EQ(cases.size(),
              GildrunConfig::ListPropsName.size() + GildrunConfig::RoadName.size() + 1);
    // Each axis is compared on its own with a tolerance of 0.0001, enough for float rounding but
    // not for a real move.
    const auto near = [](glm::vec3 a, glm::vec3 b) {
        return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(1e-4f)));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* item = engine::Templates::Instantiate(c.name);
        ASSERT_NE(item, nullptr);
        std::vector<engine::Collider*> colliders;
        item->GetComponentsInChildren(colliders, true);
        EXPECT_EQ(colliders.size(), c.colliders.size());
        // The mismatch has been reported already; going on with this item could index past the end
        // of the shorter list, so the loop moves to the next one.
        if (colliders.size() != c.colliders.size()) continue;
        for (std::size_t i = 0; i < colliders.size(); ++i) {
            // The cast gives null for a collider of another shape, so replacing a box with a
            // different kind fails even if it covers the same space.
            auto* box = engine::ComponentCast<engine::BoxCollider>(colliders[i]);
            ASSERT_NE(box, nullptr) << i;
            EXPECT_TRUE(box->IsTrigger()) << i;
            EXPECT_TRUE(near(box->Size(), c.colliders[i].size)) << i;
            EXPECT_TRUE(near(box->Center(), c.colliders[i].center)) << i;
            // A collider on a child must sit exactly at the item's root. Otherwise its size and
            // centre could match the table while the box itself had moved.
            EXPECT_TRUE(near(box->transform().Position(), item->transform().Position())) << i;
        }
    }
    // The swing seats the runner at its height and the rich man carries money on his back.
    struct Anchor {
        std::string_view item;
        std::string_view child;
        glm::vec3 position;  // relative to the item's root
    };
    // The runner's sitting point is 0.1 above the seat, and both heights follow the configured
    // swing height, so changing that value moves the expectation too.
    const Anchor anchors[] = {
        {"Modul_Swing", "Seat", {0.0f, GildrunConfig::PositionInSwings, 0.0f}},
        {"Modul_Swing", "SitPosition", {0.0f, GildrunConfig::PositionInSwings + 0.1f, 0.0f}},
        {"Modul_RichMan", "MoneyParent", {0.0f, 1.4f, -0.5f}},
    };
    // Searches depth first, the starting object included, and returns the first match or null. It
    // is a std::function because the lambda calls itself through the captured reference, which a
    // variable declared with auto could not do.
    const std::function<engine::Transform*(engine::Transform&, std::string_view)> find =
        [&find](engine::Transform& t, std::string_view name) -> engine::Transform* {
        if (t.gameObject().Name() == name) return &t;
        for (engine::Transform* child : t.Children()) {
            if (engine::Transform* found = find(*child, name)) return found;
        }
        return nullptr;
    };
    for (const Anchor& a : anchors) {
        SCOPED_TRACE(std::string(a.item) + " " + std::string(a.child));
        engine::GameObject* item = engine::Templates::Instantiate(a.item);
        ASSERT_NE(item, nullptr);
        engine::Transform* child = find(item->transform(), a.child);
        ASSERT_NE(child, nullptr);
        // The difference is taken in world axes, so it equals the table's offset as long as the
        // instance's root is not turned.
        EXPECT_TRUE(near(child->Position() - item->transform().Position(), a.position));
    }
}

// What stands on the road has a soft shadow under it, as wide as its look; what lies on the road
// or spans it (gates, floors, pads, rails, swings) has none.
TEST_F(MainGameSceneTest, road_items_that_stand_on_the_road_carry_a_shadow) {
    RegisterRunTemplates();
    // These kinds must have no shadow at all; a kind missing from this set is required to have
    // one, so a new flat item has to be added here.
    const std::set<SoundType> flat = {SoundType::RectanglePortTrue,
                                      SoundType::RectanglePortFalse,
                                      SoundType::DanceFloor,
                                      SoundType::DirtyFLoor,
                                      SoundType::Springs,
                                      SoundType::Railing,
                                      SoundType::Swing};
    for (std::size_t kind = 0; kind < SoundTypeCount; ++kind) {
        const auto type = static_cast<SoundType>(kind);
        // The enum's value doubles as the index into the name list, so the two must keep the same
        // order.
        const std::string_view name = GildrunConfig::ListPropsName[kind];
        SCOPED_TRACE(std::string(name));
        engine::GameObject* item = engine::Templates::Instantiate(name);
        ASSERT_NE(item, nullptr);
        const auto* shadow = item->GetComponent<engine::BlobShadow>();
        if (flat.count(type)) {
            EXPECT_EQ(shadow, nullptr);
            continue;
        }
        ASSERT_NE(shadow, nullptr);
        EXPECT_GT(shadow->opacity, 0.0f);
        const glm::vec3 look = SceneLooks::PropLook(type).size;
        // The radius must reach half the look's wider horizontal side, but no more than 0.5 is
        // demanded. A look 0.8 by 0.6 needs at least 0.4; one 1.6 wide would need 0.8 and is let
        // off with 0.5.
        EXPECT_GE(shadow->radius, std::min(std::max(look.x, look.z) * 0.5f, 0.5f));
    }
}

TEST_F(MainGameSceneTest, a_touch_starts_the_run_which_spawns_scrolls_and_ends) {
    SongDataModel data;
    for (int kind = 0; kind < static_cast<int>(SoundTypeCount); ++kind) {
        // The runner stays in the middle: the saw stands aside so the run goes on.
        const auto type = static_cast<SoundType>(kind);
        const float x = type == SoundType::SawBlade ? GildrunConfig::RightPosLimit : 0.0f;
        // The kinds are spaced 0.1 apart in enum order, so the eleventh gets 1.0 and no two share
        // a value.
        data.eventList.push_back(testing::MakeNote(type, 0.1f * static_cast<float>(kind), 0.0f, x));
    }
    const std::string text = engine::ToJsonText(data);
    // The lambda captures the text by value, so the source keeps a valid copy of its own until the
    // fixture's teardown removes it.
    JsonReader::SetSongDataSource([text] { return text; });
    {
        // The build scope closes with this block, before the world's first tick.
        engine::World::BuildScope scope;
        BuildMainGameScene();
    }
    world.Tick(1.0f / 60.0f);

    auto* spawner = world.FindObjectOfType<BoxSpawner>();
    auto* mapLoader = world.FindObjectOfType<MapLoaderController>();
    auto* plates = world.FindObjectOfType<RoadController>();
    ASSERT_NE(spawner, nullptr);
    ASSERT_NE(mapLoader, nullptr);
    ASSERT_NE(plates, nullptr);
    // Every kind spawns.
    EXPECT_EQ(spawner->m_listBoxSpawned.size(), SoundTypeCount);
    EXPECT_EQ(plates->m_arrayPlate.size(), 18u);
    // Building and ticking alone must not start the run; it waits for the touch below.
    EXPECT_EQ(MainGameState::MainGamePlayState, GameState::Initialize);

    // Press and lift each get a tick of their own, so the game sees them in separate frames like a
    // real tap.
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, {10.0f, 10.0f});
    world.Tick(1.0f / 60.0f);
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, {10.0f, 10.0f});
    world.Tick(1.0f / 60.0f);
    EXPECT_EQ(MainGameState::MainGamePlayState, GameState::Playing);

    // The cap of 600 frames is ten seconds, so a run that never ends fails the check below instead
    // of hanging the test. The expected six seconds take about 360 frames.
    for (int i = 0; i < 600 && MainGameState::MainGamePlayState == GameState::Playing; ++i) {
        world.Tick(1.0f / 60.0f);
    }
    EXPECT_EQ(MainGameState::MainGamePlayState, GameState::GameOver);
    // The tolerance of 0.05 is three frames at this step.
    EXPECT_NEAR(mapLoader->TimeCurrentRoad, 6.0f, 0.05f);
    // A touch after the end leaves the run over and the plates still.
    const float platesZ = plates->transform().Position().z;
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, {10.0f, 10.0f});
    world.Tick(1.0f / 60.0f);
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, {10.0f, 10.0f});
    world.Tick(1.0f / 60.0f);
    EXPECT_EQ(MainGameState::MainGamePlayState, GameState::GameOver);
    EXPECT_FLOAT_EQ(plates->transform().Position().z, platesZ);
    // The first notes passed the runner and went back to the pool.
    EXPECT_LT(spawner->m_listBoxSpawned.size(), SoundTypeCount);
    EXPECT_EQ(world.System<engine::ObjectPool>().SpawnedCount("Modul_Money"), 0);
    // Nothing is still out and ten are free, so the money that was spawned has been returned for
    // reuse.
    EXPECT_EQ(world.System<engine::ObjectPool>().FreeCount("Modul_Money"), 10);
    ASSERT_NE(mapLoader->trans.Get(), nullptr);
    EXPECT_TRUE(mapLoader->trans->ActiveSelf());
}

}  // namespace
}  // namespace Harbix::Gildrun
