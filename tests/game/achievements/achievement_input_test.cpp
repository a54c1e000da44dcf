/*
 * Feeds damaged or extreme text to the achievement manager and checks how much survives. Input
 * comes by two routes: resource tables that define achievements and counters, and two saved
 * strings held by the profile. The tests put both in place before calling Start, because
 * Initialize is where they are read. A bad saved string costs its own half of the progress and
 * leaves the other half standing, while a bad table must leave the matching saved string exactly
 * as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/achievements/achievement_test_support.h"

namespace Harbix::Achievement::testing {
namespace {

// With a target of 1, the restored counter alone decides whether "one" is unlocked, and the saved
// user text alone decides whether it is claimed. The first row therefore expects a record that is
// claimed yet locked: its counters are lost and restart at 0.
TEST_F(AchievementTest, unusable_saved_texts_are_logged_and_start_over) {
    Define({Ach("one", {Cond("play_song", 1)})}, {Prop("play_song")});
    const std::string goodUser = R"({"ListAchievements":[{"ID":"one","IsClaimed":true}]})";
    const std::string goodProperties = R"({"ListProperty":[{"ID":"play_song","CurrentValue":4}]})";
    struct Case {
        std::string user;
        std::string properties;
        bool claimed;
        int count;
        const char* logged;
    };
    // The first two property texts fail as a whole, one as broken JSON and one as an array where
    // an object is needed. The last one is a proper object whose list has the wrong type, so its
    // warning names the field instead of the whole text.
    const Case cases[] = {
        {goodUser, "{not json", true, 0, "AchievementPropertiesValue is not usable"},
        {goodUser, "[1, 2, 3]", true, 0, "AchievementPropertiesValue is not usable"},
        {"\x01\xff garbage", goodProperties, false, 4, "AchievementUserValue is not usable"},
        {goodUser, R"({"ListProperty":"lots"})", true, 0, "ListProperty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.properties);
        // Without this, a warning logged by an earlier row would satisfy the check of a later one.
        log.lines.clear();
        Profile().SetAchievementUserValue(c.user);
        Profile().SetAchievementPropertiesValue(c.properties);
        // There is no relaunch between rows, so Initialize has to replace what the previous row
        // loaded: the third row expects 4 right after two rows that ended at 0.
        AchievementManager& manager = Start();
        EXPECT_TRUE(log.Has(engine::LogLevel::Warning, c.logged));
        EXPECT_EQ(manager.GetPropertyValue("play_song"), c.count);
        const AchievementDataModel record = manager.GetAchievementData().front();
        EXPECT_EQ(record.IsClaimed, c.claimed);
        EXPECT_EQ(record.IsUnlocked, c.count >= 1);
        // The restored counters are written back in a usable form.
        EXPECT_EQ(SavedValue("play_song"), c.count);
    }
}

TEST_F(AchievementTest, an_unreadable_table_defines_nothing_and_leaves_the_saved_progress_alone) {
    const std::string user = R"({"ListAchievements":[{"ID":"one","IsClaimed":true}]})";
    const std::string properties = R"({"ListProperty":[{"ID":"play_song","CurrentValue":4}]})";
    // Both intact tables come from the same JSON mapping the game reads with, so the damage in a
    // row is its only difference from a working setup.
    const std::string achievements =
        engine::ToJsonText(AchievementModelList{{Ach("one", {Cond("play_song", 1)})}});
    const std::string propertyTable = engine::ToJsonText(PropertyModelList{{Prop("play_song")}});
    struct Case {
        const char* name;
        const char* damagedTable;
        const char* text;  // null: the file is missing
        const char* logged;
    };
    const Case cases[] = {
        {"achievements missing", "Database/Achievement", nullptr, "is missing"},
        {"achievements not JSON", "Database/Achievement", "{\"ListAchievements\": [", "not JSON"},
        {"achievements not a list", "Database/Achievement", R"({"ListAchievements": 5})",
         "has no ListAchievements array"},
        {"properties not JSON", "Database/AchievementProperty", "\xff\xfe", "not JSON"},
        {"properties not an object", "Database/AchievementProperty", "[]",
         "has no ListProperty array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.lines.clear();
        // Every row starts from two intact tables, and then one of them is overwritten or removed.
        std::filesystem::remove_all(dir / "resources");
        WriteResource("Database/Achievement", achievements);
        WriteResource("Database/AchievementProperty", propertyTable);
        if (c.text) {
            WriteResource(c.damagedTable, c.text);
        } else {
            std::filesystem::remove(dir / "resources" / (std::string(c.damagedTable) + ".json"));
        }
        Profile().SetAchievementUserValue(user);
        Profile().SetAchievementPropertiesValue(properties);

        AchievementManager& manager = Start();
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, c.logged));
        // Both calls would normally change saved data. With the achievement table gone the counter
        // still works and goes from 4 to 5, but the claim must not touch the saved user text.
        manager.LogAchievement("play_song", 1, true);
        manager.ClaimAchievement(Ach("one", {}));
        if (std::string(c.damagedTable) == "Database/Achievement") {
            EXPECT_TRUE(manager.GetAchievementData().empty());
            EXPECT_EQ(Profile().AchievementUserValue(), user);
            EXPECT_EQ(manager.GetPropertyValue("play_song"), 5);
        } else {
            // -1 is the answer for a counter that is not defined. The saved 4 stays in the
            // profile's text but cannot unlock anything while its definition is unreadable.
            EXPECT_EQ(manager.GetPropertyValue("play_song"), -1);
            EXPECT_EQ(Profile().AchievementPropertiesValue(), properties);
            EXPECT_FALSE(manager.GetAchievementData().front().IsUnlocked);
        }
    }
}

// The tables are written as raw text because the typed helpers cannot produce entries such as 7 or
// null. The index in a warning is the position in the file, so the null after the good property is
// reported as ListProperty[2].
TEST_F(AchievementTest, a_table_entry_that_is_not_an_object_costs_only_itself) {
    WriteResource("Database/Achievement", R"({"ListAchievements":[7,{"ID":"one","ListConditions":)"
                                          R"([{"PropertyID":"play_song","TargetValue":1}]}]})");
    WriteResource("Database/AchievementProperty",
                  R"({"ListProperty":["x",{"ID":"play_song","Tag":1},null]})");
    AchievementManager& manager = Start();
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "ListAchievements[0] is not an object"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "ListProperty[2] is not an object"));
    manager.LogAchievement("play_song", 1, false);
    // This must stop the test on failure, since front() on an empty vector is undefined.
    ASSERT_EQ(manager.GetAchievementData().size(), 1u);
    EXPECT_TRUE(manager.GetAchievementData().front().IsUnlocked);
}

// 2147483647 is the largest 32-bit int, so a plain addition of 1 would be signed overflow, which
// is undefined in C++. The counter has to stay at the limit.
TEST_F(AchievementTest, a_huge_saved_count_saturates_instead_of_overflowing) {
    Define({Ach("one", {Cond("play_song", 1)})}, {Prop("play_song")});
    Profile().SetAchievementUserValue(R"({"ListAchievements":[]})");
    Profile().SetAchievementPropertiesValue(
        R"({"ListProperty":[{"ID":"play_song","CurrentValue":2147483647}]})");
    AchievementManager& manager = Start();
    manager.LogAchievement("play_song", 1, false);
    EXPECT_EQ(manager.GetPropertyValue("play_song"), 2147483647);
}

}  // namespace
}  // namespace Harbix::Achievement::testing
