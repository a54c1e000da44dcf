#include "game/scenes/between_runs.h"

#include <string>

#include "engine/core/world.h"
#include "game/ads_manager/ads_services.h"
#include "game/base/app_services.h"
#include "game/device/android_java_uti.h"
#include "game/device/app_review_manager.h"
#include "game/device/hx_deeplink_manager.h"
#include "game/profile/profile_services.h"
#include "game/ui/script_localization.h"
#include "game/ui/ui_loading_screen.h"

namespace Harbix::Gildrun {

void ConnectUiServices() {
    AdsServices& ads = AdsServices::Get();
    ads.OnLoadingScreen = [](bool keepLoading, bool isAdsNotice) {
        UILoadingScreen::Instance().OnLoadingScreen(keepLoading, isAdsNotice);
    };
    ads.OffLoadingScreen = [](bool hasActionLoading, bool resultAction) {
        UILoadingScreen::Instance().OffLoadingScreen(hasActionLoading, resultAction);
    };
    // Empty for a term without a text: the ads manager keeps its built-in one.
    ads.Localize = [](std::string_view term) { return ScriptLocalization::Get(term); };

    ProfileServices& profile = ProfileServices::Get();
    // The rating popup shows what it gets, so a term without a text shows as itself.
    profile.Localize = [](std::string_view term) {
        std::string text = ScriptLocalization::Get(term);
        return text.empty() ? std::string(term) : text;
    };
    profile.RequestReview = [] { AppReviewManager::Instance().StartRequestReview(); };

    AppServices::Get().GetNetworkCountryISO = [] {
        return AndroidJavaUti::GetNetworkCountryISO().value_or(std::string());
    };

    // Made now so that the start link is handled at start-up and later links are heard.
    if (engine::World::CurrentOrNull()) HxDeeplinkManager::Instance();
}

}  // namespace Harbix::Gildrun
