/*
 * Checks how MainGameManager starts a run, reports it, pauses and rewinds it after a hit, pays
 * offline coins and opens the reward screens. Stored preferences and the fake song are mostly set
 * before Build; Tick then lets the manager start, Touch begins play, RunUntil moves the road clock
 * on and PostEvent delivers pause, continue and reward. Results are read from the static game
 * state, the preferences and the fixture's lists of popups, banner calls and events. Those lists
 * keep growing, so tests that look at one step clear them just before it.
 */
#include "game/run/main_game_manager.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/platform/date_time.h"
#include "game/player/player_score_manager.h"
#include "game/profile/profile_manager.h"
#include "tests/game/run/run_fixture.h"

namespace Harbix::Gildrun::testing {
namespace {

using engine::GameObject;
using MainGameManagerTest = RunFixture;

std::string Key(int suffix) {
    return std::string(RunPrefKeys::FIRST_TIME_CHECK_PLAY_MAIN_GAME) + std::to_string(suffix);
}

// The rows are successive starts of one player: what one start stores decides how the next
// behaves, so their order matters and the preferences must not be cleared between them.
TEST_F(MainGameManagerTest, greeting_follows_the_scene_start_count) {
    Build(TwoNotes(), false);
    Listen(EventInGameConfig::OnOpenLevel1);

    struct Expected {
        const char* name;
        std::vector<EventPayload::Kind> level1;  // nothing, or a bool
        bool level1Value;
        std::vector<std::string> popups;
        std::vector<std::string> banner;
        bool firstTime;
    };
    const Expected starts[] = {
        {"first", {EventPayload::Kind::Bool}, true, {}, {"hide"}, true},
        {"second", {EventPayload::Kind::Bool}, false, {}, {"show"}, false},
        {"third", {}, false, {std::string(RunPopupPath::Upgrade)}, {"show"}, false},
    };
    for (const Expected& e : starts) {
        SCOPED_TRACE(e.name);
        counter->received.clear();
        popups.clear();
        banner.clear();
        events.clear();
        auto* start = GameObject::Create("MainGameManager")->AddComponent<MainGameManager>();
        Tick();
        // A mismatch has to end the test here, because received[0] is read below and an empty list
        // has no such element.
        ASSERT_EQ(counter->received.size(), e.level1.size());
        if (!e.level1.empty()) {
            EXPECT_EQ(counter->received[0].GetBool(), e.level1Value);
        }
        EXPECT_EQ(popups, e.popups);
        EXPECT_EQ(banner, e.banner);
        EXPECT_EQ(start->IsfirstTimePlayGame, e.firstTime);
        EXPECT_EQ(events, e.firstTime ? std::vector<std::string>{"first_game_start"}
                                      : std::vector<std::string>{});
        EXPECT_EQ(MainGameState::MainGamePlayState, GameState::Initialize);
        // The old manager goes, and a frame passes, before the next row adds its own, so that two
        // managers don't answer one start.
        GameObject::Destroy(&start->gameObject());
        Tick();
    }
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Key(0)), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Key(1)), 1);
}

TEST_F(MainGameManagerTest, level_start_is_reported_once_with_the_play_type) {
    // Stored before the manager starts, since that is when it is picked up. It is then reset to 0,
    // so that a later start does not count as a replay too.
    engine::PlayerPrefs::SetInt(RunPrefKeys::IS_START_GAME_BY_REPLAY, 1);
    ProfileManager::Instance().SetCurrentLevel(4);
    Build({MakeNote(SoundType::Monney, 1.0f), MakeNote(SoundType::Cake, 20.0f)});
    Tick();
    EXPECT_TRUE(manager->IsReplay);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(RunPrefKeys::IS_START_GAME_BY_REPLAY), 0);
    events.clear();
    // The first touch starts play and sends the report; the second arrives when the state is
    // already Playing and must add no event.
    Touch();
    Touch();
    EXPECT_EQ(MainGameState::MainGamePlayState, GameState::Playing);
    EXPECT_EQ(events, std::vector<std::string>{
                          "level_start level_name 4 level_play_type replay level_oder 4"});
}

