#pragma once
// A calendar date and time of day, as the wall clock hands it out (local or UTC).
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int dayOfWeek = 4;  // 0 = Sunday; filled in by the clock, ignored when setting it

    friend bool operator==(const DateTime& a, const DateTime& b) {
        return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
               a.minute == b.minute && a.second == b.second && a.millisecond == b.millisecond;
    }
};

int DaysInMonth(int year, int month);
// True when every field is in range (the day for its month; seconds up to 59).
bool IsValid(const DateTime& value);

// "2026-12-24T09:00:00", "2026-12-24 09:00:00" or "2026-12-24" (midnight). Nullopt for any other
// shape or an impossible date.
std::optional<DateTime> ParseDateTime(std::string_view text);
// "2026-12-24T09:00:00".
std::string FormatDateTime(const DateTime& value);

}  // namespace engine
