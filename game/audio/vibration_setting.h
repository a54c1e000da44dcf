#pragma once
// The vibration switch ("vibration_status", 1 = on, the default). GameManager owns one and
// forwards its vibration operations here.
#include <string_view>

namespace Harbix {

class VibrationSetting {
  public:
    static constexpr std::string_view VIBRATION_STATUS = "vibration_status";

    bool IsVibration() const { return m_isVibration; }
    void GetCurrentVibrationSetting();
    // Flips the switch, stores it, returns the new value.
    bool ChangeViabrtionSetting();
    // A light haptic impact when the switch is on.
    void OnTriggerVibration() const;
    // A heavy one, for a hit that stops the run, when the switch is on.
    void OnTriggerHitVibration() const;
    void ChangeVibrationRemote() {}

  private:
    bool m_isVibration = true;
};

}  // namespace Harbix