// The song is placed by hand at 20 s while the road stands at about 21 s, because the road leads
// the song by 1 s. Continuing takes the song to 20 - 2 = 18 and the road to 18 + 1 = 19, which is
// z = -13 * 19 = -247.
TEST_F(MainGameManagerTest, a_saw_hit_pauses_and_a_continue_rewinds_two_seconds) {
    song->length = 100.0f;
    Build({MakeNote(SoundType::Monney, 1.0f), MakeNote(SoundType::Cake, 60.0f)});
    Tick();
    Touch();
    RunUntil(21.0f);
    const float platesZ = plates->transform().Position().z;
    song->time = 20.0f;
    popups.clear();

    PostEvent(counter, EventInGameConfig::OnGamePause);
    EXPECT_EQ(MainGameState::MainGamePlayState, GameState::Paused);
    EXPECT_FLOAT_EQ(mapLoader->RoadSpeed, 0.0f);
    EXPECT_EQ(song->pauses, 1);
    // The popup opens once the hit's feedback is over.
    Tick(static_cast<int>(MainGameManager::kReviveDelay / kFrame) + 1);
    EXPECT_EQ(popups, std::vector<std::string>{std::string(RunPopupPath::Revive)});

    // Nothing moves; a second hit and a touch change nothing.
    const float clock = mapLoader->TimeCurrentRoad;
    Tick(30);
    PostEvent(counter, EventInGameConfig::OnGamePause);
    Touch();
    EXPECT_FLOAT_EQ(mapLoader->TimeCurrentRoad, clock);
    EXPECT_FLOAT_EQ(plates->transform().Position().z, platesZ);
    EXPECT_EQ(popups.size(), 1u);
    EXPECT_EQ(song->pauses, 1);
    EXPECT_EQ(MainGameState::MainGamePlayState, GameState::Paused);

    PostEvent(counter, EventInGameConfig::OnGameContinue);
    EXPECT_EQ(MainGameState::MainGamePlayState, GameState::Playing);
    EXPECT_FALSE(manager->m_isPaused);
    ASSERT_FALSE(song->plays.empty());
    EXPECT_FLOAT_EQ(song->plays.back(), 18.0f);
    EXPECT_FLOAT_EQ(mapLoader->TimeCurrentRoad, 19.0f);
    EXPECT_FLOAT_EQ(mapLoader->RoadSpeed, 13.0f);
    EXPECT_FLOAT_EQ(road->transform().LocalPosition().z, -13.0f * 19.0f);
    // The plates go back as far as the road did (2 s, plus the road's lead on the song).
    EXPECT_NEAR(plates->transform().Position().z, platesZ + 13.0f * (clock - 19.0f), 1e-3f);

    // With the 1 s lead, song and road now agree at 19 + kFrame, so there is no gap to steer away
    // and the frame adds just its own time.
    song->time = 18.0f + kFrame;  // the song runs on with the road
    Tick();
    EXPECT_NEAR(mapLoader->TimeCurrentRoad, 19.0f + kFrame, 1e-4f);
    // Continue only from a pause.
    song->plays.clear();
    PostEvent(counter, EventInGameConfig::OnGameContinue);
    EXPECT_TRUE(song->plays.empty());
}

// Without a song clock (music off, or no audio) the song position stays 0; the rewind must
// follow the road clock and leave the song silent.
struct NoSongClock {
    const char* name;
    int musicStatus;
    float songLength;
};
class MainGameManagerNoSongClockTest : public RunFixture,
                                       public ::testing::WithParamInterface<NoSongClock> {};

// A rewind based on the song would start from position 0, clamp there and throw the road from
// about 21 s back to 1 s. Based on the road clock it lands at about 19 s.
TEST_P(MainGameManagerNoSongClockTest, a_continue_rewinds_the_road_clock_only) {
    engine::PlayerPrefs::SetInt(GildrunConfig::MUSIC_STATUS, GetParam().musicStatus);
    song->length = GetParam().songLength;
    Build({MakeNote(SoundType::Monney, 1.0f), MakeNote(SoundType::Cake, 60.0f)});
    Tick();
    Touch();
    RunUntil(21.0f);
    // Compared with the count after the continue, so that only a play caused by the continue fails
    // the test.
    const std::size_t plays = song->plays.size();
    const float clock = mapLoader->TimeCurrentRoad;
    PostEvent(counter, EventInGameConfig::OnGamePause);
    PostEvent(counter, EventInGameConfig::OnGameContinue);
    EXPECT_FLOAT_EQ(mapLoader->TimeCurrentRoad, clock - 2.0f);
    EXPECT_EQ(song->plays.size(), plays);
    EXPECT_EQ(MainGameState::MainGamePlayState, GameState::Playing);
}

