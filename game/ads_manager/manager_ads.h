#pragma once
// The ads port over the ads manager. Until the game's world exists, or after it has gone, there
// is no manager to ask: nothing is shown, the SDK counts as not started, and a rewarded request
// ends without a reward.
#include "game/ports/ads.h"

namespace Harbix::Gildrun {

class ManagerAds : public IAds {
  public:
    using IAds::ViewRewardedVideo;
    void InitConsent(bool skipConsent) override;
    void SetupConfig() override;
    bool IsInitSDKSuccess() override;
    bool IsAppOpenAdsLoaded() override;
    void ShowAppOpenAds() override;
    void SetupBannerCollapsibleEvent() override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitialAds() override;
    void ViewRewardedVideo(std::function<void()> onSuccess,
                           std::function<void()> onFailure) override;
};

}  // namespace Harbix::Gildrun
