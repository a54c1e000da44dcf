#pragma once
// The device's date and time. Normally the system clock; tests and scenarios can stop it at a
// chosen local time (it then stands still until advanced or set again) or shift it. Local times
// follow the process's time zone (TZ). Safe to read from any thread.
#include <cstdint>

#include "engine/platform/date_time.h"

namespace engine {

class WallClock {
  public:
    static DateTime Now();  // local
    static DateTime UtcNow();
    static std::int64_t UtcEpochSeconds();
    static std::int64_t UtcEpochMilliseconds();

    // False (with a warning, clock unchanged) for an impossible date.
    static bool SetLocal(const DateTime& local);
    static void SetUtcEpochMilliseconds(std::int64_t milliseconds);
    // Moves a set clock on (back, when negative); on the system clock it adds an offset.
    static void Advance(double seconds);
    // Back to the system clock, without offset.
    static void UseSystemClock();
    static bool IsFixed();

    // Conversions in the process's time zone.
    static DateTime ToLocal(std::int64_t utcMilliseconds);
    static DateTime ToUtc(std::int64_t utcMilliseconds);
    static std::int64_t FromLocal(const DateTime& local);  // milliseconds since the epoch
};

}  // namespace engine