INSTANTIATE_TEST_SUITE_P(Runs, MainGameManagerNoSongClockTest,
                         ::testing::Values(NoSongClock{"music_off", 1, 100.0f},
                                           NoSongClock{"no_audio", 0, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainGameManagerTest, a_pause_in_game_over_is_ignored) {
    Build({MakeNote(SoundType::Monney, 1.0f), MakeNote(SoundType::Cake, 20.0f)});
    Tick();
    popups.clear();
    // Set directly, without playing a run to its end. The pause must leave GameOver alone, or a
    // finished run could be offered a revive.
    MainGameState::MainGamePlayState = GameState::GameOver;
    PostEvent(counter, EventInGameConfig::OnGamePause);
    EXPECT_EQ(MainGameState::MainGamePlayState, GameState::GameOver);
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(song->pauses, 0);
}

TEST_F(MainGameManagerTest, a_rewind_near_the_song_start_stops_at_the_start) {
    Build({MakeNote(SoundType::Monney, 1.0f), MakeNote(SoundType::Cake, 20.0f)});
    Tick();
    Touch();
    RunUntil(2.0f);
    // 0.5 - 2 is below zero, so the song restarts at 0 and the road at 0 + 1 = 1. From about 2 s
    // that is a rewind of only 1 s, which moves the plates some 13 units instead of 26.
    song->time = 0.5f;
    PostEvent(counter, EventInGameConfig::OnGamePause);
    const float clockAtPause = mapLoader->TimeCurrentRoad;
    const float platesZ = plates->transform().Position().z;
    PostEvent(counter, EventInGameConfig::OnGameContinue);
    EXPECT_FLOAT_EQ(song->plays.back(), 0.0f);
    EXPECT_FLOAT_EQ(mapLoader->TimeCurrentRoad, 1.0f);
    // The plates go back with the road, by the shorter rewind, so the holes stay under it.
    EXPECT_NEAR(plates->transform().Position().z, platesZ + 13.0f * (clockAtPause - 1.0f), 1e-3f);
}

// A stored time reads year_month_day_hour_minute_second. At level 0 an hour earns 50 coins, so
// 7:00 to 12:00 gives 5 * 50 = 250, while 2:30 to 12:00 is held at the cap of 6 hours, 300. Level
// 2 earns 100 an hour, so its capped absence gives 600.
TEST_F(MainGameManagerTest, offline_coins_count_capped_hours_at_the_upgrade_rate) {
    struct Case {
        const char* stored;  // null: nothing stored
        const char* now;
        int level;
        int coins;
        // Tells two kinds of 0 apart: 12:00 to 12:59 earns nothing but still writes COIN_OFFLINE,
        // while a missing or unreadable time leaves the key unwritten.
        bool stores;
    };
    // Only the upper side is capped, so a stored time later than now gives negative coins. The
    // month row is 720 - 30 * 24 + (0 - 23) = -23 hours. Years of two billion either way still
    // parse and must not wrap: the past one is capped at 300, the future one stops at the lowest
    // int. A year too big for an int counts as unreadable, as does a letter or a missing field.
    const Case cases[] = {
        {"2026_6_10_7_0_0", "2026-06-10T12:00:00", 0, 250, true},
        {"2026_6_10_2_30_0", "2026-06-10T12:00:00", 0, 300, true},
        {"2026_6_10_2_0_0", "2026-06-10T12:00:00", 2, 600, true},
        {"2026_6_10_12_0_0", "2026-06-10T12:59:00", 0, 0, true},
        // A month counts 720 hours: 23:50 on 31 January to 00:10 on 1 February is -23 hours.
        {"2026_1_31_23_50_0", "2026-02-01T00:10:00", 0, -23 * 50, true},
        {"-2000000000_1_1_0_0_0", "2026-06-10T12:00:00", 0, 300, true},
        {"2000000000_1_1_0_0_0", "2026-06-10T12:00:00", 0, std::numeric_limits<int>::min(), true},
        {nullptr, "2026-06-10T12:00:00", 0, 0, false},
        {"", "2026-06-10T12:00:00", 0, 0, false},
        {"2026_6_10_x_0_0", "2026-06-10T12:00:00", 0, 0, false},
        {"2026_6_10_7", "2026-06-10T12:00:00", 0, 0, false},
        {"2026_6_10_7_0_", "2026-06-10T12:00:00", 0, 0, false},
        {"99999999999_6_10_7_0_0", "2026-06-10T12:00:00", 0, 0, false},
    };
    Build(TwoNotes());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        // Without this, HasKey could find the COIN_OFFLINE written by an earlier row.
        engine::PlayerPrefs::DeleteAll();
        if (c.stored) engine::PlayerPrefs::SetString(GildrunConfig::TIME_OPEN_GAME_OlD, c.stored);
        engine::PlayerPrefs::SetInt(GildrunConfig::BASE_UPGRADE[1], c.level);
        ASSERT_TRUE(engine::WallClock::SetLocal(*engine::ParseDateTime(c.now)));
        EXPECT_EQ(manager->CountToCoinOfflineEarned(), c.coins);
        EXPECT_EQ(engine::PlayerPrefs::HasKey(GildrunConfig::COIN_OFFLINE), c.stores);
        if (c.stores) {
            EXPECT_EQ(engine::PlayerPrefs::GetInt(GildrunConfig::COIN_OFFLINE), c.coins);
        }
    }
}

// Each launch has two starts but may open the popup only once. The popup list is not cleared here,
// so the expected total is 1 after the first launch and 2 after the second.
TEST_F(MainGameManagerTest, the_earnings_popup_opens_once_per_launch) {
    engine::PlayerPrefs::SetInt(RunPrefKeys::FIRST_TIME_CHECK_GAME_START, 1);
    engine::PlayerPrefs::SetString(GildrunConfig::TIME_OPEN_GAME_OlD, "2026_6_10_7_0_0");
    ASSERT_TRUE(engine::WallClock::SetLocal(*engine::ParseDateTime("2026-06-10T12:00:00")));
    Build(TwoNotes(), false);

    const auto earningPopups = [this] {
        int count = 0;
        for (const std::string& p : popups) count += p == RunPopupPath::Earning ? 1 : 0;
        return count;
    };
    for (int launch = 0; launch < 2; ++launch) {
        for (int start = 0; start < 2; ++start) {
            auto* m = GameObject::Create("MainGameManager")->AddComponent<MainGameManager>();
            Tick();
            GameObject::Destroy(&m->gameObject());
            Tick();
        }
        EXPECT_EQ(earningPopups(), launch + 1);
        // A new launch: the process's statics start again.
        engine::ResetProcessStatics();
        // Installed after the reset, not before it, so that the next launch's managers find the
        // fakes in place.
        InstallFakes();
    }
}

}  // namespace
}  // namespace Harbix::Gildrun::testing

