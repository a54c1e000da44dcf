#pragma once
// Settings fixed when the app is built, placed on the first scene (its values are the scene's),
// plus the one save-file settings object every save file of the game uses. On creation, after
// the singleton set-up, it sets the frame rate, keeps the screen awake, switches debug mode off
// (unless a debug build was asked for it) and, in debug mode, loads the debug settings.
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/save_file.h"
#include "game/base/singleton_mono.h"
#include "game/content/hx_debug_data_model.h"

namespace Harbix {

class HxGameConfig : public SingletonMono<HxGameConfig> {
  public:
    static constexpr std::string_view kTypeName = "HxGameConfig";
    static constexpr std::string_view DebugDataFile = "debug_data";

    // Song used when none has been started yet.
    int FirstSongID = 0;
    // Data version of this app; a downloaded catalogue must not need a newer one.
    int APKVersionConfig = 0;
    bool IsWaitRemoteConfigLoaded = true;
    // Longest start-up wait for the remote configuration, in seconds.
    float TimeWaitLoadRemoteConfig = 5.0f;
    bool IsCheckGameConsent = false;                            // not read by the game
    std::string PathPopupGameConsent = "UI_Popup_GameConsent";  // not read by the game
    bool IsDebugMode = false;
    HxDebugDataModel DebugConfig;
    // File store base addresses, main first.
    std::vector<std::string> URLStorages;
    std::vector<int> ListLTVDay{0, 3};
    std::vector<double> ListLTVCheckpoint{0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0};
    std::vector<int> D7_LevelStartCheckPoint{5, 10, 15, 20, 25, 30};
    std::vector<int> D7_AdsCheckPoint{5, 10, 15, 20, 25, 30, 40};

    // Made on first use (any thread): the data folder, encrypted with the build's password.
    static const engine::SaveSettings& SaveSetting();

    // Debug mode needs a debug build (GILDRUN_DEBUG_BUILD) and this switch (the command line).
    static bool IsDebugBuild();
    static void SetDebugModeRequested(bool requested);

    // Target frame rate: the display's refresh rate when above 60, else 60; vsync off.
    void FixFPSIssue();
    void SetupScreen();
    void SetupDebugMode();
    void LoadCachedDebug();
    bool IsSkipAds() const { return IsDebugMode && DebugConfig.IsSkipAds; }

  protected:
    void OnAwake() override;
};

}  // namespace Harbix
