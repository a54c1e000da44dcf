#pragma once
// What the popups need from the managers around them, in one place: sound goes to SoundManager,
// the vibration switch is read and flipped through a VibrationSetting (the key and meaning
// GameManager gives it), events go to analytics, links to the device.
#include <string>
#include <string_view>

namespace Harbix::Gildrun {

class UIHooks {
  public:
    static void PlayButtonSound();
    static bool IsSoundOn();
    static bool ChangeSoundSetting();
    static bool IsVibration();
    static bool ChangeVibrationSetting();  // returns the new value
    static void LogEvent(std::string_view eventName);
    static std::string URLNewGame();
    // Refuses anything but a plain http(s) address: the text comes from remote configuration.
    static bool OpenLink(std::string_view url);
    static bool IsSafeLink(std::string_view url);
};

}  // namespace Harbix::Gildrun
