/*
 * Runs the splash scene's start-up sequence in a simulated world and checks what it leaves behind:
 * the launch stamps, the chosen level and song, the logged events, the ad polls and the loading
 * view. The scene tests open the splash, tick in 0.02 s frames and then read the game's singletons
 * and the counters that StartupTest records. Hooks set by a test run inside the sequence, at its
 * first ad SDK check, so they can change state the managers have already set up. Preferences,
 * build settings and hooks therefore have to be in place before the first tick.
 */
#include "game/startup/game_initializer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/io/player_prefs.h"
#include "engine/platform/wall_clock.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/content/hx_game_config.h"
#include "game/content/remote_config.h"
#include "game/manager/firebase_manager.h"
#include "game/manager/game_manager.h"
#include "game/profile/hx_player_prefs_define.h"
#include "game/profile/profile_manager.h"
#include "game/rules/gildrun_config.h"
#include "tests/game/startup/startup_test_support.h"

namespace Harbix::testing {
namespace {

using engine::PlayerPrefs;
using Gildrun::GameInitializer;
using Gildrun::GildrunConfig;
using Gildrun::SceneID;

class GameInitializerTest : public StartupTest {
  protected:
    // Opens the splash scene; `configure` edits the build settings before the start-up runs.
    void OpenSplash(const std::function<void(HxGameConfig&)>& configure = {}) {
        // The scene is entered before the settings are edited, and the sequence reads them during
        // later ticks. A test that ticks before configuring would run with the default settings.
        Enter(SceneID::SplashScreen);
        if (configure) configure(HxGameConfig::Instance());
    }
    // Writes the same value that a finished first launch leaves under this key, so the sequence
    // takes the returning-player path without a real first run. Call it before ticking.
    static void MarkReturningPlayer() {
        PlayerPrefs::SetInt(HxPlayerPrefsDefine::FIRST_TIME_JOIN_GAME, 1);
    }
    // Gives null both for a missing object and for an object without a Text component, so callers
    // that go on to use the result should assert on it first.
    engine::ui::Text* SplashText(const char* name) {
        engine::GameObject* o = world->Find(std::string("SplashScreen/Canvas/") + name);
        return o ? o->GetComponent<engine::ui::Text>() : nullptr;
    }
};

// The preference store starts empty here, which is what makes this a first launch. The checks
// cover the stamp, the starting level and song, and the order of the two open events.
TEST_F(GameInitializerTest, first_launch_starts_level_0_with_song_0_and_reports_after_the_load) {
    OpenSplash();
    ASSERT_TRUE(TickUntilScene(SceneID::MainGame, 10.0f));

    // The wall clock is stopped at the time PrepareLaunch sets, 9 March 2024 07:05:30, so the
    // exact string can be compared however long the load takes.
    EXPECT_EQ(PlayerPrefs::GetString(GildrunConfig::TIME_OPEN_GAME), "2024_3_9_7_5_30");
    // There was no earlier stamp to move, so the key for the previous launch must stay absent
    // rather than hold an empty value.
    EXPECT_FALSE(PlayerPrefs::HasKey(GildrunConfig::TIME_OPEN_GAME_OlD));
    EXPECT_EQ(PlayerPrefs::GetInt(HxPlayerPrefsDefine::FIRST_TIME_JOIN_GAME), 1);
    GameManager& game = GameManager::Instance();
    ASSERT_FALSE(game.ListSong.ListSong.empty());
    EXPECT_EQ(ProfileManager::Instance().CurrentLevel(), 0);
    EXPECT_TRUE(ProfileManager::Instance().IsOwnSong(game.ListSong.ListSong[0]));
    EXPECT_EQ(game.CurrentSong.ID, game.ListSong.ListSong[0].ID);

    int gameOpens = 0;
    int firstOpens = 0;
    for (const LoggedEvent& e : events) {
        if (e.name == "game_open") {
            ++gameOpens;
            // Events are visited in the order they were logged, so a zero count here proves that
            // game_open came before first_game_open.
            EXPECT_EQ(firstOpens, 0);
        } else if (e.name == "first_game_open") {
            ++firstOpens;
            // The recorder stores the active scene at the moment of logging. This shows that the
            // event waits for the main game instead of being sent from the splash.
            EXPECT_EQ(e.activeScene, SceneID::MainGame);
        }
    }
    EXPECT_EQ(gameOpens, 1);
    EXPECT_EQ(firstOpens, 1);
}

TEST_F(GameInitializerTest, second_launch_moves_the_previous_stamp_and_plays_the_saved_level) {
    OpenSplash();
    ASSERT_TRUE(TickUntilScene(SceneID::MainGame, 10.0f));
    // Index 1 is read below, so the catalogue needs at least two songs for the saved level to
    // differ from the default one.
    ASSERT_GE(GameManager::Instance().ListSong.ListSong.size(), 2u);
    ProfileManager::Instance().SetCurrentLevel(1);
    const int levelSong = GameManager::Instance().ListSong.ListSong[1].ID;
    // The profile keeps in-run changes until the run's scene is left.
    Enter(SceneID::MenuHome);
    // The index -1 is not meant to match a scene, so the call just lets about one second, some 50
    // frames, pass and its result is ignored.
    TickUntilScene(-1, 1.0f);

    Relaunch();
    // PrepareLaunch sets the March date, so the second launch's time is set after the relaunch and
    // before the splash takes its stamp.
    engine::WallClock::SetLocal({2024, 12, 24, 18, 40, 0});
    OpenSplash();
    ASSERT_TRUE(TickUntilScene(SceneID::MainGame, 10.0f));

    EXPECT_EQ(PlayerPrefs::GetString(GildrunConfig::TIME_OPEN_GAME_OlD), "2024_3_9_7_5_30");
    EXPECT_EQ(PlayerPrefs::GetString(GildrunConfig::TIME_OPEN_GAME), "2024_12_24_18_40_0");
    EXPECT_EQ(GameManager::Instance().CurrentSong.ID, levelSong);
    EXPECT_TRUE(Logged("game_open"));
    // The first launch did log this event, so the check also relies on the recorded events being
    // cleared between launches.
    EXPECT_FALSE(Logged("first_game_open"));
}

// The configuration and app-open waits share one 6.8 s budget, polled every 0.2 s.
struct WaitCase {
    const char* name;
    bool waitRemoteConfig;
    double remoteCompletesAt;  // seconds after the sequence starts; < 0: never
    int adLoadedAfterPolls;    // < 0: no ad loads
    double appOpenStartsAt;    // when the first ad poll is due (one step after the wait begins)
    // The bounds differ by one because summed float frame times may put the last poll just inside
    // or just outside the budget.
    int minAdPolls, maxAdPolls;
    int shows;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failures
// instead of the struct's raw bytes.
void PrintTo(const WaitCase& c, std::ostream* out) {
    *out << c.name;
}

class GameInitializerWaitTest : public GameInitializerTest,
                                public ::testing::WithParamInterface<WaitCase> {};

TEST_P(GameInitializerWaitTest, app_open_wait_gets_what_the_configuration_wait_left) {
    const WaitCase& c = GetParam();
    MarkReturningPlayer();
    // The fake reports an ad once the poll count exceeds this number, so 4 means four misses and a
    // hit on the fifth poll. A negative number keeps it reporting no ad.
    adLoadedAfterPolls = c.adLoadedAfterPolls;
    // The managers have installed the packed configuration by now.
    onSequenceStart = [] { Gildrun::RemoteConfig::Current().AppOpenEnableGameOpen = true; };
    OpenSplash([&](HxGameConfig& config) { config.IsWaitRemoteConfigLoaded = c.waitRemoteConfig; });

    double firstAdPoll = -1.0;
    // The callback runs after each tick, so a change made in it is seen by the sequence in the
    // next frame at the earliest. The 12 s limit leaves room beyond the 6.8 s budget for the scene
    // load.
    ASSERT_TRUE(TickUntilScene(SceneID::MainGame, 12.0f, [&] {
        if (c.remoteCompletesAt >= 0.0 && SinceStart() >= c.remoteCompletesAt) {
            FirebaseManager::Instance().IsLoadRemoteCompleted = true;
        }
        if (firstAdPoll < 0.0 && adPolls > 0) firstAdPoll = SinceStart();
    }));

    // The time is sampled after a whole frame and the waits add up float steps, hence the 0.1 s
    // tolerance, which is still half a poll interval.
    EXPECT_NEAR(firstAdPoll, c.appOpenStartsAt, 0.1) << c.name;
    EXPECT_GE(adPolls, c.minAdPolls) << c.name;
    EXPECT_LE(adPolls, c.maxAdPolls) << c.name;
    EXPECT_EQ(adShows, c.shows) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Budgets, GameInitializerWaitTest,
                         ::testing::Values(
                             // No configuration wait: the full 6.8 s (34 or 35 polls of 0.2 s).
                             WaitCase{"no configuration wait", false, -1.0, -1, 0.2, 34, 35, 0},
                             // Configuration at 1.2 s: about 5.6 s more.
                             WaitCase{"configuration at 1.2 s", true, 1.1, -1, 1.4, 28, 29, 0},
                             // Configuration never: 5 s, then about 1.8 s.
                             WaitCase{"configuration never", true, -1.0, -1, 5.2, 9, 10, 0},
                             // An ad that loads is shown at once and ends the wait.
                             WaitCase{"ad loads", false, -1.0, 4, 0.2, 5, 5, 1}),
                         [](const ::testing::TestParamInfo<WaitCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and the case names contain spaces and dots, so the index is
                             // used.
                             return std::to_string(info.index);
                         });

TEST_F(GameInitializerTest, saved_level_outside_the_catalogue_plays_song_0) {
    MarkReturningPlayer();
    // The level is set from inside the sequence, after the managers have initialised, so loading
    // the profile cannot overwrite it before the song is chosen.
    onSequenceStart = [] { ProfileManager::Instance().SetCurrentLevel(100000); };
    OpenSplash();
    ASSERT_TRUE(TickUntilScene(SceneID::MainGame, 10.0f));

    EXPECT_EQ(GameManager::Instance().CurrentSong.ID,
              GameManager::Instance().ListSong.ListSong[0].ID);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "outside the song catalogue"));
}

TEST_F(GameInitializerTest, empty_catalogue_still_opens_the_main_game) {
    // First launch and returning player choose their song in different circumstances, so both have
    // to survive a catalogue without an element 0.
    for (const bool returning : {false, true}) {
        SCOPED_TRACE(returning ? "returning player" : "first launch");
        if (returning) {
            Relaunch();
            MarkReturningPlayer();
        }
        onSequenceStart = [] { GameManager::Instance().ListSong.ListSong.clear(); };
        OpenSplash();
        ASSERT_TRUE(TickUntilScene(SceneID::MainGame, 10.0f));
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, "song catalogue is empty"));
        // Without this the error from the first pass would satisfy the check in the second.
        log.lines.clear();
    }
}

