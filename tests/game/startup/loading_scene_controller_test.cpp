/*
 * Drives routed scene changes, which pass through the loading scene on the way to their target,
 * and checks the minimum display time, the failure panel with its two buttons, and the loading
 * bar. A test requests a load with an optional action, ticks until the loading scene has started
 * and run that action, then posts the song success or failure events the sound layer would send.
 * The target scene opens after success and stays closed while the failure panel is up.
 */
#include "game/startup/loading_scene_controller.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/pointer_click_handler.h"
#include "engine/ui/text.h"
#include "game/audio/sound_manager.h"
#include "game/base/event_dispatcher.h"
#include "game/base/hx_scene_manager.h"
#include "game/manager/game_manager.h"
#include "tests/game/startup/startup_test_support.h"

namespace Harbix::testing {
namespace {

using Gildrun::SceneID;

class LoadingSceneTest : public StartupTest {
  protected:
    // Every test starts from the home menu, so there is an ordinary scene to leave when a routed
    // load is requested.
    void SetUp() override {
        StartupTest::SetUp();
        Enter(SceneID::MenuHome);
    }
    // Hidden objects are not found either, so a null result is how the tests recognise that a
    // panel is switched off.
    engine::GameObject* Find(const std::string& path) {
        return world->Find("LoadingScene/Canvas/" + path);
    }
    void Click(const std::string& button) {
        engine::GameObject* o = Find("LoadingFailed/" + button);
        // A fatal assertion in a helper leaves just the helper, so the calling test carries on
        // without the click having been sent.
        ASSERT_NE(o, nullptr) << button;
        engine::SendPointerClick(*o);
    }
    // Seconds from now until `sceneIndex` is active (the change is requested first).
    float TimeUntil(int sceneIndex, float limit) {
        // If the scene never opens, the result is at least the limit. Callers therefore compare
        // with the limit or check the active scene as well.
        float t = 0.0f;
        while (ActiveScene() != sceneIndex && t < limit) {
            world->Tick(kStep);
            t += kStep;
        }
        return t;
    }
    // The loading scene opens at the end of this frame; its controller starts in the next.
    void OpenRouted(int target, HxSceneManager::Action action = {}) {
        // The last argument requests the route through the loading scene. The action does not run
        // here but in the second tick, when the controller starts.
        HxSceneManager::Instance().LoadScene(target, std::move(action), true);
        world->Tick(kStep);
        world->Tick(kStep);
    }
    static void Post(HxEventID id) { EventDispatcher::Instance().PostEvent(id); }
};

// The minimum of two seconds belongs to the process, not to the scene: it applies to the first
// routed load, is gone for the second, and is back after a relaunch.
TEST_F(LoadingSceneTest, first_routed_load_of_the_process_lasts_two_seconds_and_later_ones_not) {
    HxSceneManager::Instance().LoadScene(SceneID::MainGame, {}, true);
    world->Tick(kStep);
    ASSERT_EQ(ActiveScene(), SceneID::LoadingScene);
    const float first = TimeUntil(SceneID::MainGame, 5.0f);
    EXPECT_EQ(ActiveScene(), SceneID::MainGame);
    EXPECT_GE(first, 2.0f);

    HxSceneManager::Instance().LoadScene(SceneID::MenuHome, {}, true);
    world->Tick(kStep);
    ASSERT_EQ(ActiveScene(), SceneID::LoadingScene);
    const float second = TimeUntil(SceneID::MenuHome, 5.0f);
    EXPECT_EQ(ActiveScene(), SceneID::MenuHome);
    EXPECT_LT(second, 1.0f);

    // A new process starts counting again.
    Relaunch();
    Enter(SceneID::MenuHome);
    HxSceneManager::Instance().LoadScene(SceneID::MainGame, {}, true);
    world->Tick(kStep);
    EXPECT_GE(TimeUntil(SceneID::MainGame, 5.0f), 2.0f);
}

TEST_F(LoadingSceneTest, failed_action_shows_the_panel_and_retry_runs_it_again) {
    int runs = 0;
    // The counter is captured by reference, so it shows how often the stored action has run,
    // including the repeat after the retry.
    OpenRouted(SceneID::MainGame, [&runs] { ++runs; });
    ASSERT_EQ(runs, 1);
    ASSERT_NE(Find("Loading"), nullptr);
    EXPECT_EQ(Find("LoadingFailed"), nullptr);  // hidden until a failure

    Post(HxEventID::LoadSongFailed);
    EXPECT_EQ(Find("Loading"), nullptr);
    engine::GameObject* panel = Find("LoadingFailed");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(world->Find("LoadingScene/Canvas/LoadingFailed/TxtMessage")
                  ->GetComponent<engine::ui::Text>()
                  ->text,
              "Could not load the song. Check your connection.");
    // The target is not activated while the panel is up.
    TimeUntil(SceneID::MainGame, 3.0f);
    EXPECT_EQ(ActiveScene(), SceneID::LoadingScene);

    Click("ButtonReload");
    // As in OpenRouted, two frames are needed: one for the loading scene to open again and one for
    // its controller to run the action.
    world->Tick(kStep);
    world->Tick(kStep);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(ActiveScene(), SceneID::LoadingScene);
    ASSERT_NE(Find("Loading"), nullptr);
    // After a retry the target still waits for the song, so success has to be posted before the
    // scene can open.
    Post(HxEventID::LoadSongSuccess);
    EXPECT_LT(TimeUntil(SceneID::MainGame, 3.0f), 3.0f);
    EXPECT_EQ(ActiveScene(), SceneID::MainGame);
}

TEST_F(LoadingSceneTest, home_from_the_failure_panel_goes_through_loading_without_the_action) {
    int runs = 0;
    OpenRouted(SceneID::MainGame, [&runs] { ++runs; });
    Post(HxEventID::LoadSongFailed);

    Click("ButtonBack");
    world->Tick(kStep);
    EXPECT_EQ(ActiveScene(), SceneID::LoadingScene);
    // The loading scene is active again but with a new target, which tells this pass from the
    // failed one.
    EXPECT_EQ(HxSceneManager::Instance().NewTargetScene, SceneID::MenuHome);
    EXPECT_LT(TimeUntil(SceneID::MenuHome, 5.0f), 5.0f);
    // The failed action must not run again on the way home, or it would start the song load a
    // second time.
    EXPECT_EQ(runs, 1);
    // The listeners went with the loading scene.
    EXPECT_EQ(EventDispatcher::Instance().ListenerCount(HxEventID::LoadSongFailed), 0u);
}

TEST_F(LoadingSceneTest, failing_action_is_a_load_failure) {
    // An exception from the action must not leave the tick. It is turned into the same failure
    // panel as a posted event, and its message goes to the log.
    OpenRouted(SceneID::MainGame, [] { throw std::runtime_error("no song"); });
    EXPECT_NE(Find("LoadingFailed"), nullptr);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "no song"));
}

