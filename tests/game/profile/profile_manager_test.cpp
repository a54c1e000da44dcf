/*
 * Drives the profile through the shared fixture and compares three views of it: the record in
 * memory, the record read back from disk, and the events and reports it sent out. Time moves only
 * when a test ticks the world, so the tests can stop inside a save window or step past it. Most
 * begin with a launch and a settle, which gets the first record's write out of the way before the
 * behaviour under test. The tests cover when saves are written, how coins change, and the rules
 * for scores, songs, wings and synced records.
 */
#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/platform/date_time.h"
#include "game/profile/skin_catalogues.h"
#include "tests/game/profile/profile_test_support.h"
#include "tests/support/parsed_json.h"

namespace Harbix::testing {
namespace {

using Gildrun::SceneID;

TEST_F(ProfileTest, first_launch_creates_the_starting_record_and_writes_it_at_once) {
    int statusChanges = 0;
    // Registered before the launch because the event is posted during it; a later listener would
    // count 0.
    EventDispatcher::Instance().RegisterListener(
        HxEventID::AdsStatusChange,
        EventCallback::Make(this, 2, [&](const EventPayload&) { ++statusChanges; }));

    ProfileManager& profile = Launch();
    const UserDataModel& record = profile.UserData();
    EXPECT_EQ(record.Coin, 100);
    EXPECT_EQ(record.IDPet, -1);
    EXPECT_EQ(record.IDWing, -1);
    EXPECT_EQ(record.Level, 1);
    EXPECT_EQ(record.CurrentLevel, 0);
    EXPECT_TRUE(record.ListWingUnlocked.empty());
    EXPECT_TRUE(record.ListSongOwned.empty());
    EXPECT_TRUE(record.ListHighScore.empty());
    EXPECT_EQ(record.FirstTimePlayGame, engine::FormatDateTime({2026, 3, 10, 12, 0, 0}));
    EXPECT_EQ(statusChanges, 1);
    // The first write is asked for during the launch but goes out in a later frame, so it is still
    // pending here.
    EXPECT_TRUE(profile.IsSavePending());

    // A quarter of a second is enough for the save window, about 0.2 s, to pass.
    TickFor(0.25f);
    ASSERT_EQ(Saved(), record);

    // The saved text has one member per field, in declaration order.
    const engine::LoadResult raw = engine::SaveFile::LoadEntry("MyData", "user_data", Settings());
    std::vector<std::string> keys;
    // `ordered_json` keeps members in the order of the text; the plain `json` type would sort them
    // by name and hide a change of order.
    const nlohmann::ordered_json saved = ParsedJson(raw.value);
    for (const auto& item : saved.items()) {
        keys.push_back(item.key());
    }
    // Pins the names exactly as saved, "PercentRewardProgess" included, along with their order. A
    // field added to the record has to be added here at the same place.
    const std::vector<std::string> expected = {"CurrentLevel",
                                               "IDPet",
                                               "IDWing",
                                               "PercentRewardProgess",
                                               "WingRewardData",
                                               "ListWingUnlocked",
                                               "ListPetUnlocked",
                                               "FirstTimePlayGame",
                                               "LTVCurrent",
                                               "D0_AdsCount",
                                               "D7_AdsCount",
                                               "D7_LevelStartCount",
                                               "Level",
                                               "ID",
                                               "FacebookID",
                                               "Name",
                                               "Coin",
                                               "ListSongOwned",
                                               "ListSongFavorited",
                                               "IsRated",
                                               "CountShowRate",
                                               "ListHighScore",
                                               "AchievementUserValue",
                                               "AchievementPropertiesValue"};
    EXPECT_EQ(keys, expected);

    profile.Initialize();  // a second call neither reloads nor posts
    EXPECT_EQ(statusChanges, 1);
}

TEST_F(ProfileTest, the_starting_coins_come_from_the_remote_configuration) {
    // Set before the launch, since that is when the record is created with its starting coins.
    Gildrun::RemoteConfig::Current().FirstTimeCoin = 250;
    EXPECT_EQ(Launch().Coin(), 250);
}

TEST_F(ProfileTest, two_coin_changes_a_tenth_of_a_second_apart_make_one_write_holding_both) {
    ProfileManager& profile = Launch();
    Settle();

    profile.SetCoinSavedNow(150);
    TickFor(0.1f);
    profile.SetCoinSavedNow(175);
    // Neither change is on disk yet: 0.1 s have passed since the first one, half of the window.
    EXPECT_EQ(Saved()->Coin, 100);

    // This brings the time to 0.25 s after the first change and 0.15 s after the second. The write
    // is done by now, so the second change joined the running window; had it started a new one,
    // the write would be due at about 0.3 s.
    TickFor(0.15f);
    EXPECT_FALSE(profile.IsSavePending());
    EXPECT_EQ(Saved()->Coin, 175);
    // The copy kept by that write is the record from before both changes: 150 was never
    // written on its own.
    EXPECT_EQ(SavedBackup()->Coin, 100);
}

TEST_F(ProfileTest, a_change_turned_away_after_its_window_was_written_is_written_later) {
    ProfileManager& profile = Launch();
    Settle();

    // A long frame ending a hair short of the window: its write goes out (timed waits resume
    // within microseconds of their time), and a change made right after it is still inside it.
    profile.SetCoinSavedNow(150);
    // One frame of 0.199995 s does the write while the 0.2 s window, measured from the change, is
    // still open by a few microseconds.
    world->Tick(0.199995f);
    ASSERT_EQ(Saved()->Coin, 150);
    // No delayed write is left to carry this change and the window still refuses a new one, so the
    // profile has to remember it and write later. Without that, 175 would stay in memory alone.
    profile.SetCoinSavedNow(175);
    Settle();
    EXPECT_EQ(Saved()->Coin, 175);

    // An inactive profile runs no delayed write, so its writes go out at once, including one
    // for a change inside the window.
    profile.gameObject().SetActive(false);
    // No tick follows before the check, so the write has to happen inside the setter's call.
    profile.SetCoinSavedNow(200);
    EXPECT_EQ(Saved()->Coin, 200);
    TickFor(0.1f);
    // Only 0.1 s after the last write, which an active profile would have held back until the
    // window ended.
    profile.SetCoinSavedNow(225);
    EXPECT_EQ(Saved()->Coin, 225);
    profile.gameObject().SetActive(true);
}

TEST_F(ProfileTest, saves_are_written_in_slow_motion_and_while_paused) {
    ProfileManager& profile = Launch();
    Settle();
    // At scale 0.2, a quarter of a second is just 0.05 s of scaled time, and at 0 it is none. The
    // save delay must therefore run on unscaled time to be over by the check.
    for (float scale : {0.2f, 0.0f}) {
        SCOPED_TRACE(scale);
        engine::Time::SetTimeScale(scale);
        profile.SetCoinSavedNow(profile.Coin() + 10);
        TickFor(0.25f);
        EXPECT_EQ(Saved()->Coin, profile.Coin());
    }
    // The time scale is global, so it is put back for the tests that follow.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(ProfileTest, ordinary_saves_wait_while_the_main_game_scene_is_active) {
    ProfileManager& profile = Launch();
    Settle();
    Enter(SceneID::MainGame);

    profile.SetCurrentLevel(4);
    Settle();
    // The change is in memory but held back, even after the time a normal save needs.
    EXPECT_EQ(Saved()->CurrentLevel, 0);
    EXPECT_TRUE(profile.IsSaveDeferred());

    // A forced save writes the whole record, the held-back change with it.
    profile.SetCoinSavedNow(300);
    Settle();
    EXPECT_EQ(Saved()->CurrentLevel, 4);
    EXPECT_EQ(Saved()->Coin, 300);

    // Leaving the run makes the held-back save.
    profile.SetCurrentLevel(5);
    Settle();
    EXPECT_EQ(Saved()->CurrentLevel, 4);
    // No setter is called after this point; the change of scene alone has to start the save.
    Enter(SceneID::GameResult);
    Settle();
    EXPECT_EQ(Saved()->CurrentLevel, 5);
    EXPECT_FALSE(profile.IsSaveDeferred());
}

TEST_F(ProfileTest, coin_setters_post_and_save_only_on_a_change) {
    ProfileManager& profile = Launch();
    Settle();
    // The pointer leads to a live counter, so later posts show through it without asking again.
    int* posts = CountCoinChanged();

    // 100 is the balance already held, so even the forced setter has nothing to post or write.
    profile.SetCoinSavedNow(100);
    EXPECT_EQ(*posts, 0);
    EXPECT_FALSE(profile.IsSavePending());

    Enter(SceneID::MainGame);
    profile.SetCoinSavedLater(120);  // ordinary: held back in the run
    EXPECT_EQ(*posts, 1);
    // A held-back save is not a pending one: pending means that a write is on its way.
    EXPECT_FALSE(profile.IsSavePending());
    profile.SetCoinSavedNow(130);  // forced
    EXPECT_EQ(*posts, 2);
    EXPECT_TRUE(profile.IsSavePending());
}

TEST_F(ProfileTest, earning_and_spending_report_then_change_coins_with_a_forced_save) {
    ProfileManager& profile = Launch();
    Settle();
    Enter(SceneID::MainGame);
    int* posts = CountCoinChanged();

    profile.CurrencyCoinEarn(50, std::string(ProfileManager::CURRENCY_ADS));
    // The call only queues the change, so code that reads the balance straight after earning still
    // sees the old one.
    EXPECT_EQ(profile.Coin(), 100);  // applied on the main thread's next drain
    TickFor(0.05f);
    EXPECT_EQ(profile.Coin(), 150);
    EXPECT_EQ(*posts, 1);
    // The call gave no last argument, and the report carries 1 for it; the spend below passes 7
    // and reports 7.
    EXPECT_EQ(recorded.earned, (std::vector<CurrencyCall>{{"coin", 50, "ads", 1}}));

    profile.CurrencyCoinSpend(30, "wing_7", 7);
    TickFor(0.05f);
    EXPECT_EQ(profile.Coin(), 120);
    EXPECT_EQ(recorded.spent, (std::vector<CurrencyCall>{{"coin", 30, "wing_7", 7}}));

    // The main game scene is still active, so 120 reaches the disk only because these saves are
    // forced.
    Settle();
    EXPECT_EQ(Saved()->Coin, 120);
}

TEST_F(ProfileTest, coin_changes_saturate_at_the_limits_of_an_int) {
    struct Case {
        const char* name;
        int start;
        bool earn;
        int value;
        int expected;
    };
    // The sums must be worked out in a wider type or checked beforehand, because signed overflow
    // is undefined in C++. Spending INT_MIN from 10 is the hardest row: the result lies above
    // INT_MAX, and negating INT_MIN to turn the spend into an earning would itself overflow.
    const Case cases[] = {
        {"earn_past_the_top", INT_MAX - 10, true, 100, INT_MAX},
        {"earn_the_most_at_the_top", INT_MAX, true, INT_MAX, INT_MAX},
        {"earn_a_negative_past_the_bottom", INT_MIN + 5, true, -10, INT_MIN},
        {"spend_past_the_bottom", INT_MIN + 1, false, 10, INT_MIN},
        {"spend_the_lowest_value", 10, false, INT_MIN, INT_MAX},
        {"spend_below_zero_is_allowed", 5, false, 10, -5},
    };
    ProfileManager& profile = Launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row sets its own start, so the rows can share one launch; a negative start is taken
        // as it is.
        profile.SetCoinSavedNow(c.start);
        if (c.earn) {
            profile.CurrencyCoinEarn(c.value, "level");
        } else {
            profile.CurrencyCoinSpend(c.value, "item");
        }
        // Lets the queued change be applied before the balance is read.
        TickFor(0.05f);
        EXPECT_EQ(profile.Coin(), c.expected);
    }
}

TEST_F(ProfileTest, song_scores_keep_the_best_score_and_the_best_stars_of_each_song) {
    ProfileManager& profile = Launch();
    Settle();

    profile.SaveSongScore({1, 500, 2});
    profile.SaveSongScore({2, 50, 3});
    profile.SaveSongScore({1, 300, 3});  // lower score, more stars
    profile.SaveSongScore({1, 800, 1});  // higher score, fewer stars
    // Score and stars are kept apart, so one entry can join two plays: 800 comes from the fourth
    // call and the 3 stars from the third. Song 1 also keeps its first place, as entries are
    // updated where they stand.
    EXPECT_EQ(profile.UserData().ListHighScore,
              (std::vector<SongScoreDataModel>{{1, 800, 3}, {2, 50, 3}}));
    EXPECT_EQ(profile.GetScoreOfSong(1), 800);
    EXPECT_EQ(profile.GetStarOfSong(1), 3);
    // An unknown song has 0 stars but no score entry at all, so callers must check the optional
    // before using it.
    EXPECT_EQ(profile.GetStarOfSong(9), 0);
    EXPECT_FALSE(profile.GetSongHighScore(9).has_value());
    EXPECT_EQ(profile.GetTotalStar(), 6);
    Settle();
    EXPECT_EQ(Saved()->ListHighScore, profile.UserData().ListHighScore);

    // 700 is below 800 and 2 stars are below 3, so neither half improves and no save is started.
    profile.SaveSongScore({1, 700, 2});  // no better: nothing to save
    EXPECT_FALSE(profile.IsSavePending());
}

TEST_F(ProfileTest, toggling_a_favourite_twice_moves_it_to_the_end) {
    ProfileManager& profile = Launch();
    for (int id : {3, 7, 9}) profile.ChangeSongFavoriteStatus(id);

    // The same call removes a song that is already a favourite, and the others keep their order.
    profile.ChangeSongFavoriteStatus(7);
    EXPECT_FALSE(profile.IsFavoritedSong(7));
    EXPECT_EQ(profile.ListSongFavorite(), (std::vector<int>{3, 9}));
    // Added again, 7 goes to the back and not to its old place between 3 and 9, so the list shows
    // the order of adding.
    profile.ChangeSongFavoriteStatus(7);
    EXPECT_TRUE(profile.IsFavoritedSong(7));
    EXPECT_EQ(profile.ListSongFavorite(), (std::vector<int>{3, 9, 7}));
    Settle();
    EXPECT_EQ(Saved()->ListSongFavorited, (std::vector<int>{3, 9, 7}));
}

TEST_F(ProfileTest, free_songs_are_owned_without_being_listed) {
    ProfileManager& profile = Launch();
    SongDataModel free;
    free.ID = 4;
    free.Price = ItemPrice(PriceType::Free, 0);
    SongDataModel paid;
    paid.ID = 5;
    paid.Price = ItemPrice(PriceType::Coin, 300);

    EXPECT_TRUE(profile.IsOwnSong(free));
    EXPECT_FALSE(profile.IsOwnSong(paid));
    // Ownership of a free song follows from its price, so unlocking it adds nothing to the saved
    // list.
    profile.UnlockSong(free);
    profile.UnlockSong(paid);
    // The repeated unlock must not list song 5 twice.
    profile.UnlockSong(paid);
    EXPECT_EQ(profile.UserData().ListSongOwned, (std::vector<int>{5}));
    EXPECT_TRUE(profile.IsOwnSong(paid));
}

TEST_F(ProfileTest, wings_unlock_in_order_and_the_reward_wing_is_a_locked_one) {
    ListWingDataModel wings;
    for (int id : {101, 102, 103}) {
        ShopItemDataModel wing;
        wing.WingID = id;
        wings.ListWings.push_back(wing);
    }
    // Installed before the launch so that the profile works with these three wings.
    SkinCatalogues::Use(wings, {});
    ProfileManager& profile = Launch();

    // Positions count from 0, so the third wing is at 2; -1 stands for an id that is not in the
    // catalogue.
    EXPECT_EQ(profile.GetWingOderById(103), 2);
    EXPECT_EQ(profile.GetWingOderById(-1), -1);
    EXPECT_EQ(profile.GetPetOderById(999), -1);  // not in the packed pet catalogue

    profile.AddItemWing(101);
    profile.AddItemWing(103);
    profile.AddItemWing(101);
    // Unlike songs, wings are appended without a check for duplicates, so the length of this list
    // is not the number of different wings.
    EXPECT_EQ(profile.ListWingUnlocked(), (std::vector<int>{101, 103, 101}));
    // With 101 and 103 unlocked, 102 is the one possible answer. Twenty draws make it unlikely
    // that a random pick among all three would pass by luck.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(profile.GetNewRandomRewardWing()->WingID, 102);
    profile.AddItemWing(102);
    // Once all the wings are unlocked there is nothing to give, and callers get an empty optional.
    EXPECT_FALSE(profile.GetNewRandomRewardWing().has_value());
}

TEST_F(ProfileTest, a_negative_level_reads_as_one) {
    ProfileManager& profile = Launch();
    UserDataModel record = profile.UserData();
    record.Level = -3;
    profile.SetUserData(record);
    EXPECT_EQ(profile.Level(), 1);
    // The record itself holds 1 as well, so the value is mended and not just hidden by the getter.
    EXPECT_EQ(profile.UserData().Level, 1);
}

TEST_F(ProfileTest, syncing_a_record_replaces_it_and_may_reload_the_game) {
    ProfileManager& profile = Launch();
    Settle();
    UserDataModel other;
    other.Coin = 900;
    other.Name = "Ana";
    // Without the second argument the record is replaced and saved, but the game is not reloaded.
    profile.SyncData(other);
    EXPECT_EQ(recorded.reloads, 0);
    Settle();
    EXPECT_EQ(Saved()->Name, "Ana");

    other.Coin = -4;  // mended like a loaded record
    profile.SyncData(other, true);
    // The negative balance becomes 0, not the 100 of a new record, and the change is visible as
    // soon as the call returns.
    EXPECT_EQ(profile.Coin(), 0);
    EXPECT_EQ(recorded.reloads, 1);
}

}  // namespace
}  // namespace Harbix::testing
