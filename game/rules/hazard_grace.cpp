#include "game/rules/hazard_grace.h"

#include "engine/core/process_statics.h"

namespace Harbix::Gildrun {

void HazardGrace::Reset() {
    static const bool registered = [] {
        engine::RegisterStaticReset(&HazardGrace::Reset);
        return true;
    }();
    (void)registered;
    s_roadClock = 0.0f;
    s_until = 0.0f;
    s_active = false;
}

void HazardGrace::Begin(float roadClock) {
    Reset();
    s_roadClock = roadClock;
    s_until = roadClock + kSeconds;
    s_active = true;
}

void HazardGrace::Publish(float roadClock) {
    s_roadClock = roadClock;
    // Once over it stays over, even if the clock is moved back by a later continue's rewind.
    if (s_active && !(s_roadClock < s_until)) s_active = false;
}

float HazardGrace::Remaining() {
    if (!s_active) return 0.0f;
    const float left = s_until - s_roadClock;
    return left > 0.0f ? left : 0.0f;
}

}  // namespace Harbix::Gildrun
