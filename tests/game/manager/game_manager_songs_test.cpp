// GameManager's song operations: the next level, look-ups, starting a run, and the start-up
// details that belong to the manager (once per process, the back-key stack per scene).
#include <algorithm>
#include <string>
#include <vector>

#include "engine/io/player_prefs.h"
#include "game/achievements/achievement_manager.h"
#include "game/achievements/achievement_models.h"
#include "game/base/event_callback.h"
#include "game/base/hx_scene_manager.h"
#include "game/profile/profile_manager.h"
#include "tests/game/manager/game_data_test_support.h"

namespace Harbix::testing {
namespace {

class GameManagerSongs : public GameDataTest {
  protected:
    void SetUp() override {
        GameDataTest::SetUp();
        Achievement::PropertyModelList properties;
        for (const char* id : {"play_song", "daily_play_song"}) {
            Achievement::PropertyModel property;
            property.ID = id;
            property.Tag = std::string_view(id) == "play_song" ? Achievement::AchievementTag::Once
                                                               : Achievement::AchievementTag::Daily;
            properties.ListProperty.push_back(property);
        }
        Packed("Database/AchievementProperty", engine::ToJsonText(properties));
        Packed("Database/Achievement", R"({"ListAchievements":[]})");
        ProfileManager::Instance().Initialize();
    }

    // Songs with IDs 0 .. count-1 at a coin price; the owned ones are free.
    GameManager& Catalogue(int count, const std::vector<int>& owned = {}) {
        GameManager& game = GameManager::Instance();
        game.ListSong.ListSong.clear();
        for (int i = 0; i < count; ++i) {
            const bool free = std::find(owned.begin(), owned.end(), i) != owned.end();
            game.ListSong.ListSong.push_back(Song(i, free ? PriceType::Free : PriceType::Coin));
        }
        return game;
    }
};

TEST_F(GameManagerSongs, next_level) {
    struct Case {
        const char* name;
        int songs;
        std::vector<int> owned;
        int currentLevel;
        int expected;
    };
    const std::vector<Case> cases = {
        {"first gap after owned songs", 5, {1, 2}, 0, 3},
        {"gap wins over the current level", 5, {1, 2}, 4, 3},
        {"song 1 not owned", 5, {}, 3, 1},
        {"all middle owned, level 1", 5, {1, 2, 3}, 1, 2},
        {"all middle owned, level 3", 5, {1, 2, 3}, 3, 4},
        {"all middle owned, level 4", 5, {1, 2, 3}, 4, 4},
        {"last owned as well", 5, {1, 2, 3, 4}, 4, 4},
        {"one song", 1, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameManager& game = Catalogue(c.songs, c.owned);
        ProfileManager::Instance().SetCurrentLevel(c.currentLevel);
        EXPECT_EQ(game.GetSongNextLevel().ID, c.expected);
    }
}

TEST_F(GameManagerSongs, look_ups) {
    GameManager& game = Catalogue(4, {0, 2});
    EXPECT_EQ(game.GetIndexSong(2), 2);
    EXPECT_EQ(game.GetIndexSong(77), 0);

    game.CurrentSong = game.ListSong.ListSong[1];
    ASSERT_TRUE(game.GetSongNextSong());
    EXPECT_EQ(game.GetSongNextSong()->ID, 2);
    game.CurrentSong = game.ListSong.ListSong[3];
    EXPECT_FALSE(game.GetSongNextSong());
    game.CurrentSong = Song(77);
    EXPECT_FALSE(game.GetSongNextSong());

    auto ids = [](const std::vector<SongDataModel>& songs) {
        std::vector<int> result;
        for (const SongDataModel& s : songs) result.push_back(s.ID);
        return result;
    };
    EXPECT_EQ(ids(game.GetRandomSongResult(3)), (std::vector<int>{1, 3, 0}));
    EXPECT_EQ(ids(game.GetRandomSongResult(9)), (std::vector<int>{1, 3, 0, 2}));
    EXPECT_TRUE(game.GetRandomSongResult(0).empty());
}

TEST_F(GameManagerSongs, tags_from_text) {
    struct Case {
        std::string text;
        std::vector<SongTag> expected;
    };
    const std::vector<Case> cases = {
        {"Pop_Rock", {SongTag::Pop, SongTag::Rock}},
        {"NewRelease", {SongTag::NewRelease}},
        {"Pop_Bogus_Rock", {SongTag::Pop}},
        {"pop", {}},
        {"", {}},
        {"5_99_Jazz", {SongTag::EDM, SongTag::Jazz}},
        {"Pop__Rock", {SongTag::Pop}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GameManager::ParseStringToListTag(c.text), c.expected);
    }
}

TEST_F(GameManagerSongs, starting_a_run) {
    GameManager& game = Catalogue(3);
    Achievement::AchievementManager& achievements = Achievement::AchievementManager::Instance();
    achievements.Initialize();
    SongDataModel song = game.ListSong.ListSong[2];

    game.PlaySongCustom(song, "home", "");
    EXPECT_EQ(game.CurrentSong.ID, 2);
    HxSceneManager& scenes = HxSceneManager::Instance();
    EXPECT_EQ(scenes.NewTargetScene, Gildrun::SceneID::MainGame);
    EXPECT_TRUE(scenes.LoadingAction());
    world->Tick(kStep);
    EXPECT_EQ(world->Scenes().ActiveScene().buildIndex, Gildrun::SceneID::LoadingScene);
    EXPECT_EQ(achievements.GetPropertyValue("play_song"), 1);
    EXPECT_EQ(achievements.GetPropertyValue("daily_play_song"), 1);
    EXPECT_EQ(events, std::vector<std::string>{"song_start 2 Song 2 home "});
    EXPECT_EQ(engine::PlayerPrefs::GetInt("last_song_id", -1), 2);

    // The plain start counts no achievement; by ID, an unknown song starts nothing.
    events.clear();
    game.PlaySong(1);
    EXPECT_EQ(game.CurrentSong.ID, 1);
    EXPECT_EQ(achievements.GetPropertyValue("play_song"), 1);
    EXPECT_EQ(events, std::vector<std::string>{"song_start 1 Song 1  "});
    game.PlaySongCustom(77);
    EXPECT_EQ(game.CurrentSong.ID, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("last_song_id", -1), 1);

    // Loading for a run in place: no scene change, counted.
    game.LoadSongData(song);
    EXPECT_EQ(achievements.GetPropertyValue("play_song"), 2);
}

TEST_F(GameManagerSongs, initialises_once_and_clears_the_back_stack_at_each_scene_load) {
    int consents = 0;
    ads->initConsent = [&consents](bool) { ++consents; };
    GameManager& game = Launch();
    game.Initialize();
    EXPECT_EQ(consents, 1);

    int presses = 0;
    Gildrun::ButtonBackStack& stack = game.BackStack();
    stack.AddButtonBackAction(
        EventCallback::Make(&game, 1, [&presses](const EventPayload&) { ++presses; }));
    ASSERT_EQ(stack.Count(), 1u);
    world->Scenes().LoadScene(Gildrun::SceneID::MenuHome);
    world->Tick(kStep);
    EXPECT_EQ(stack.Count(), 0u);
    EXPECT_EQ(presses, 0);

    // A new process initialises again.
    Relaunch();
    Launch();
    EXPECT_EQ(consents, 2);
}

}  // namespace
}  // namespace Harbix::testing
