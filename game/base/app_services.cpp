/*
 * Supplies a default set of service callbacks: events are written to the log, and the others do
 * nothing or answer with fixed values. Get passes StandIns to ServiceHooks and returns a reference
 * to the set, so callers can replace single callbacks; Reset assigns a fresh default set through
 * it.
 */
#include "game/base/app_services.h"

#include <string>

#include "engine/core/log.h"
#include "game/base/service_hooks.h"

namespace Harbix {
namespace {

// Gives lines such as "[Tracking] LogEvent: song_start song_id=7", with parameters in the
// container's own order.
std::string Line(std::string_view eventName, const AppServices::Params& params) {
    std::string line = "[Tracking] LogEvent: " + std::string(eventName);
    for (const auto& [name, value] : params) line += " " + name + "=" + value;
    return line;
}

// No tracking, ads or phone services yet: events become log lines, the ad SDK counts as
// started with nothing loaded, and there is no network country.
AppServices StandIns() {
    AppServices s;
    s.LogEvent = [](std::string_view eventName, const AppServices::Params& params) {
        engine::Log::Info(Line(eventName, params));
    };
    // This is a copy, so replacing LogEvent later leaves this callback logging as before.
    s.LogEventAccumulated = s.LogEvent;
    s.LogSongStart = [](int songID, std::string_view songName, std::string_view songPlayType,
                        std::string_view songMode) {
        // An empty mode is logged as "normal".
        engine::Log::Info(Line(
            "song_start",
            {{"song_id", std::to_string(songID)},
             {"song_name", std::string(songName)},
             {"song_play_type", std::string(songPlayType)},
             {"song_mode", songMode.empty() ? std::string("normal") : std::string(songMode)}}));
    };
    s.SetCurrentScreen = [](std::string_view) {};
    s.InitConsent = [](bool) {};
    s.SetupConfig = [] {};
    s.IsInitSDKSuccess = [] { return true; };
    s.IsAppOpenAdsLoaded = [] { return false; };
    s.ShowAppOpenAds = [] {};
    s.SetupBannerCollapsibleEvent = [] {};
    s.ShowBanner = [] {};
    s.GetNetworkCountryISO = [] { return std::string(); };
    return s;
}

}  // namespace

AppServices& AppServices::Get() {
    return ServiceHooks<AppServices, &StandIns>();
}

void AppServices::Reset() {
    Get() = StandIns();
}

}  // namespace Harbix
