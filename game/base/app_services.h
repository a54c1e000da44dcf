#pragma once
// What the start-up, the scene manager, the content and the storage layers ask of subsystems
// that join later: the tracking manager, the ads manager and the phone's system services. Each
// entry defaults to a stand-in (a log line, or the answer of a device without the service); the
// owner replaces it when it exists, and tests replace them to observe the calls. Reset on a
// process restart.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Harbix {

struct AppServices {
    using Params = std::vector<std::pair<std::string, std::string>>;

    // TrackingManager: an event with its parameters in order ("[Tracking] LogEvent: " lines).
    std::function<void(std::string_view eventName, const Params& params)> LogEvent;
    // TrackingManager.LogEventAccumulated: the event with a running count kept across launches.
    std::function<void(std::string_view eventName, const Params& params)> LogEventAccumulated;
    // TrackingManager.LogSongStart: "song_start"; an empty mode reads as "normal".
    std::function<void(int songID, std::string_view songName, std::string_view songPlayType,
                       std::string_view songMode)>
        LogSongStart;
    // TrackingManager.SetCurrentScreen.
    std::function<void(std::string_view screenName)> SetCurrentScreen;

    // AdsManager.
    std::function<void(bool)> InitConsent;
    // AdsManager.SetupConfig with the configuration just installed (RemoteConfig::Current()).
    std::function<void()> SetupConfig;
    std::function<bool()> IsInitSDKSuccess;
    std::function<bool()> IsAppOpenAdsLoaded;
    std::function<void()> ShowAppOpenAds;
    std::function<void()> SetupBannerCollapsibleEvent;
    std::function<void()> ShowBanner;

    // AndroidJavaUti.GetNetworkCountryISO: the phone network's country code; empty without one.
    std::function<std::string()> GetNetworkCountryISO;

    static AppServices& Get();
    // Back to the stand-ins.
    static void Reset();

    // One event without parameters, and with a single "id"-style parameter.
    static void Log(std::string_view eventName) { Get().LogEvent(eventName, {}); }
    static void Log(std::string_view eventName, std::string parameter, std::string value) {
        Get().LogEvent(eventName, {{std::move(parameter), std::move(value)}});
    }
};

}  // namespace Harbix
