/*
 * Checks the parts of the profile that depend on the calendar: once-a-day prompts, days since the
 * record was made, and the counters for revenue, level starts and ads. The tests set the clock by
 * hand and then call the tracking methods again, since those decide for the current day whether a
 * counter runs. Reports are read from the fixture's recorder, and the sums behind them from the
 * profile's record.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/platform/date_time.h"
#include "game/ads/hx_ads_event.h"
#include "game/profile/hx_player_prefs_define.h"
#include "tests/game/profile/profile_test_support.h"

namespace Harbix::testing {
namespace {

// Builds a date in the profile's own text format; the hour matters little to checks that compare
// days.
std::string DateText(int year, int month, int day, int hour = 10) {
    return engine::FormatDateTime({year, month, day, hour, 0, 0});
}

TEST_F(ProfileTest, daily_checks_compare_days_of_the_year_only) {
    struct Case {
        const char* name;
        std::string stored;
        engine::DateTime now;
        bool dailyReward;
        bool rateBox;
    };
    // For readable dates the answer is true when the stored day of the year is not below today's.
    // December 31 is day 365 and January 1 is day 1, so the first reads as shown on the second,
    // while the reverse gives 1 against 365 and false. A text that is not a date also reads as
    // shown.
    const Case cases[] = {
        {"never_shown", "", {2026, 3, 10, 12}, false, false},
        {"earlier_today", DateText(2026, 3, 10, 8), {2026, 3, 10, 12}, true, true},
        {"yesterday", DateText(2026, 3, 9), {2026, 3, 10, 12}, false, false},
        {"last_year_on_this_day", DateText(2025, 3, 10), {2026, 3, 10, 12}, true, true},
        {"new_years_eve_read_on_new_years_day",
         DateText(2025, 12, 31),
         {2026, 1, 1, 9},
         true,
         true},
        {"new_years_day_read_on_new_years_eve",
         DateText(2026, 1, 1),
         {2026, 12, 31, 9},
         false,
         false},
        {"not_a_date", "next tuesday", {2026, 3, 10, 12}, true, true},
    };
    ProfileManager& profile = Launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetClock(c.now);
        engine::PlayerPrefs::SetString(HxPlayerPrefsDefine::DAILY_REWARD_SHOW, c.stored);
        engine::PlayerPrefs::SetString(HxPlayerPrefsDefine::DAILY_SHOW_RATE_US, c.stored);
        EXPECT_EQ(profile.IsTodayShowDailyRewardAuto(), c.dailyReward);
        EXPECT_EQ(profile.IsTodayShowRateBox(), c.rateBox);
    }
}

TEST_F(ProfileTest, the_rating_prompt_shows_once_a_day_while_rated_songs_outnumber_its_shows) {
    ProfileManager& profile = Launch();
    EXPECT_FALSE(profile.CanShowPopupRate());  // no scores yet
    // Only song 1 counts as rated here: song 2 has 2 stars, below the minimum of 3.
    profile.SaveSongScore({1, 900, 3});
    profile.SaveSongScore({2, 100, 2});
    EXPECT_TRUE(profile.CanShowPopupRate());

    profile.UpdateRateUsCheck();
    EXPECT_EQ(profile.UserData().CountShowRate, 1);
    EXPECT_FALSE(profile.CanShowPopupRate());  // shown today
    // The next day lifts the once-a-day limit, so the refusal below comes from the limit on shows.
    SetClock({2026, 3, 11, 12});
    EXPECT_FALSE(profile.CanShowPopupRate());  // RateMaxCountShow 1: for good

    Gildrun::RemoteConfig::Current().RateMaxCountShow = 3;
    EXPECT_FALSE(profile.CanShowPopupRate());  // one rated song, one show
    // The third star makes song 2 count, which gives two rated songs against one show.
    profile.SaveSongScore({2, 100, 3});
    EXPECT_TRUE(profile.CanShowPopupRate());
    Gildrun::RemoteConfig::Current().RateMinStar = 4;
    EXPECT_FALSE(profile.CanShowPopupRate());
    // Put back so that the last refusal can come from `SetIsRated` alone.
    Gildrun::RemoteConfig::Current().RateMinStar = 3;

    profile.SetIsRated(true);
    EXPECT_FALSE(profile.CanShowPopupRate());
}

TEST_F(ProfileTest, days_in_the_game_are_whole_days_since_the_record_was_made) {
    ProfileManager& profile = Launch();  // made 2026-03-10 12:00
    // One second short of three full days, so the count is rounded down to 2.
    SetClock({2026, 3, 13, 11, 59, 59});
    EXPECT_EQ(profile.CountDayPlayGame(), 2);
    SetClock({2026, 3, 13, 12, 0, 0});
    EXPECT_EQ(profile.CountDayPlayGame(), 3);

    UserDataModel record = profile.UserData();
    record.FirstTimePlayGame = "yesterday-ish";
    profile.SetUserData(record);
    // An unreadable start date gives 0 days and is replaced by the current time, so counting
    // begins again from there.
    EXPECT_EQ(profile.CountDayPlayGame(), 0);
    EXPECT_EQ(profile.UserData().FirstTimePlayGame, DateText(2026, 3, 13, 12));
}

TEST_F(ProfileTest, revenue_checkpoints_report_the_last_one_passed_on_reporting_days) {
    ProfileManager& profile = Launch();
    // Works out the day used by the reports, so it has to run before revenue is added and again
    // after the clock moves.
    profile.TrackingUserData();  // day 0

    profile.LTVAddRevenue(0.25);
    ASSERT_EQ(recorded.ltv.size(), 1u);
    EXPECT_EQ(recorded.ltv[0].first, 0);
    // The report names the checkpoint passed, 0.2, and not the sum of 0.25.
    EXPECT_DOUBLE_EQ(recorded.ltv[0].second, 0.2);
    profile.LTVAddRevenue(0.04);  // 0.29: the next checkpoint is 0.3
    EXPECT_EQ(recorded.ltv.size(), 1u);
    // Sums of such decimals are not exact in binary, so the comparison has to accept a total that
    // is 0.3 but for rounding.
    profile.LTVAddRevenue(0.01);
    ASSERT_EQ(recorded.ltv.size(), 2u);
    EXPECT_DOUBLE_EQ(recorded.ltv[1].second, 0.3);

    // Bad values from an ad callback do not reach the saved sum.
    profile.LTVAddRevenue(std::numeric_limits<double>::quiet_NaN());
    profile.LTVAddRevenue(-1.0);
    EXPECT_NEAR(profile.UserData().LTVCurrent, 0.30, 1e-9);

    // Day 1 is no reporting day: the sum grows, nothing is reported.
    SetClock({2026, 3, 11, 12});
    profile.TrackingUserData();
    profile.LTVAddRevenue(0.5);
    EXPECT_EQ(recorded.ltv.size(), 2u);
    EXPECT_NEAR(profile.UserData().LTVCurrent, 0.80, 1e-9);

    // Past the last checkpoint nothing is counted any more.
    SetClock({2026, 3, 13, 12});
    profile.TrackingUserData();
    // 0.80 + 0.3 is 1.10, which passes the last checkpoint and gives one report, for 1.0 on day 3.
    profile.LTVAddRevenue(0.3);
    ASSERT_EQ(recorded.ltv.size(), 3u);
    EXPECT_EQ(recorded.ltv[2].first, 3);
    EXPECT_DOUBLE_EQ(recorded.ltv[2].second, 1.0);
    // The sum stays at 1.10 and does not become 6.10, as the last checkpoint has been passed.
    profile.LTVAddRevenue(5.0);
    EXPECT_NEAR(profile.UserData().LTVCurrent, 1.10, 1e-9);
}

TEST_F(ProfileTest, first_week_level_starts_are_reported_at_each_checkpoint) {
    ProfileManager& profile = Launch();
    SetClock({2026, 3, 12, 12});
    profile.TrackingLevelFirst7Day();
    // Ten starts on day 2 give two reports, at the fifth and the tenth; those in between only
    // raise the saved count.
    for (int i = 0; i < 10; ++i) profile.OnLevelStart();
    EXPECT_EQ(recorded.events, (std::vector<std::string>{"d7_level_count_5", "d7_level_count_10"}));
    EXPECT_EQ(profile.UserData().D7_LevelStartCount, 10);

    SetClock({2026, 3, 18, 12});  // day 8: the counter is off
    // Called again so that the profile notices the new day; the count then stays at 10.
    profile.TrackingLevelFirst7Day();
    profile.OnLevelStart();
    EXPECT_EQ(profile.UserData().D7_LevelStartCount, 10);
}

TEST_F(ProfileTest, first_week_ads_are_counted_once_each_and_saved) {
    ProfileManager& profile = Launch();
    Settle();
    const auto subscribers = [] {
        return Ads::HxAdsEvent::Interstitial.OnAdShowEvent.SubscriberCount();
    };
    // The event is shared by the whole process and may already have subscribers, so the test
    // compares with the number before.
    const std::size_t before = subscribers();
    profile.TrackingAdsFirst7Day();
    // A second subscription would count each ad twice, so the repeated call must add none.
    profile.TrackingAdsFirst7Day();
    ASSERT_EQ(subscribers(), before + 1);

    // Interstitials and rewarded ads both count.
    for (int i = 0; i < 3; ++i) Ads::HxAdsEvent::Interstitial.OnAdShow(Ads::HxAdInfo{});
    // 3 interstitials and 2 rewarded ads reach the checkpoint of 5 together, which neither kind
    // would do alone.
    for (int i = 0; i < 2; ++i) Ads::HxAdsEvent::Rewarded.OnAdShow(Ads::HxAdInfo{});
    EXPECT_EQ(recorded.events, (std::vector<std::string>{"d7_ads_count_5"}));
    Settle();
    EXPECT_EQ(Saved()->D7_AdsCount, 5);
}

}  // namespace
}  // namespace Harbix::testing
