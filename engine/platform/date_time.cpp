/*
 * Converts between date text and DateTime and checks that the fields form a real calendar date.
 * Parsing goes from fixed digit positions to a range check, so the caller gets either a valid
 * value or nothing. Formatting does no check of its own.
 */
#include "engine/platform/date_time.h"

#include <cstdio>

namespace engine {
namespace {

// Reads exactly `digits` decimal digits at `pos`.
bool ReadNumber(std::string_view text, std::size_t pos, std::size_t digits, int& out) {
    // Checked before any character is read, so callers may pass a position past the end.
    if (pos + digits > text.size()) return false;
    int value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}

}  // namespace

// A month outside 1..12 has 0 days, so no day fits it. February 1900 has 28 days and February 2000
// has 29.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

bool IsValid(const DateTime& v) {
    return v.year >= 1 && v.year <= 9999 && v.month >= 1 && v.month <= 12 && v.day >= 1 &&
           v.day <= DaysInMonth(v.year, v.month) && v.hour >= 0 && v.hour <= 23 && v.minute >= 0 &&
           v.minute <= 59 && v.second >= 0 && v.second <= 59 && v.millisecond >= 0 &&
           v.millisecond <= 999;
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
    DateTime v;
    // The length check has to come before text[4] and text[7] are read.
    if (!ReadNumber(text, 0, 4, v.year) || text.size() < 10 || text[4] != '-' ||
        !ReadNumber(text, 5, 2, v.month) || text[7] != '-' || !ReadNumber(text, 8, 2, v.day)) {
        return std::nullopt;
    }
    if (text.size() > 10) {
        // Only 10 or 19 characters pass, so fractions and zone suffixes are rejected.
        if (text.size() != 19 || (text[10] != 'T' && text[10] != ' ') ||
            !ReadNumber(text, 11, 2, v.hour) || text[13] != ':' ||
            !ReadNumber(text, 14, 2, v.minute) || text[16] != ':' ||
            !ReadNumber(text, 17, 2, v.second)) {
            return std::nullopt;
        }
    }
    // Digits alone let 2026-02-30 through; this turns it away.
    if (!IsValid(v)) return std::nullopt;
    return v;
}

std::string FormatDateTime(const DateTime& v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", v.year, v.month, v.day,
                  v.hour, v.minute, v.second);
    return buffer;
}

}  // namespace engine
