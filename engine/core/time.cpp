/*
 * Keeps the frame clock in one process-wide state that game code reads and World drives. A new
 * World resets it, and each Tick advances it before anything else runs, so all readers within a
 * frame see the same step.
 */
#include "engine/core/time.h"

#include <algorithm>

namespace engine {
namespace {

struct TimeState {
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    double scaledTotal = 0.0;
    double realTotal = 0.0;
    float scale = 1.0f;
    std::int64_t frames = 0;
};

TimeState g_time;

}  // namespace

float Time::DeltaTime() {
    return g_time.delta;
}
float Time::UnscaledDeltaTime() {
    return g_time.unscaledDelta;
}
double Time::TimeSinceStart() {
    return g_time.scaledTotal;
}
double Time::RealTimeSinceStart() {
    return g_time.realTotal;
}
float Time::TimeScale() {
    return g_time.scale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale becomes 0, which freezes scaled time while unscaled time runs on.
    g_time.scale = std::max(0.0f, scale);
}
std::int64_t Time::FrameCount() {
    return g_time.frames;
}

void Time::Reset() {
    g_time = TimeState{};
}

void Time::Advance(float unscaledSeconds) {
    unscaledSeconds = std::max(0.0f, unscaledSeconds);
    g_time.unscaledDelta = unscaledSeconds;
    // A step of 0.02 s at scale 0.5 adds 0.01 to scaled time and 0.02 to real time.
    g_time.delta = unscaledSeconds * g_time.scale;
    g_time.scaledTotal += g_time.delta;
    g_time.realTotal += unscaledSeconds;
    ++g_time.frames;
}

}  // namespace engine
