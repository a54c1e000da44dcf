#pragma once
// Frame time as game code reads it. The world advances it once per frame; headless runs use a
// fixed step, so "real" time there is the sum of unscaled steps, not the machine's clock.
#include <cstdint>

namespace engine {

class Time {
  public:
    static float DeltaTime();          // scaled seconds of the current frame
    static float UnscaledDeltaTime();  // seconds of the current frame, ignoring the scale
    static double TimeSinceStart();    // scaled seconds since the world started
    static double RealTimeSinceStart();
    static float TimeScale();
    static void SetTimeScale(float scale);  // clamped to >= 0
    static std::int64_t FrameCount();

  private:
    friend class World;
    static void Reset();
    static void Advance(float unscaledSeconds);
};

}  // namespace engine
