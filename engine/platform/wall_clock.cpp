/*
 * Answers what time it is from a single process-wide state: a fixed time if one is set, otherwise
 * the system clock plus an offset. Every reading goes through UtcEpochMilliseconds, and the date
 * forms are conversions of that number. SetLocal turns a local date into UTC milliseconds and
 * hands it to SetUtcEpochMilliseconds. One mutex guards the shared state and is held only while it
 * is read or changed, not during date conversion.
 */
#include "engine/platform/wall_clock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>
#include <optional>

#include "engine/core/log.h"

namespace engine {
namespace {

// A value in fixedMs means the clock stands still, and offsetMs then plays no part. Setting a time
// or returning to the system clock zeroes the offset, so an old shift can't come back later.
struct ClockState {
    std::mutex mutex;
    std::optional<std::int64_t> fixedMs;
    std::int64_t offsetMs = 0;
};

ClockState& State() {
    // Built on first use, so code running during static initialisation can already ask for the
    // time.
    static ClockState state;
    return state;
}

std::int64_t SystemMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Floor division, so times before 1970 split into seconds and milliseconds correctly.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    // C++ division rounds towards zero, hence the correction: -1500 / 1000 gives -1 with a
    // remainder, the signs differ, and the result becomes -2. The millisecond part is then -1500 +
    // 2000 = 500.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

DateTime FromTm(const std::tm& tm, int millisecond) {
    DateTime v;
    v.year = tm.tm_year + 1900;
    v.month = tm.tm_mon + 1;
    v.day = tm.tm_mday;
    v.hour = tm.tm_hour;
    v.minute = tm.tm_min;
    v.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;  // a leap second reads as :59
    v.millisecond = millisecond;
    v.dayOfWeek = tm.tm_wday;
    return v;
}

}  // namespace

std::int64_t WallClock::UtcEpochMilliseconds() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    return s.fixedMs ? *s.fixedMs : SystemMs() + s.offsetMs;
}

std::int64_t WallClock::UtcEpochSeconds() {
    return FloorDiv(UtcEpochMilliseconds(), 1000);
}

DateTime WallClock::Now() {
    return ToLocal(UtcEpochMilliseconds());
}

DateTime WallClock::UtcNow() {
    return ToUtc(UtcEpochMilliseconds());
}

bool WallClock::SetLocal(const DateTime& local) {
    if (!IsValid(local)) {
        Log::Warning("WallClock: impossible date " + FormatDateTime(local) + "; clock unchanged");
        return false;
    }
    // The mutex is not recursive and SetUtcEpochMilliseconds takes it, so it must not be held
    // here.
    SetUtcEpochMilliseconds(FromLocal(local));
    return true;
}

void WallClock::SetUtcEpochMilliseconds(std::int64_t milliseconds) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.fixedMs = milliseconds;
    s.offsetMs = 0;
}

void WallClock::Advance(double seconds) {
    if (!std::isfinite(seconds)) {
        Log::Warning("WallClock: advance by a non-finite time ignored");
        return;
    }
    // Rounds to the nearest millisecond: 0.0166 s moves the clock by 17 ms, and a step of 0.0004 s
    // moves it by nothing.
    const auto ms = static_cast<std::int64_t>(std::llround(seconds * 1000.0));
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.fixedMs) {
        *s.fixedMs += ms;
    } else {
        s.offsetMs += ms;
    }
}

void WallClock::UseSystemClock() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.fixedMs.reset();
    s.offsetMs = 0;
}

bool WallClock::IsFixed() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    return s.fixedMs.has_value();
}

DateTime WallClock::ToLocal(std::int64_t utcMilliseconds) {
    const std::time_t seconds = static_cast<std::time_t>(FloorDiv(utcMilliseconds, 1000));
    std::tm tm{};
    if (!localtime_r(&seconds, &tm)) return DateTime{};
    // Flooring keeps this remainder within 0 to 999, also for times before 1970.
    return FromTm(tm, static_cast<int>(utcMilliseconds - FloorDiv(utcMilliseconds, 1000) * 1000));
}

DateTime WallClock::ToUtc(std::int64_t utcMilliseconds) {
    const std::time_t seconds = static_cast<std::time_t>(FloorDiv(utcMilliseconds, 1000));
    std::tm tm{};
    if (!gmtime_r(&seconds, &tm)) return DateTime{};
    return FromTm(tm, static_cast<int>(utcMilliseconds - FloorDiv(utcMilliseconds, 1000) * 1000));
}

// Does not validate: mktime carries fields that are out of range, so 31 April reads as 1 May.
// SetLocal therefore checks the date first. Milliseconds are added at the end because tm has no
// field for them.
std::int64_t WallClock::FromLocal(const DateTime& local) {
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    tm.tm_isdst = -1;  // let the zone decide whether daylight saving applies
    const std::time_t seconds = std::mktime(&tm);
    return static_cast<std::int64_t>(seconds) * 1000 + local.millisecond;
}

}  // namespace engine
