#pragma once
// The haptics library's impact presets. No device here vibrates: each impact is counted and
// logged, so tests and scenario reports can see that one happened.
namespace engine {

enum class HapticImpact { Light, Medium, Heavy };

class Haptics {
  public:
    static void Impact(HapticImpact impact);
    static void LightImpact() { Impact(HapticImpact::Light); }
    // The preset's pulse length as the phones' predefined effects play it.
    static int DurationMs(HapticImpact impact);

    static int Count(HapticImpact impact);
    static int TotalCount();
    static void ResetCounts();
};

}  // namespace engine