namespace Harbix::Gildrun::testing {
namespace {

TEST_F(MainGameManagerTest, the_reward_handler_opens_progress_then_fireworks_and_reports) {
    std::vector<std::string> calls;
    ads->showInterstitialAds = [&calls] { calls.push_back("interstitial"); };
    int loadedScene = -1;
    ScopedPort<ISceneLoader, FakeSceneLoader> scenes;
    scenes->loadScene = [&loadedScene](int scene) { loadedScene = scene; };
    Build(TwoNotes());
    auto* score = engine::GameObject::Create("Score")->AddComponent<PlayerScoreManager>();
    manager->m_playerScore = score;
    Tick();
    score->m_countGoodNote = 7;
    score->m_countBadNote = 2;
    popups.clear();
    events.clear();

    PostEvent(counter, EventInGameConfig::OnOpenPopUpReward);
    EXPECT_EQ(calls, std::vector<std::string>{"interstitial"});
    EXPECT_EQ(popups, (std::vector<std::string>{"UI/UI_PopUp_Endgame_Progess", "ui_fx_phao_giay"}));
    // The two literals join into one event. This test sets neither a level nor the replay flag,
    // hence level 0 and home; 7 and 2 are the score component's counts.
    EXPECT_EQ(events, std::vector<std::string>{"level_end level_name 0 level_play_type home "
                                               "level_oder 0 level_good_item 7 level_bad_item 2"});

    manager->OnButtonClose();
    EXPECT_EQ(loadedScene, 2);
}

}  // namespace
}  // namespace Harbix::Gildrun::testing
