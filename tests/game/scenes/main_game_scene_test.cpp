#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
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

namespace Harbix::Gildrun {
namespace {

class MainGameSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ResetProcessStatics();
        std::string pattern =
            (std::filesystem::temp_directory_path() / "gildrun-scene-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        engine::PlayerPrefs::Open(m_dir / "prefs.sqlite");
        song = std::make_shared<testing::FakeSong>();
        song->length = 4.0f;
        RunSong::Install(song);
        // Other tests may have put their own templates under these names.
        engine::Templates::Clear();
    }
    void TearDown() override {
        RunSong::Install(nullptr);
        JsonReader::SetSongDataSource(nullptr);
        engine::PlayerPrefs::Close();
        engine::ResetProcessStatics();
        std::filesystem::remove_all(m_dir);
    }

    engine::World world;
    std::filesystem::path m_dir;
    std::shared_ptr<testing::FakeSong> song;
};

TEST_F(MainGameSceneTest, every_run_item_template_is_a_trigger_box_with_its_name) {
    RegisterRunTemplates();
    std::vector<std::string_view> names(GildrunConfig::ListPropsName.begin(),
                                        GildrunConfig::ListPropsName.end());
    names.insert(names.end(), GildrunConfig::RoadName.begin(), GildrunConfig::RoadName.end());
    names.push_back(RunTemplateName::RoadEndGame);
    names.push_back(RunTemplateName::RoadEndGameNew);
    names.push_back(GildrunConfig::TutInGame);
    for (std::string_view name : names) {
        engine::GameObject* item = engine::Templates::Instantiate(name);
        ASSERT_NE(item, nullptr) << name;
        auto* collider = item->GetComponent<engine::BoxCollider>();
        ASSERT_NE(collider, nullptr) << name;
        EXPECT_TRUE(collider->IsTrigger()) << name;
        ASSERT_NE(item->GetComponent<RoadItem>(), nullptr) << name;
        EXPECT_EQ(item->GetComponent<RoadItem>()->TemplateName, name);
    }
}

// What stands on the road has a soft shadow under it, as wide as its look; what lies on the road
// or spans it (gates, floors, pads, rails, swings) has none.
TEST_F(MainGameSceneTest, road_items_that_stand_on_the_road_carry_a_shadow) {
    RegisterRunTemplates();
    const std::set<SoundType> flat = {SoundType::RectanglePortTrue,
                                      SoundType::RectanglePortFalse,
                                      SoundType::DanceFloor,
                                      SoundType::DirtyFLoor,
                                      SoundType::Springs,
                                      SoundType::Railing,
                                      SoundType::Swing};
    for (std::size_t kind = 0; kind < SoundTypeCount; ++kind) {
        const auto type = static_cast<SoundType>(kind);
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
        EXPECT_GE(shadow->radius, std::min(std::max(look.x, look.z) * 0.5f, 0.5f));
    }
}

TEST_F(MainGameSceneTest, a_touch_starts_the_run_which_spawns_scrolls_and_ends) {
    SongDataModel data;
    for (int kind = 0; kind < static_cast<int>(SoundTypeCount); ++kind) {
        // The runner stays in the middle: the saw stands aside so the run goes on.
        const auto type = static_cast<SoundType>(kind);
        const float x = type == SoundType::SawBlade ? GildrunConfig::RightPosLimit : 0.0f;
        data.eventList.push_back(testing::MakeNote(type, 0.1f * static_cast<float>(kind), 0.0f, x));
    }
    const std::string text = engine::ToJsonText(data);
    JsonReader::SetSongDataSource([text] { return text; });
    {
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
    EXPECT_EQ(MainGameState::MainGamePlayState, GameState::Initialize);

    engine::Input::InjectTouch(0, engine::TouchPhase::Began, {10.0f, 10.0f});
    world.Tick(1.0f / 60.0f);
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, {10.0f, 10.0f});
    world.Tick(1.0f / 60.0f);
    EXPECT_EQ(MainGameState::MainGamePlayState, GameState::Playing);

    for (int i = 0; i < 600 && MainGameState::MainGamePlayState == GameState::Playing; ++i) {
        world.Tick(1.0f / 60.0f);
    }
    EXPECT_EQ(MainGameState::MainGamePlayState, GameState::GameOver);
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
    EXPECT_EQ(world.System<engine::ObjectPool>().FreeCount("Modul_Money"), 10);
    ASSERT_NE(mapLoader->trans.Get(), nullptr);
    EXPECT_TRUE(mapLoader->trans->ActiveSelf());
}

}  // namespace
}  // namespace Harbix::Gildrun
