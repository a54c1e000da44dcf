/*
 * Checks the game's clock, which can stand still at a set local time, be moved by seconds or
 * follow the system clock, and the parser for its date texts. The expected hours depend on the
 * time zone, so the fixture sets a known one for each clock test and afterwards puts back the old
 * one and the system clock. The parser test needs no zone and runs without the fixture.
 */
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/wall_clock.h"

namespace {

using namespace engine;

class WallClockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A rule-based zone needs no tz database: UTC+1, summer time from late March.
        const char* tz = std::getenv("TZ");
        // Copied, because setenv may invalidate the pointer from getenv.
        if (tz) savedTz = tz;
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        tzset();
    }
    void TearDown() override {
        WallClock::UseSystemClock();
        if (savedTz) {
            setenv("TZ", savedTz->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    // No value means TZ was not set, which TearDown restores by unsetting it rather than by
    // writing an empty text.
    std::optional<std::string> savedTz;
};

TEST_F(WallClockTest, a_set_clock_stands_still_and_advances_across_the_calendar) {
    ASSERT_TRUE(WallClock::SetLocal(*ParseDateTime("2026-12-31T23:59:30")));
    EXPECT_TRUE(WallClock::IsFixed());
    EXPECT_EQ(FormatDateTime(WallClock::Now()), "2026-12-31T23:59:30");
    EXPECT_EQ(WallClock::Now().dayOfWeek, 4);  // a Thursday
    // Winter time is UTC+1, hence one hour less.
    EXPECT_EQ(FormatDateTime(WallClock::UtcNow()), "2026-12-31T22:59:30");
    const auto before = WallClock::UtcEpochSeconds();

    WallClock::Advance(45);
    EXPECT_EQ(FormatDateTime(WallClock::Now()), "2027-01-01T00:00:15");
    EXPECT_EQ(WallClock::UtcEpochSeconds() - before, 45);

    WallClock::Advance(-24 * 3600.0);
    EXPECT_EQ(FormatDateTime(WallClock::Now()), "2026-12-31T00:00:15");
}

TEST_F(WallClockTest, summer_time_moves_the_local_offset) {
    ASSERT_TRUE(WallClock::SetLocal(*ParseDateTime("2026-07-01T12:00:00")));
    // Summer time is UTC+2, so 12 becomes 10.
    EXPECT_EQ(WallClock::UtcNow().hour, 10);
}

TEST_F(WallClockTest, an_impossible_date_leaves_the_clock_alone) {
    ASSERT_TRUE(WallClock::SetLocal(*ParseDateTime("2026-03-01T08:00:00")));
    // 2026 is not a leap year, and the date must be refused, not rolled over into March.
    DateTime bad{2026, 2, 29, 8, 0, 0};
    EXPECT_FALSE(WallClock::SetLocal(bad));
    EXPECT_EQ(FormatDateTime(WallClock::Now()), "2026-03-01T08:00:00");
}

TEST_F(WallClockTest, advancing_the_system_clock_adds_an_offset) {
    WallClock::Advance(3600);
    EXPECT_FALSE(WallClock::IsFixed());
    const long long ahead =
        WallClock::UtcEpochSeconds() - static_cast<long long>(std::time(nullptr));
    // The two clocks are read at different moments, so 3600 gets 2 seconds of slack.
    EXPECT_GE(ahead, 3598);
    EXPECT_LE(ahead, 3602);
    WallClock::UseSystemClock();
    EXPECT_LE(std::llabs(WallClock::UtcEpochSeconds() - std::time(nullptr)), 2);
}

TEST(ParseDateTime, accepts_the_scenario_forms_and_rejects_the_rest) {
    struct Case {
        const char* text;
        const char* expected;  // null: rejected
    };
    // A date alone means midnight, and a space may replace the T. A time needs its seconds, and a
    // zone suffix is refused.
    const Case cases[] = {
        {"2026-12-24T09:00:00", "2026-12-24T09:00:00"},
        {"2026-12-24 09:00:05", "2026-12-24T09:00:05"},
        {"2028-02-29", "2028-02-29T00:00:00"},
        {"2026-02-29", nullptr},
        {"2026-13-01", nullptr},
        {"2026-12-24T24:00:00", nullptr},
        {"2026-12-24T09:00", nullptr},
        {"2026-12-24T09:00:00Z", nullptr},
        {"26-12-24", nullptr},
        {"", nullptr},
        {"2026-1a-01", nullptr},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseDateTime(c.text);
        if (c.expected) {
            ASSERT_TRUE(parsed) << c.text;
            EXPECT_EQ(FormatDateTime(*parsed), c.expected);
        } else {
            EXPECT_FALSE(parsed) << c.text;
        }
    }
}

}  // namespace
