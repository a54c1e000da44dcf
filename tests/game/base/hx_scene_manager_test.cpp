/*
 * Drives the scene manager against a world with five registered scenes that do nothing when
 * loaded. A change is requested, the world is ticked so that it takes effect, and then the active
 * scene and the state kept by the manager are read. A fake analytics port collects the screen
 * names reported on the way. Process-wide state is reset before and after each test, so that none
 * leaks from one to the next.
 */
#include "game/base/hx_scene_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/process_statics.h"
#include "engine/core/world.h"
#include "game/rules/scene_id.h"
#include "tests/support/fake_ports.h"
#include "tests/support/log_capture.h"

namespace {

using Harbix::HxSceneManager;
using Harbix::Gildrun::FakeAnalytics;
using Harbix::Gildrun::IAnalytics;
using Harbix::Gildrun::SceneID;
using Harbix::Gildrun::ScopedPort;

constexpr float kStep = 0.1f;
// The position in this array is the build index used for registration, so the order must agree
// with the SceneID values.
const char* const kNames[] = {"SplashScreen", "LoadingScene", "MenuHome", "MainGame", "ShopSkin"};

class HxSceneManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ResetProcessStatics();
        for (int index = 0; index < 5; ++index) {
            world.Scenes().Register(index, kNames[index], [] {});
        }
        // The first scene is opened before the recording hook is set, so "SplashScreen" does not
        // show up in screens.
        world.Scenes().LoadScene(SceneID::SplashScreen);
        world.Tick(kStep);
        // The port was created with the fixture, before the reset above, so it has to be put in
        // place again.
        analytics.Reinstall();
        // The name arrives as a view; emplace_back copies it into a string that outlasts the call.
        analytics->setCurrentScreen = [this](std::string_view name) { screens.emplace_back(name); };
    }
    void TearDown() override { engine::ResetProcessStatics(); }

    int Active() { return world.Scenes().ActiveScene().buildIndex; }

    engine::World world;
    std::vector<std::string> screens;
    ScopedPort<IAnalytics, FakeAnalytics> analytics;
};

TEST_F(HxSceneManagerTest, each_scene_change_is_reported_as_the_current_screen_and_saved) {
    HxSceneManager& manager = HxSceneManager::Instance();
    // The scene already open counts as the current one before the manager has loaded anything.
    EXPECT_EQ(manager.CurrentSceneSave(), SceneID::SplashScreen);

    manager.LoadScene(SceneID::MenuHome);
    world.Tick(kStep);
    manager.LoadScene(SceneID::MainGame);
    world.Tick(kStep);

    EXPECT_EQ(screens, (std::vector<std::string>{"MenuHome", "MainGame"}));
    EXPECT_EQ(manager.CurrentSceneSave(), SceneID::MainGame);
    EXPECT_EQ(manager.CurrentScene(), SceneID::MainGame);
    EXPECT_EQ(manager.CurrentSceneName, "MainGame");
    // Holds the scene that was left by the latest change, not the one before that.
    EXPECT_EQ(manager.m_lastScene, SceneID::MenuHome);
}

TEST_F(HxSceneManagerTest, a_routed_change_opens_the_loading_scene_with_target_and_action) {
    HxSceneManager& manager = HxSceneManager::Instance();
    int runs = 0;
    // The final true sends the change through the loading scene. The target and the action are
    // only stored; the action does not run by itself, which is why runs is exactly 1 after the
    // explicit call below.
    manager.LoadScene(
        SceneID::MainGame, [&runs] { ++runs; }, true);
    world.Tick(kStep);

    EXPECT_EQ(Active(), SceneID::LoadingScene);
    EXPECT_EQ(manager.NewTargetScene, SceneID::MainGame);
    EXPECT_EQ(manager.m_lastScene, SceneID::SplashScreen);
    ASSERT_TRUE(manager.LoadingAction());
    manager.LoadingAction()();
    EXPECT_EQ(runs, 1);

    // A direct change drops the action and leaves the target as it was.
    manager.LoadScene(SceneID::MenuHome);
    world.Tick(kStep);
    EXPECT_EQ(Active(), SceneID::MenuHome);
    EXPECT_FALSE(manager.LoadingAction());
    EXPECT_EQ(manager.NewTargetScene, SceneID::MainGame);
}

TEST_F(HxSceneManagerTest, background_load_by_name_waits_for_the_minimum_time) {
    world.Scenes().SetBackgroundLoadFrames(1);
    // At 0.1 s a tick, the first eight ticks make 0.8 s, short of the one second asked for. Five
    // more make 1.3 s, so neither check depends on the exact frame at which the limit is passed.
    HxSceneManager::Instance().LoadSceneAsync("ShopSkin", 1.0f);
    // At 90 % after a frame, but held until a second has passed.
    for (int frame = 0; frame < 8; ++frame) world.Tick(kStep);
    EXPECT_EQ(Active(), SceneID::SplashScreen);
    for (int frame = 0; frame < 5; ++frame) world.Tick(kStep);
    EXPECT_EQ(Active(), SceneID::ShopSkin);
}

TEST_F(HxSceneManagerTest, background_load_of_an_unknown_name_changes_nothing) {
    LogCapture log;
    // With a minimum time of zero, waiting can't be the reason why the scene stays the same.
    HxSceneManager::Instance().LoadSceneAsync("NoSuchScene", 0.0f);
    for (int frame = 0; frame < 5; ++frame) world.Tick(kStep);
    EXPECT_EQ(Active(), SceneID::SplashScreen);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "NoSuchScene"));
}

TEST_F(HxSceneManagerTest, scene_names_exist_only_for_scenes_in_the_build) {
    const HxSceneManager& manager = HxSceneManager::Instance();
    EXPECT_EQ(manager.GetSceneName(SceneID::MainGame), "MainGame");
    // The five scenes have the indexes 0 to 4; an index on either side of that range gives no
    // name.
    EXPECT_EQ(manager.GetSceneName(99), std::nullopt);
    EXPECT_EQ(manager.GetSceneName(-1), std::nullopt);
}

}  // namespace
