/*
 * Exercises the counting rules of the achievement manager: when an unlock is announced, who
 * receives a shared count, how progress is computed and what outlives a reload. The tests write
 * tables, set saved strings where they matter, call Start to load them, then raise counters and
 * read back flags, progress and the ids gathered by a listener. In the tests that loop, the
 * listener captures a vector local to the row, so it has to be removed before the row ends. The
 * last test uses the packed tables in place of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/achievements/achievement_id.h"
#include "tests/game/achievements/achievement_test_support.h"

namespace Harbix::Achievement::testing {
namespace {

// The counter starts at 9 of 10. The first log brings it to 10 and unlocks; the second makes 11
// and the set makes 30, both past the target, and the listener must stay silent for them.
TEST_F(AchievementTest, reaching_the_target_unlocks_once_and_further_counts_do_not_tell_again) {
    struct Case {
        const char* name;
        // The saved row defines 0 here, so the 9 it expects can only have come from the saved
        // text.
        int definedValue;
        const char* savedProperties;  // empty: nothing saved yet
    };
    const Case cases[] = {
        {"value from the table", 9, ""},
        {"value from the saved progress", 0,
         R"({"ListProperty":[{"ID":"play_song","CurrentValue":9,"InitValue":0,"Tag":1}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Define({Ach("ten_songs", {Cond("play_song", 10)})},
               {Prop("play_song", AchievementTag::Once, c.definedValue)});
        // Dereferencing reads the first character, which is the terminator when nothing is saved,
        // so both saved strings are present or absent together.
        Profile().SetAchievementUserValue(*c.savedProperties ? R"({"ListAchievements":[]})" : "");
        Profile().SetAchievementPropertiesValue(c.savedProperties);
        AchievementManager& manager = Start();
        std::vector<std::string> unlocked;
        const int token = manager.AddOnAchievementUnlocked(
            [&](const AchievementDataModel& a) { unlocked.push_back(a.ID); });

        ASSERT_EQ(manager.GetPropertyValue("play_song"), 9);
        EXPECT_FALSE(manager.GetAchievementData().front().IsUnlocked);
        // The result is true while no unlocked achievement is waiting to be claimed, so it holds
        // before anything is unlocked. After the unlock it turns false overall and for Once, but
        // stays true for Daily, where nothing is defined.
        EXPECT_TRUE(manager.IsAchievementCompletedHasClaimed());

        manager.LogAchievement(AchievementID::PLAY_SONG, 1, false);
        EXPECT_EQ(unlocked, std::vector<std::string>{"ten_songs"});
        EXPECT_TRUE(manager.GetAchievementData().front().IsUnlocked);
        EXPECT_FALSE(manager.IsAchievementCompletedHasClaimed());
        EXPECT_FALSE(manager.IsAchievementCompletedHasClaimed(AchievementTag::Once));
        EXPECT_TRUE(manager.IsAchievementCompletedHasClaimed(AchievementTag::Daily));

        manager.LogAchievement(AchievementID::PLAY_SONG, 1, false);
        manager.SetPropertyValue("play_song", 30);
        EXPECT_EQ(unlocked.size(), 1u);
        // The next row starts the manager again and unlocks again; a listener left behind would
        // then write into this row's destroyed vector.
        manager.RemoveOnAchievementUnlocked(token);
    }
}

// Both achievements wait for the same counter to reach 10. Shared, one increase unlocks the two in
// table order; solo, the first one in the table takes it and the second stays locked even though
// the counter has reached its target.
TEST_F(AchievementTest, a_shared_condition_reports_to_the_first_achievement_only_when_solo) {
    struct Case {
        bool soloUse;
        std::vector<std::string> unlocked;
    };
    const Case cases[] = {
        {false, {"first", "second"}},
        {true, {"first"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.soloUse ? "solo" : "shared");
        Define({Ach("first", {Cond("play_song", 10, c.soloUse)}),
                Ach("second", {Cond("play_song", 10, c.soloUse)})},
               {Prop("play_song")});
        // Clears progress an earlier row may have left in the profile, so that each row counts
        // from 0.
        Profile().SetAchievementUserValue("");
        Profile().SetAchievementPropertiesValue("");
        AchievementManager& manager = Start();
        std::vector<std::string> unlocked;
        const int token = manager.AddOnAchievementUnlocked(
            [&](const AchievementDataModel& a) { unlocked.push_back(a.ID); });

        const std::vector<AchievementDataModel> records = manager.GetAchievementData();
        ASSERT_EQ(records.size(), 2u);
        // The id is put together from the property id and the target, "play_song" and 10. Equal
        // ids are how the two conditions can be recognised as the same one.
        EXPECT_EQ(records[0].ListConditions[0].ID, "play_song10");
        EXPECT_EQ(records[1].ListConditions[0].ID, "play_song10");

        manager.IncreaseAchievementProperty("play_song", 10);
        EXPECT_EQ(unlocked, c.unlocked);
        EXPECT_EQ(manager.GetAchievementData()[1].IsUnlocked, !c.soloUse);
        manager.RemoveOnAchievementUnlocked(token);
    }
}

// Loading warns about the missing counter but keeps the achievement. "ghost" has one of its two
// conditions met, so its progress is (1 + 0) / 2 = 0.5 and it can get no further.
TEST_F(AchievementTest, an_achievement_on_an_undefined_property_never_unlocks) {
    Define({Ach("ghost", {Cond("play_song", 1), Cond("no_such_counter", 1)}),
            Ach("real", {Cond("play_song", 1)})},
           {Prop("play_song")});
    AchievementManager& manager = Start();
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "undefined property \"no_such_counter\""));

    manager.LogAchievement("play_song", 5, false);
    manager.LogAchievement("no_such_counter", 5, false);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "no property \"no_such_counter\""));
    EXPECT_EQ(manager.GetPropertyValue("no_such_counter"), -1);

    // Kept in a local because Record returns pointers into this vector.
    const std::vector<AchievementDataModel> records = manager.GetAchievementData();
    EXPECT_FALSE(Record(records, "ghost")->IsUnlocked);
    EXPECT_TRUE(Record(records, "real")->IsUnlocked);
    EXPECT_FLOAT_EQ(manager.GetAchievementProgress("ghost"), 0.5f);
}

// Progress is the mean of the conditions' fractions, each capped at 1, while the text adds the raw
// counts and caps only the total. For 5 and 4 that gives (0.5 + 1) / 2 = 0.75 but "9/13", since
// the surplus of b still counts in the text. For 20 and 4 the sum of 24 is shown as 13.
TEST_F(AchievementTest, progress_weighs_each_condition_and_its_text_sums_the_counts) {
    Define({Ach("pair", {Cond("a", 10), Cond("b", 3)})}, {Prop("a"), Prop("b")});
    AchievementManager& manager = Start();
    struct Case {
        int a, b;
        float progress;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, 0.0f, "0/13"},
        {5, 4, 0.75f, "9/13"},
        {5, 1, 0.25f + 1.0f / 6.0f, "6/13"},
        {20, 4, 1.0f, "13/13"},
    };
    // The manager is started once for all rows. Between the second and third row b falls from 4 to
    // 1, so progress has to follow a counter downwards as well.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + ", " + std::to_string(c.b));
        manager.SetPropertyValue("a", c.a);
        manager.SetPropertyValue("b", c.b);
        EXPECT_FLOAT_EQ(manager.GetAchievementProgress("pair"), c.progress);
        EXPECT_EQ(manager.GetAchievementProgressString("pair"), c.text);
    }
    EXPECT_EQ(manager.GetAchievementProgress("unknown"), 0.0f);
    // An unknown id gives no text at all, so a caller can tell it from an achievement that stands
    // at zero.
    EXPECT_EQ(manager.GetAchievementProgressString("unknown"), std::nullopt);
}

TEST_F(AchievementTest, counts_raised_without_a_save_survive_a_reload_and_the_next_profile_save) {
    Define({Ach("five", {Cond("play_song", 5)})}, {Prop("play_song")});
    AchievementManager& manager = Start();
    // The last argument, false, asks for no save, so the two counts are not yet on disk. They
    // still have to be handed to the profile, or the Initialize below would read the old value
    // back.
    manager.LogAchievement("play_song", 1, false);
    manager.LogAchievement("play_song", 1, false);

    manager.Initialize();  // the game reloading its data
    EXPECT_EQ(manager.GetPropertyValue("play_song"), 2);

    // The profile saves on its own account here; the manager is not told. The counts reach the
    // next launch only if the profile already holds them.
    Profile().SaveLocalUserData(true);
    Relaunch();
    EXPECT_EQ(Start().GetPropertyValue("play_song"), 2);
}

TEST_F(AchievementTest, the_packed_tables_count_song_starts) {
    // Drops the private resource folder set in PrepareLaunch, so the packed tables are read. It
    // has to happen before Start loads them.
    engine::Resources::SetRoot({});
    AchievementManager& manager = Start();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u);
    std::vector<std::string> unlocked;
    manager.AddOnAchievementUnlocked(
        [&](const AchievementDataModel& a) { unlocked.push_back(a.ID); });

    // What a song start does.
    manager.LogAchievement(AchievementID::PLAY_SONG, 1, false);
    manager.LogAchievement(AchievementID::DAILY_PLAY_SONG, 1, false);

    // Each song start is logged to two counters, one lasting and one daily, and each log unlocks
    // the achievement with a target of 1. The order of the ids follows the order of the two calls.
    EXPECT_EQ(unlocked, (std::vector<std::string>{"play_song_1", "daily_play_song_1"}));
    EXPECT_EQ(manager.GetAchievementProgressString("play_song_5"), "1/5");
    EXPECT_FLOAT_EQ(manager.GetAchievementProgress("play_song_5"), 0.2f);
    EXPECT_EQ(manager.GetAchievementProgressString("daily_play_song_3"), "1/3");
    // A daily achievement tied to the lasting counter would keep its progress across days, so the
    // first condition of every daily record is checked for the daily counter.
    for (const AchievementDataModel& daily : manager.GetAchievementData(AchievementTag::Daily)) {
        EXPECT_EQ(daily.ListConditions.front().PropertyID, AchievementID::DAILY_PLAY_SONG);
    }
    EXPECT_EQ(manager.GetAchievementData(AchievementTag::Once).size(), 4u);
}

}  // namespace
}  // namespace Harbix::Achievement::testing
