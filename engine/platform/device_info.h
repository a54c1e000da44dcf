#pragma once
// What the device says about itself. The desktop platform fills it from the window and the
// system; headless runs keep the defaults (a 540 x 960 phone at 160 dpi and 60 Hz, in English)
// unless a test or scenario sets other values. Safe to read from any thread.
#include <string>

namespace engine {

class DeviceInfo {
  public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
    static constexpr float kDefaultDpi = 160.0f;
    static constexpr int kDefaultRefreshRate = 60;

    static int ScreenWidth();  // pixels
    static int ScreenHeight();
    static float Dpi();
    static int RefreshRate();  // Hz
    // The language by its English name as the game's tables spell it ("English", "Greek",
    // "ChineseSimplified"), and its ISO 639-1 code ("en").
    static std::string SystemLanguage();
    static std::string SystemLanguageCode();

    // Values that make no sense (a zero-sized screen, no density) are refused with a warning.
    static void SetScreenSize(int width, int height);
    static void SetDpi(float dpi);
    static void SetRefreshRate(int hz);
    static void SetSystemLanguage(std::string name, std::string isoCode);

    static void ResetToDefaults();
};

}  // namespace engine
