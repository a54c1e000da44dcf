// GameManager's song operations: the next level, look-ups, starting a run, and the start-up
// details that belong to the manager (once per process, the back-key stack per scene).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/app_paths.h"
#include "engine/io/player_prefs.h"
#include "engine/platform/network.h"
#include "game/achievements/achievement_manager.h"
#include "game/achievements/achievement_models.h"
#include "game/base/event_callback.h"
#include "game/base/hx_scene_manager.h"
#include "game/profile/profile_manager.h"
#include "tests/game/manager/game_data_test_support.h"

namespace Harbix::testing {
namespace {

// Fixture for the song tests: packs two achievement properties and an empty achievement list
// before the profile is initialised. The tests fill the song list themselves through Catalogue.
class GameManagerSongs : public GameDataTest {
  protected:
    void SetUp() override {
        GameDataTest::SetUp();
        Achievement::PropertyModelList properties;
        for (const char* id : {"play_song", "daily_play_song"}) {
            Achievement::PropertyModel property;
            property.ID = id;
            // string_view compares characters; == on two const char* would compare addresses.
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
        // Works on the singleton's own list, so the clear is needed: next_level calls this once
        // per case, and the songs of earlier cases would pile up. IDs equal list positions, which
        // lets the tests index by ID.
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
    // The search for a gap covers songs 1 to count - 2. With {1, 2} owned of 5 it finds 3,
    // whatever the current level; song 0 is priced too but passed over. With {1, 2, 3} owned that
    // range has no gap, though 4 is unowned, and the answer is the current level + 1, held at the
    // last index: 1 gives 2, 3 gives 4, 4 stays 4.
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
    // An unknown ID gives index 0, so the result alone does not tell it from song 0.
    EXPECT_EQ(game.GetIndexSong(77), 0);

    game.CurrentSong = game.ListSong.ListSong[1];
    // The successor goes by place in the catalogue, not by ownership: after 1 comes 2, which is
    // free here. The last song and a song outside the catalogue have none.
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
    // Songs still to be bought lead in catalogue order (1, 3), then the free ones (0, 2). A count
    // above the catalogue size is cut: 9 yields four songs.
    EXPECT_EQ(ids(game.GetRandomSongResult(3)), (std::vector<int>{1, 3, 0}));
    EXPECT_EQ(ids(game.GetRandomSongResult(9)), (std::vector<int>{1, 3, 0, 2}));
    EXPECT_TRUE(game.GetRandomSongResult(0).empty());
}

TEST_F(GameManagerSongs, tags_from_text) {
    struct Case {
        std::string text;
        std::vector<SongTag> expected;
    };
    // Text is split at underscores and matched with case. The first piece that is no tag ends the
    // parsing but keeps what was found: Pop_Bogus_Rock gives Pop, and the empty piece in Pop__Rock
    // acts the same. Numbers differ: 5 is taken as the value of EDM, while 99 adds nothing and
    // does not stop Jazz from being read.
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
    // A copy, so LoadSongData further down still gets song 2 after CurrentSong has moved on.
    SongDataModel song = game.ListSong.ListSong[2];

    game.PlaySongCustom(song, "home", "");
    EXPECT_EQ(game.CurrentSong.ID, 2);
    HxSceneManager& scenes = HxSceneManager::Instance();
    // The target is remembered while the loading scene goes first: after one tick the active scene
    // is LoadingScene, not yet MainGame.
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
    // Counts real initialisations by their consent request, so a second Initialize that does
    // nothing leaves the number at 1.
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
    // The load drops the registered action without running it: the stack is empty and presses is
    // still 0.
    EXPECT_EQ(stack.Count(), 0u);
    EXPECT_EQ(presses, 0);

    // A new process initialises again.
    Relaunch();
    Launch();
    EXPECT_EQ(consents, 2);
}

// Songs 0 to 2 are packed, 3 and 4 only on the file store; 0 to 2 are owned.
class GameManagerOfflineSongs : public GameManagerSongs {
  protected:
    GameManager& StoreCatalogue() {
        GameManager& game = Catalogue(5, {0, 1, 2});
        for (int i = 0; i < 3; ++i) {
            // A reference, because IsLocal has to be set on the listed song itself; a copy would
            // leave the manager's entry unmarked.
            SongDataModel& song = game.ListSong.ListSong[static_cast<std::size_t>(i)];
            song.IsLocal = true;
            Packed("Music/" + song.SongNameDownload, "{}");
            const std::filesystem::path audio =
                dir / "packed" / "Music" / (song.SongNameDownload + ".ogg");
            std::ofstream(audio, std::ios::binary) << "ogg";
            ProfileManager::Instance().UnlockSong(song);
        }
        return game;
    }
    // Puts audio and level data where a downloaded store song is looked for. One letter of content
    // is enough for the song to count as held.
    void Cache(const SongDataModel& song) {
        const std::filesystem::path folder = engine::AppPaths::DataDir() / "Music";
        std::filesystem::create_directories(folder);
        for (const char* extension : {".ogg", ".json"}) {
            std::ofstream(folder / (song.SongNameDownload + extension), std::ios::binary) << "x";
        }
    }
    static void Network(bool on) {
        engine::Network::SetReachability(
            on ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
               : engine::NetworkReachability::NotReachable);
    }
    // What the reward popup does with the choice.
    static GameManager::NextLevel Win(GameManager& game) {
        // The choice comes first, while the profile level and CurrentSong still describe the run
        // just finished. A fallback song is not unlocked here, so falling back grants no
        // ownership; making it CurrentSong lets the following choice go on from it.
        const GameManager::NextLevel next = game.ChooseNextLevel();
        ProfileManager& profile = ProfileManager::Instance();
        profile.SetCurrentLevel(next.level);
        if (!next.fellBack) profile.UnlockSong(next.song);
        game.CurrentSong = next.song;
        return next;
    }
};

TEST_F(GameManagerOfflineSongs, without_network_the_level_moves_on_with_a_song_the_device_holds) {
    GameManager& game = StoreCatalogue();
    ProfileManager& profile = ProfileManager::Instance();
    profile.SetCurrentLevel(2);
    game.CurrentSong = game.ListSong.ListSong[2];
    Network(false);

    // After song 2 the search finds neither 3 nor 4 on the device and wraps to 1; after 1 comes 2;
    // after 2 it is 1 again. The level meanwhile goes from 2 to 3, then 4, and stays at 4, the
    // last index of five songs.
    struct Step {
        int level;
        int song;
        bool fellBack;
    };
    // Level 4 and 5 (indices 3, 4) want store songs; the runs go round the packed ones, and the
    // level stops at the catalogue's last as it does online.
    for (const Step& step : std::vector<Step>{{3, 1, true}, {4, 2, true}, {4, 1, true}}) {
        const GameManager::NextLevel next = Win(game);
        EXPECT_EQ(next.level, step.level);
        EXPECT_EQ(next.song.ID, step.song);
        EXPECT_EQ(next.fellBack, step.fellBack);
    }
    EXPECT_FALSE(profile.IsOwnSong(game.ListSong.ListSong[3]));
    EXPECT_FALSE(profile.IsOwnSong(game.ListSong.ListSong[4]));

    // The network is back: the store song is offered again, and the level reached stays.
    Network(true);
    GameManager::NextLevel next = Win(game);
    EXPECT_EQ(next.song.ID, 3);
    EXPECT_FALSE(next.fellBack);
    EXPECT_EQ(next.level, 4);
    EXPECT_TRUE(profile.IsOwnSong(game.ListSong.ListSong[3]));
    next = Win(game);
    EXPECT_EQ(next.song.ID, 4);
    EXPECT_EQ(next.level, 4);
    // Once song and level agree again, no such entry may be left in the prefs.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(GameManager::LEVEL_REACHED_WITHOUT_SONG));
}

TEST_F(GameManagerOfflineSongs, the_song_in_place_of_one_that_cannot_be_had) {
    struct Case {
        const char* name;
        bool online;
        std::vector<int> cached;
        int wanted;
        int after;
        int expected;  // -1: none
    };
    // The wanted song is tried first; failing that, the search runs from after + 1 to the end and
    // goes on from song 1. Offline with 3 wanted, after 1 gives 2; after 2 passes 3 and 4 and
    // wraps to 1; with 4 cached it stops at 4 instead.
    const std::vector<Case> cases = {
        {"online, anything", true, {}, 3, 2, 3},
        {"offline, packed wanted", false, {}, 1, 0, 1},
        {"offline, cached wanted", false, {3}, 3, 2, 3},
        {"offline, on from the one after", false, {}, 3, 1, 2},
        {"offline, round from song 1", false, {}, 3, 2, 1},
        {"offline, a cached store song counts", false, {4}, 3, 2, 4},
        {"offline, after the last, from song 1", false, {}, 3, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cache is emptied between cases: song 3, cached by the third case, would otherwise be
        // playable in the fourth, which expects 2.
        Relaunch([] { std::filesystem::remove_all(engine::AppPaths::DataDir() / "Music"); });
        GameManager& game = StoreCatalogue();
        for (int id : c.cached) Cache(game.ListSong.ListSong[static_cast<std::size_t>(id)]);
        Network(c.online);
        const auto song = game.PlayableSongFor(
            game.ListSong.ListSong[static_cast<std::size_t>(c.wanted)], c.after);
        ASSERT_EQ(song.has_value(), c.expected >= 0);
        if (song) {
            EXPECT_EQ(song->ID, c.expected);
        }
    }
    // Only song 0 on the device: it is the one.
    Relaunch();
    GameManager& game = Catalogue(3);
    // Songs 1 and 2 carry no IsLocal mark in this new catalogue, so the search falls through to
    // song 0 as the last resort.
    game.ListSong.ListSong[0].IsLocal = true;
    Packed("Music/song_0", "{}");
    std::ofstream(dir / "packed" / "Music" / "song_0.ogg", std::ios::binary) << "ogg";
    Network(false);
    auto song = game.PlayableSongFor(game.ListSong.ListSong[2], 0);
    ASSERT_TRUE(song);
    EXPECT_EQ(song->ID, 0);
    // Nothing on the device at all.
    Relaunch([this] { std::filesystem::remove(dir / "packed" / "Music" / "song_0.ogg"); });
    GameManager& bare = Catalogue(3);
    // Still marked local, but its audio file is gone: the mark alone does not make a song
    // playable, and the result is empty.
    bare.ListSong.ListSong[0].IsLocal = true;
    Network(false);
    EXPECT_FALSE(bare.PlayableSongFor(bare.ListSong.ListSong[2], 0));
}

}  // namespace
}  // namespace Harbix::testing
