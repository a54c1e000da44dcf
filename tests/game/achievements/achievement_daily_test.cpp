/*
 * Checks when the daily achievements start over. Each manager start compares the date stored in
 * the player preferences with the clock: a later calendar date clears the daily counters and
 * records and moves the stored date to now. One test walks through several launches around
 * midnight, and the other tries single stored values from a table. A second counter, without the
 * daily tag, shows that lasting progress is left alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/player_prefs.h"
#include "engine/platform/date_time.h"
#include "game/profile/hx_player_prefs_define.h"
#include "tests/game/achievements/achievement_test_support.h"

namespace Harbix::Achievement::testing {
namespace {

constexpr std::string_view kMarker = HxPlayerPrefsDefine::DAILY_ACHIEVEMENTS;

class DailyTest : public AchievementTest {
  protected:
    // today_three is defined first, and the tests rely on that when they take front() as the daily
    // achievement.
    void DefineTables() {
        Define({Ach("today_three", {Cond("daily_play_song", 3)}, AchievementTag::Daily,
                    {{RewardType::Coin, "Coin", 30}}),
                Ach("ever_three", {Cond("play_song", 3)}, AchievementTag::Once)},
               {Prop("play_song"), Prop("daily_play_song", AchievementTag::Daily)});
    }
    // The two counters are separate and each has to be logged; a count of 3 is just enough to
    // unlock both achievements.
    static void PlaySongs(AchievementManager& manager, int count) {
        for (int i = 0; i < count; ++i) {
            manager.LogAchievement("play_song", 1, false);
            manager.LogAchievement("daily_play_song", 1, false);
        }
    }
};

TEST_F(DailyTest, the_first_start_after_midnight_resets_the_daily_achievements_once) {
    DefineTables();
    engine::WallClock::SetLocal({2026, 12, 31, 23, 50, 0});
    AchievementManager& manager = Start();
    PlaySongs(manager, 3);
    manager.ClaimAchievement(manager.GetAchievementData().front());
    Settle();

    // Only fifteen minutes pass, but the date changes, and the year with it.
    engine::WallClock::SetLocal({2027, 1, 1, 0, 5, 0});
    Relaunch();
    AchievementManager& newDay = Start();
    EXPECT_EQ(engine::PlayerPrefs::GetString(kMarker), "2027-01-01T00:05:00");
    EXPECT_EQ(newDay.GetPropertyValue("daily_play_song"), 0);
    EXPECT_EQ(newDay.GetPropertyValue("play_song"), 3);
    {
        const std::vector<AchievementDataModel> records = newDay.GetAchievementData();
        EXPECT_FALSE(Record(records, "today_three")->IsUnlocked);
        EXPECT_FALSE(Record(records, "today_three")->IsClaimed);
        EXPECT_TRUE(Record(records, "ever_three")->IsUnlocked);
    }

    // Later the same day nothing resets, and the reset itself was kept.
    engine::WallClock::SetLocal({2027, 1, 1, 18, 0, 0});
    Relaunch();
    AchievementManager& sameDay = Start();
    EXPECT_EQ(engine::PlayerPrefs::GetString(kMarker), "2027-01-01T00:05:00");
    EXPECT_EQ(sameDay.GetPropertyValue("daily_play_song"), 0);
    EXPECT_FALSE(sameDay.GetAchievementData().front().IsClaimed);
    PlaySongs(sameDay, 3);
    EXPECT_TRUE(sameDay.GetAchievementData().front().IsUnlocked);
    sameDay.ClaimAchievement(sameDay.GetAchievementData().front());
    Settle();
    EXPECT_EQ(earned.size(), 1u);

    Relaunch();
    AchievementManager& evening = Start();
    // The clock has not moved since the claim, so progress and claim must survive this launch.
    EXPECT_EQ(evening.GetPropertyValue("daily_play_song"), 3);
    EXPECT_TRUE(evening.GetAchievementData().front().IsClaimed);
}

// Dates are compared, not elapsed hours: 2026-03-09T23:59:59 is about twelve hours back and
// resets, while 2026-03-10T00:00:01 is nearly as old and does not. A stored date in the future is
// kept, and text that is no date is replaced by the current time without a reset.
TEST_F(DailyTest, the_marker_resets_only_when_the_calendar_date_has_moved_on) {
    // The clock reads 2026-03-10 12:00.
    struct Case {
        const char* stored;
        bool resets;
        const char* markerAfter;
    };
    const Case cases[] = {
        {"", false, "2026-03-10T12:00:00"},
        {"last tuesday", false, "2026-03-10T12:00:00"},
        {"2026-03-10T00:00:01", false, "2026-03-10T00:00:01"},
        {"2026-03-09T23:59:59", true, "2026-03-10T12:00:00"},
        {"2025-03-10T12:00:00", true, "2026-03-10T12:00:00"},
        {"2026-03-11T08:00:00", false, "2026-03-11T08:00:00"},
    };
    DefineTables();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Every case starts from the same saved state with both counters at 2, so a reset shows as
        // 0 in the daily one while play_song must stay at 2.
        Profile().SetAchievementUserValue(R"({"ListAchievements":[]})");
        Profile().SetAchievementPropertiesValue(
            R"({"ListProperty":[{"ID":"play_song","CurrentValue":2},)"
            R"({"ID":"daily_play_song","CurrentValue":2}]})");
        engine::PlayerPrefs::SetString(kMarker, c.stored);
        AchievementManager& manager = Start();
        EXPECT_EQ(manager.GetPropertyValue("daily_play_song"), c.resets ? 0 : 2);
        EXPECT_EQ(manager.GetPropertyValue("play_song"), 2);
        EXPECT_EQ(engine::PlayerPrefs::GetString(kMarker), c.markerAfter);
    }
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "\"last tuesday\" is not a date"));
}

}  // namespace
}  // namespace Harbix::Achievement::testing
