#pragma once
// What the popups need from the managers around them. Sound goes to SoundManager; the rest are
// hooks the game sets at start-up for managers that are not theirs to reach (GameManager's
// vibration switch, analytics, remote configuration, the platform's link opener). Until the
// vibration hooks are set, the switch is read and flipped through a VibrationSetting, with the
// same key and meaning GameManager gives it.
#include <functional>
#include <string>
#include <string_view>

namespace Harbix::Gildrun {

class UIHooks {
  public:
    struct Set {
        std::function<bool()> isVibration;
        std::function<bool()> changeVibrationSetting;  // returns the new value
        std::function<void(std::string_view eventName)> logEvent;
        std::function<std::string()> urlNewGame;
        // Hands a checked http(s) address to the system's link handler.
        std::function<void(std::string_view url)> openLink;
    };

    // Registered for reset with the process statics.
    static Set& Get();

    static void PlayButtonSound();
    static bool IsSoundOn();
    static bool ChangeSoundSetting();
    static bool IsVibration();
    static bool ChangeVibrationSetting();
    static void LogEvent(std::string_view eventName);
    static std::string URLNewGame();
    // Refuses anything but a plain http(s) address: the text comes from remote configuration.
    static bool OpenLink(std::string_view url);
    static bool IsSafeLink(std::string_view url);
};

}  // namespace Harbix::Gildrun
