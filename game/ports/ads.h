#pragma once
// The ad layer as the rest of the game uses it: consent, start-up, banners, interstitials,
// app-open ads and rewarded videos.
#include <functional>

namespace Harbix::Gildrun {

class IAds {
  public:
    virtual ~IAds() = default;

    virtual void InitConsent(bool skipConsent) = 0;
    // Applies the remote configuration just installed.
    virtual void SetupConfig() = 0;
    virtual bool IsInitSDKSuccess() = 0;
    virtual bool IsAppOpenAdsLoaded() = 0;
    virtual void ShowAppOpenAds() = 0;
    virtual void SetupBannerCollapsibleEvent() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void ShowInterstitialAds() = 0;
    // Exactly one of the two runs, once, on the main thread: `onSuccess` when the reward is
    // earned, `onFailure` (may be empty) when it is not (closed early, no fill, offline).
    virtual void ViewRewardedVideo(std::function<void()> onSuccess,
                                   std::function<void()> onFailure) = 0;

    void ViewRewardedVideo(std::function<void()> onSuccess) {
        ViewRewardedVideo(std::move(onSuccess), {});
    }
};

}  // namespace Harbix::Gildrun
