#pragma once
// The runner's grace after a granted continue: for kSeconds of road clock from the continue,
// saws let the runner through. On the road clock, because it stands still while the run is
// paused, so an open popup or a pause does not use the grace up. The map loader publishes the
// clock; the run manager begins the grace; the saws and the runner's blinking read it.
namespace Harbix::Gildrun {

class HazardGrace {
  public:
    static constexpr float kSeconds = 2.0f;

    // The run continued with the road clock at `roadClock`.
    static void Begin(float roadClock);
    // The road clock of this frame.
    static void Publish(float roadClock);
    // Scene start: no grace (registered as a process reset on first use).
    static void Reset();

    static bool Protects() { return Remaining() > 0.0f; }
    // Road-clock seconds of grace left; 0 outside a grace.
    static float Remaining();

  private:
    static inline float s_roadClock = 0.0f;
    static inline float s_until = 0.0f;
    static inline bool s_active = false;
};

}  // namespace Harbix::Gildrun
