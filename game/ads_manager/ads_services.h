#pragma once
// What the ads manager asks of screens that join later: the loading overlay shown while a
// rewarded video is prepared, and the localized texts of its notices. Each entry defaults to a
// stand-in (an info line; no localized text, so the built-in texts apply); the owner replaces it
// when it exists, and tests replace them to observe the calls. Reset on a process restart.
#include <functional>
#include <string>
#include <string_view>

namespace Harbix {

struct AdsServices {
    // UILoadingScreen.OnLoadingScreen: the overlay comes up.
    std::function<void(bool keepLoading, bool isAdsNotice)> OnLoadingScreen;
    // UILoadingScreen.OffLoadingScreen: the overlay goes.
    std::function<void(bool hasActionLoading, bool resultAction)> OffLoadingScreen;
    // The localized text of a term, empty when there is none.
    std::function<std::string(std::string_view term)> Localize;

    static AdsServices& Get();
    // Back to the stand-ins.
    static void Reset();
};

}  // namespace Harbix
