// The ad hooks of every subsystem, pointed at the ads manager and the ad event hub. Until the
// game's world exists (or after it has gone) the stand-ins keep answering, so nothing creates
// a manager in a world that is being torn down.
#include <functional>
#include <utility>

#include "engine/core/world.h"
#include "game/ads/hx_ads_event.h"
#include "game/ads_manager/ads_manager.h"
#include "game/base/app_services.h"
#include "game/content/remote_config.h"
#include "game/profile/profile_services.h"
#include "game/profile/progression_services.h"
#include "game/run/run_services.h"
#include "game/scenes/game_services.h"

namespace Harbix::Gildrun {
namespace {

AdsManager* Manager() {
    if (!engine::World::CurrentOrNull()) return nullptr;
    return &AdsManager::Instance();
}

}  // namespace

void ConnectAds() {
    AppServices& app = AppServices::Get();
    app.InitConsent = [](bool skipConsent) {
        if (AdsManager* ads = Manager()) ads->InitConsent(skipConsent);
    };
    app.SetupConfig = [] {
        if (AdsManager* ads = Manager()) ads->SetupConfig(&RemoteConfig::Current());
    };
    app.IsInitSDKSuccess = [] {
        AdsManager* ads = Manager();
        return ads && ads->IsInitSDKSuccess();
    };
    app.IsAppOpenAdsLoaded = [] {
        AdsManager* ads = Manager();
        return ads && ads->IsAppOpenAdsLoaded();
    };
    app.ShowAppOpenAds = [] {
        if (AdsManager* ads = Manager()) ads->ShowAppOpenAds();
    };
    app.SetupBannerCollapsibleEvent = [] {
        if (AdsManager* ads = Manager()) ads->SetupBannerCollapsibleEvent();
    };
    app.ShowBanner = [] {
        if (AdsManager* ads = Manager()) ads->ShowBanner();
    };

    RunServices& run = RunServices::Get();
    run.ShowBanner = app.ShowBanner;
    run.HideBanner = [] {
        if (AdsManager* ads = Manager()) ads->HideBanner();
    };
    run.ShowInterstitialAds = [] {
        if (AdsManager* ads = Manager()) ads->ShowInterstitialAds(false);
    };

    // Without a world there is no one to pay: the request ends without a reward.
    ProgressionServices& progression = ProgressionServices::Get();
    progression.ViewRewardedVideoOrFail = [](std::function<void()> onSuccess,
                                             std::function<void()> onFailure) {
        if (AdsManager* ads = Manager()) {
            ads->ViewRewardedVideo(std::move(onSuccess), std::move(onFailure), {}, true);
        } else if (onFailure) {
            onFailure();
        }
    };
    progression.ViewRewardedVideo = [](std::function<void()> onSuccess) {
        if (AdsManager* ads = Manager()) ads->ViewRewardedVideo(std::move(onSuccess), {}, {}, true);
    };

    ProfileServices::Get().SubscribeAdsShow = [](std::function<void(const Ads::HxAdInfo&)> onShow) {
        Ads::HxAdsEvent::Interstitial.OnAdShowEvent.Subscribe(onShow);
        Ads::HxAdsEvent::Rewarded.OnAdShowEvent.Subscribe(std::move(onShow));
    };
}

}  // namespace Harbix::Gildrun
