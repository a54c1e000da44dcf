#pragma once
// What the ads manager asks of the one object that talks to the ad SDKs. The base answers
// "nothing loaded" and does nothing; MAXAdsController is the implementation. A component on
// the ads manager's object. Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace Harbix {
class HxAdsSettings;
}

namespace Harbix::Ads {

class HxAdFormat;

class AdsController : public engine::Component {
  public:
    using Action = std::function<void()>;

    static constexpr std::string_view DEBUG_TAG = "[HxAds] ";
    static constexpr std::string_view SKIP = "skip";
    static constexpr float TIME_RELOAD_ADS = 10.0f;  // not used by the current controller

    std::string_view TypeName() const override { return "AdsController"; }

    virtual void InitializeConsent(Action /*onConsentCompleted*/, Action /*onConsentShowing*/,
                                   bool /*skipConsent*/) {}
    virtual void RequestConsentInformation(Action /*showingForm*/, Action /*requestCompleted*/) {}
    // `adsSettings` may be null (no settings asset packed): no unit is then known.
    virtual void SetupSetting(const HxAdsSettings* /*adsSettings*/, int /*bannerPos*/,
                              bool /*appOpenEnable*/, bool /*loadInterstitialBackup*/) {}
    virtual void UpdateSetting(int /*bannerPos*/, bool /*appOpenEnable*/) {}
    virtual void HandleAdPaidEvent() {}
    virtual bool IsInterstitialAdsLoaded() { return m_isInterstitialLoaded; }
    virtual void ShowInterstitialAds() {}
    virtual void RequestInterstitialAds() {}
    virtual void UpdateInterstitialConfig(bool /*isLoadBackupID*/) {}
    virtual bool IsRewardedVideoLoaded() { return m_isRewardedLoaded; }
    // Exactly one of the two runs once the ad has ended (either may be empty).
    virtual void ShowRewardedVideo(Action /*showSuccess*/, Action /*showFailed*/) {}
    virtual void ChangeAdsSegment(std::string /*newABSegment*/) {}
    virtual void UpdateAppOpenSetting(bool /*enable*/) {}
    virtual void UpdateBannerOption(int /*bannerPos*/) {}
    virtual void LoadBanner() {}
    virtual bool IsBannerLoaded() { return m_isBannerLoaded; }
    virtual void ShowBanner() {}
    virtual void HideBanner() {}
    virtual int GetBannerHeight() { return 0; }
    // Loaded and asked to show, so on screen; BannerShown and BannerHidden tell each change.
    virtual bool IsBannerShowing() { return false; }
    virtual void ShowAppOpen() {}
    virtual bool IsAppOpenAdsAvailable() { return false; }
    virtual bool IsMRECLoaded() { return m_isMRECLoaded; }
    virtual void ShowMRec() {}
    virtual void HideMRec() {}
    virtual int GetMRECHeight() { return 0; }
    virtual void LoadBannerCollapsible() {}
    virtual bool IsBannerCollapsibleLoaded() { return false; }
    virtual bool IsBannerCollapsibleShowing() { return false; }
    virtual void ShowBannerCollapsible() {}
    virtual void HideBannerCollapsible() {}
    virtual void DestroyBannerCollapsible() {}

    // No value: the SDK's initialisation has not started or failed; false: started; true: done.
    static std::optional<bool> InitState() { return m_isInit; }

  protected:
    static inline std::optional<bool> m_isInit;

    bool m_isWaitingConsentCheck = false;
    std::string m_appId;
    std::string m_interstitialAdsID;
    std::string m_rewardVideoID;
    std::string m_bannerID;
    std::string m_MRECsID;
    std::string m_nativeID;
    bool m_isAppOpenEnable = false;
    std::string m_appOpenID;
    std::string m_bannerCollapsibleID;
    int m_targetBannerPos = 0;  // 0 none, 1 bottom, other top
    int m_bannerType = 0;
    int m_bannerHeight = 0;  // screen pixels
    int m_MRECHeight = 0;
    bool m_isSetupConfig = false;
    bool m_isInitCompleted = false;
    bool m_hasUserConsent = false;
    bool m_allowLoadInterstitialBackup = false;
    bool m_isInterstitialLoaded = false;
    bool m_isRewardedLoaded = false;
    bool m_isBannerLoaded = false;
    bool m_isAppOpenLoaded = false;
    bool m_isMRECLoaded = false;
    HxAdFormat* m_appOpenAd = nullptr;          // a component of this object
    HxAdFormat* m_bannerCollapsible = nullptr;  // a component of this object
};

}  // namespace Harbix::Ads