TEST_F(GameInitializerTest, loading_view_shows_the_progress_and_animates_the_dots) {
    MarkReturningPlayer();
    // A configuration that never comes keeps the splash up for the whole wait.
    OpenSplash([](HxGameConfig& config) {
        config.IsWaitRemoteConfigLoaded = true;
        config.TimeWaitLoadRemoteConfig = 5.0f;
    });
    // The first tick lets the splash run once, so the texts read below are the ones it has set.
    world->Tick(kStep);
    engine::ui::Text* caption = SplashText("LoadingText");
    engine::ui::Text* percent = SplashText("LoadingPercent");
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(percent, nullptr);
    const auto* bar =
        world->Find("SplashScreen/Canvas/LoadingBar")->GetComponent<engine::ui::Image>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(SplashText("Title")->text, "GILDRUN");

    EXPECT_EQ(caption->text, "Loading..");
    EXPECT_EQ(percent->text, "25%");
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.25f);
    // Only changes are recorded. The loop covers 110 frames of 0.02 s, or 2.2 s, which stays
    // within the 5 s wait, and four caption changes are expected in that time.
    std::vector<std::string> captions{caption->text};
    for (int frame = 0; frame < 110; ++frame) {
        world->Tick(kStep);
        if (captions.back() != caption->text) captions.push_back(caption->text);
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"Loading..", "Loading...", "Loading.",
                                                  "Loading..", "Loading..."}));
}

TEST(GameInitializerStamp, fields_are_joined_without_leading_zeros) {
    engine::WallClock::SetLocal({2024, 3, 9, 7, 5, 0});
    EXPECT_EQ(GameInitializer::OpenTimeStamp(), "2024_3_9_7_5_0");
    engine::WallClock::SetLocal({2031, 11, 30, 23, 59, 59});
    EXPECT_EQ(GameInitializer::OpenTimeStamp(), "2031_11_30_23_59_59");
    // The clock setting is global and this test has no fixture, so it is undone here to keep the
    // fixed time out of later tests.
    engine::WallClock::UseSystemClock();
}

}  // namespace
}  // namespace Harbix::testing