TEST_F(LoadingSceneTest, bar_follows_the_download_then_the_scene_and_is_full_before_it_opens) {
    struct Case {
        const char* name;
        bool downloads;
    };
    for (const Case& c :
         {Case{"song from the file store", true}, Case{"next level, packed", false}}) {
        SCOPED_TRACE(c.name);
        // A new process per case gives both the two-second first load, so the bar is sampled over
        // many frames.
        Relaunch();
        Enter(SceneID::MenuHome);
        SoundManager& sound = SoundManager::Instance();
        // The id has to match the key used in the action below, since the bar looks up the
        // download progress of the current song.
        GameManager::Instance().CurrentSong.ID = 3;
        OpenRouted(SceneID::MainGame, [&sound, &c] {
            // What the sound layer does when the song has to come from the file store.
            if (c.downloads) {
                sound.m_listSongDownloading.push_back(3);
                sound.m_songDownloadProgress[3] = 0.0f;
            }
        });
        std::vector<int> seen;
        auto percent = [this] {
            const std::string text =
                Find("Loading/LoadingPercent")->GetComponent<engine::ui::Text>()->text;
            // Conversion stops at the percent sign, so the label can be read as a number.
            return std::stoi(text);
        };
        auto frame = [&] {
            world->Tick(kStep);
            // The label goes away with the loading scene, so the frame in which the target opens
            // is not sampled.
            if (ActiveScene() == SceneID::LoadingScene) seen.push_back(percent());
        };
        frame();
        if (c.downloads) {
            // The third value is lower on purpose: the bar has to hold its place when the reported
            // progress drops.
            for (float received : {0.3f, 0.6f, 0.5f, 1.0f}) {
                sound.m_songDownloadProgress[3] = received;
                frame();
            }
            // Mid-download the bar shows the bytes, not a fixed mark.
            EXPECT_EQ(seen[2], 48);
            sound.m_listSongDownloading.clear();
            sound.m_songDownloadProgress.clear();
        }
        Post(HxEventID::LoadSongSuccess);
        // Stops after 300 frames, or 6 s, so a load that hangs fails the next assertion instead of
        // looping forever.
        for (int i = 0; i < 300 && ActiveScene() != SceneID::MainGame; ++i) frame();
        ASSERT_EQ(ActiveScene(), SceneID::MainGame);
        ASSERT_FALSE(seen.empty());
        for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]) << i;
        EXPECT_EQ(seen.back(), 100);
        EXPECT_TRUE(log.Has(engine::LogLevel::Info, "[LoadingScene] loading 100%"));
    }
}

}  // namespace
}  // namespace Harbix::testing
