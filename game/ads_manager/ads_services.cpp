/*
 * Keeps one shared set of hooks for the loading overlay and notice texts, filled at first with
 * defaults that log or return empty text. Get hands out a mutable reference, so an owner or test
 * can replace one entry and leave the others as they are.
 */
#include "game/ads_manager/ads_services.h"

#include <string>

#include "engine/core/log.h"
#include "game/base/service_hooks.h"

namespace Harbix {
namespace {

// No loading screen and no localization yet: the overlay is a log line, terms have no text.
AdsServices StandIns() {
    AdsServices s;
    s.OnLoadingScreen = [](bool keepLoading, bool isAdsNotice) {
        engine::Log::Info(std::string("[UILoadingScreen] OnLoadingScreen keepLoading=") +
                          (keepLoading ? "true" : "false") +
                          " isAdsNotice=" + (isAdsNotice ? "true" : "false"));
    };
    s.OffLoadingScreen = [](bool hasActionLoading, bool resultAction) {
        engine::Log::Info(std::string("[UILoadingScreen] OffLoadingScreen hasActionLoading=") +
                          (hasActionLoading ? "true" : "false") +
                          " resultAction=" + (resultAction ? "true" : "false"));
    };
    s.Localize = [](std::string_view) { return std::string(); };
    return s;
}

}  // namespace

AdsServices& AdsServices::Get() {
    return ServiceHooks<AdsServices, &StandIns>();
}

void AdsServices::Reset() {
    // Assigns new contents through the reference, so code that kept the result of Get sees the
    // defaults too.
    Get() = StandIns();
}

}  // namespace Harbix
