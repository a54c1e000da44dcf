/*
 * Forwards the game's ad calls to the ads manager, which is looked up again on each call and not
 * kept. Without a world the calls that return nothing do nothing, the queries answer false, and a
 * rewarded request reports failure, so callers need no check of their own.
 */
#include "game/ads_manager/manager_ads.h"

#include <utility>

#include "engine/core/world.h"
#include "game/ads_manager/ads_manager.h"
#include "game/content/remote_config.h"

namespace Harbix::Gildrun {
namespace {

AdsManager* Manager() {
    if (!engine::World::CurrentOrNull()) return nullptr;
    return &AdsManager::Instance();
}

}  // namespace

void ManagerAds::InitConsent(bool skipConsent) {
    if (AdsManager* ads = Manager()) ads->InitConsent(skipConsent);
}

void ManagerAds::SetupConfig() {
    if (AdsManager* ads = Manager()) ads->SetupConfig(&RemoteConfig::Current());
}

bool ManagerAds::IsInitSDKSuccess() {
    AdsManager* ads = Manager();
    return ads && ads->IsInitSDKSuccess();
}

bool ManagerAds::IsAppOpenAdsLoaded() {
    AdsManager* ads = Manager();
    return ads && ads->IsAppOpenAdsLoaded();
}

void ManagerAds::ShowAppOpenAds() {
    if (AdsManager* ads = Manager()) ads->ShowAppOpenAds();
}

void ManagerAds::SetupBannerCollapsibleEvent() {
    if (AdsManager* ads = Manager()) ads->SetupBannerCollapsibleEvent();
}

void ManagerAds::ShowBanner() {
    if (AdsManager* ads = Manager()) ads->ShowBanner();
}

void ManagerAds::HideBanner() {
    if (AdsManager* ads = Manager()) ads->HideBanner();
}

void ManagerAds::ShowInterstitialAds() {
    if (AdsManager* ads = Manager()) ads->ShowInterstitialAds(false);
}

void ManagerAds::ViewRewardedVideo(std::function<void()> onSuccess,
                                   std::function<void()> onFailure) {
    if (AdsManager* ads = Manager()) {
        ads->ViewRewardedVideo(std::move(onSuccess), std::move(onFailure), {}, true);
    } else if (onFailure) {
        // Runs before ViewRewardedVideo returns, so the caller's state must be ready for the
        // failure when it makes the request. The test above is needed because calling an empty
        // std::function throws.
        onFailure();
    }
}

}  // namespace Harbix::Gildrun
