#pragma once
// The ads controller of the mediation SDK: interstitials (a main unit and an optional backup),
// rewarded videos, the banner and the medium rectangle through the mediation SDK; it also starts
// the second ad network and owns the app-open ad (mediation or second network, whichever the
// settings name) and the collapsible banner, both components of its own object. Every unit is
// loaded once the SDK and the settings are both ready, and kept loaded with a back-off retry
// (2, 4, 8 ... 64 s). Every SDK callback becomes a record on the ad event hub (HxAdsEvent).
//
//   auto* controller = object.AddComponent<MAXAdsController>();
//   controller->InitializeConsent(onCompleted, onShowing, false);  // SDK starts 0.5 s later
//   controller->SetupSetting(HxAdsSettings::Instance(), bannerPos, appOpenEnable, backup);
//   if (controller->IsRewardedVideoLoaded()) controller->ShowRewardedVideo(onDone, onFailed);
//
// Main thread only. SDK callbacks arrive on SDK threads and are moved to the main thread
// (MainThreadDispatcher, in the order delivered) before they touch anything; none reaches a
// destroyed controller.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/ads/ads_controller.h"
#include "game/ads/hx_ad_error.h"
#include "game/ads/hx_ad_impression_data.h"
#include "game/ads/hx_ad_info.h"
#include "game/base/main_thread_dispatcher.h"
#include "services/ads/ad_mediation_sdk.h"
#include "services/ads/ad_network_sdk.h"
#include "services/ads/consent_sdk.h"

namespace Harbix::Ads {

// An SDK callback that runs `handler` of `owner` on the main thread with copies of the
// arguments, or nothing if the owner has gone by then.
template <class Owner, class... Args>
auto HopToMainThread(Owner* owner, void (Owner::*handler)(Args...)) {
    engine::Handle<Owner> self(owner);
    return [self, handler](Args... args) {
        MainThreadDispatcher::Enqueue([self, handler, ... copies = std::decay_t<Args>(args)] {
            if (Owner* target = self.Get()) (target->*handler)(copies...);
        });
    };
}

}  // namespace Harbix::Ads

namespace Harbix {

class MAXAdsController : public Ads::AdsController {
  public:
    static constexpr std::string_view LOG_TAG = "[Ads] MAXController";
    static constexpr std::string_view ADS_PLATFORM = "AppLovin";
    static constexpr std::string_view REVENUE_CURRENCY = "USD";
    // Seconds (game time) between the consent step and the SDK start.
    static constexpr float DELAY_INITIALIZE_SECONDS = 0.5f;
    // Seconds (game time) before the backup interstitial is requested.
    static constexpr float BACKUP_REQUEST_DELAY_SECONDS = 1.0f;
    // Seconds (game time) a closed interstitial or rewarded ad still counts as on screen.
    static constexpr float SHOWING_ADS_RESET_SECONDS = 0.2f;
    // Seconds (real time) a closed rewarded ad waits for a late reward notice.
    static constexpr float REWARD_OUTCOME_WAIT_SECONDS = 0.1f;

    std::string_view TypeName() const override { return "MAXAdsController"; }

    void InitializeConsent(Action onConsentCompleted, Action onConsentShowing,
                           bool skipConsent) override;
    void SetupSetting(const HxAdsSettings* adsSettings, int bannerPos, bool appOpenEnable,
                      bool loadInterstitialBackup) override;
    void UpdateSetting(int bannerPos, bool appOpenEnable) override;

    bool IsInterstitialAdsLoaded() override;
    void ShowInterstitialAds() override;
    void RequestInterstitialAds() override;
    void UpdateInterstitialConfig(bool isLoadBackupID) override;

    bool IsRewardedVideoLoaded() override { return m_isRewardedLoaded; }
    // Exactly one of the two runs for every call. A call while an earlier show has not yet
    // reported its outcome is answered with showFailed at once.
    void ShowRewardedVideo(Action showSuccess, Action showFailed) override;

    void UpdateBannerOption(int bannerPos) override;
    void LoadBanner() override;
    bool IsBannerLoaded() override { return m_isBannerLoaded; }
    void ShowBanner() override;
    void HideBanner() override;
    int GetBannerHeight() override { return m_bannerHeight; }
    bool IsBannerShowing() override { return m_isBannerOnScreen; }

    void ShowAppOpen() override;
    bool IsAppOpenAdsAvailable() override;

    void ShowMRec() override;
    void HideMRec() override;
    int GetMRECHeight() override { return m_MRECHeight; }

    void LoadBannerCollapsible() override;
    bool IsBannerCollapsibleLoaded() override;
    bool IsBannerCollapsibleShowing() override;
    void ShowBannerCollapsible() override;
    void HideBannerCollapsible() override;
    void DestroyBannerCollapsible() override;

    // The consent SDK's answer to whether ads may be requested.
    bool CanRequestAds() const;
    // The consent-form start-up: the form when one is needed, then the SDK. Not used by
    // InitializeConsent, which starts the SDK after a short delay without a form.
    void InitializeGoogleMobileAdsConsent();

    // The app-open ad and the collapsible banner (components of this object), once set up.
    Ads::HxAdFormat* AppOpenAd() const { return m_appOpenAd; }
    Ads::HxAdFormat* BannerCollapsible() const { return m_bannerCollapsible; }

    // What the mediation callbacks carry, as the hub's records.
    static Ads::HxAdInfo GetAdInfo(const std::string& unit, const services::MediationAdInfo& info);
    static Ads::HxAdImpressionData GetAdImpression(const std::string& unit,
                                                   const services::MediationAdInfo& info);
    static Ads::HxAdError GetAdError(const std::string& unit,
                                     const services::MediationError& error);
    // Seconds before the next load after `retryCount` failures in a row: 2, 4 ... 64, then 64.
    static float GetRetryTime(int retryCount);

    // Runs the second network's main-thread work once a frame.
    void Update() override;

  protected:
    // SDK callbacks, on the main thread.
    void OnInterstitialLoaded(const std::string& unit, const services::MediationAdInfo& info);
    void OnInterstitialLoadFailed(const std::string& unit, const services::MediationError& error);
    void OnRewardedReceived(const std::string& unit, const services::MediationReward& reward,
                            const services::MediationAdInfo& info);
    void OnRewardedHidden(const std::string& unit, const services::MediationAdInfo& info);

  private:
    // Start-up.
    void SetupSDK();
    void DetectAppOpenAds();
    engine::Routine IEDelayInitializeMAX();
    void InitializeMAX();
    void HandleInitSDKSuccess(const services::SdkConfiguration& configuration);
    void AdmobInit();
    void OnAdmobInitialized(const services::NetworkInitStatus& status);
    void CheckRequestAds();
    void CheckRequestAdsAdmob();
    void PreloadAllAds();
    void InvokeConsentCompleted();
    void OnConsentInfoUpdated(std::optional<services::ConsentFormError> error);
    void OnConsentFormLoaded(std::optional<services::ConsentFormError> error);
    void OnConsentFormDismissed(std::optional<services::ConsentFormError> error);

    // Interstitial.
    void SetupInterstitial();
    void RequestInterstitialBackup();
    engine::Routine IERequestInterstitial(float delay);
    engine::Routine IERequestInterstitialBackup(float delay);
    void OnInterstitialDisplayed(const std::string& unit, const services::MediationAdInfo& info);
    void OnInterstitialDisplayFailed(const std::string& unit, const services::MediationError& error,
                                     const services::MediationAdInfo& info);
    void OnInterstitialHidden(const std::string& unit, const services::MediationAdInfo& info);
    void OnInterstitialRevenuePaid(const std::string& unit, const services::MediationAdInfo& info);

    // Rewarded.
    void SetupRewarded();
    void LoadRewardedAd();
    engine::Routine IELoadRewarded(float delay);
    void OnRewardedLoaded(const std::string& unit, const services::MediationAdInfo& info);
    void OnRewardedLoadFailed(const std::string& unit, const services::MediationError& error);
    void OnRewardedDisplayed(const std::string& unit, const services::MediationAdInfo& info);
    void OnRewardedDisplayFailed(const std::string& unit, const services::MediationError& error,
                                 const services::MediationAdInfo& info);
    void OnRewardedRevenuePaid(const std::string& unit, const services::MediationAdInfo& info);
    engine::Routine HandleRewardedAd(std::uint64_t show);
    void DeliverRewardedOutcome(bool success);

    // Banner and rectangle.
    void SetupBanner();
    engine::Routine IELoadBanner(float delay);
    void DestroyBanner();
    void OnBannerLoaded(const std::string& unit, const services::MediationAdInfo& info);
    void OnBannerLoadFailed(const std::string& unit, const services::MediationError& error);
    void OnBannerClicked(const std::string& unit, const services::MediationAdInfo& info);
    void OnBannerRevenuePaid(const std::string& unit, const services::MediationAdInfo& info);
    // After every change of the banner's state: posts BannerShown or BannerHidden when it came
    // on screen or went off it.
    void NoteBannerOnScreen();
    void SetupMREC();
    void LoadMREC();
    engine::Routine IELoadMREC(float delay);
    void OnMRECLoaded(const std::string& unit, const services::MediationAdInfo& info);
    void OnMRECLoadFailed(const std::string& unit, const services::MediationError& error);
    void OnMRECRevenuePaid(const std::string& unit, const services::MediationAdInfo& info);

    // A closed full-screen ad stops counting as on screen a little later.
    engine::Routine IEResetShowingAds();

    bool m_isAppOpenMAX = false;
    bool m_isAdmobInitSuccess = false;

    bool m_isLoadingInterstitial = false;
    int m_countRetryInterstitial = 0;
    std::optional<services::MediationAdInfo> m_interstitialInfor;
    bool m_isLoadingInterstitialBackup = false;
    int m_countRetryInterstitialBackup = 0;
    std::optional<services::MediationAdInfo> m_interstitialBackupInfor;

    Action m_showRewardVideoSuccess;
    Action m_showRewardVideoFailed;
    bool m_isLoadingRewarded = false;
    int m_countRetryRewarded = 0;
    bool m_isCompletedCloseRewardVideo = false;
    bool m_isCompletedReward = false;

    int m_currentBannerPos = -1;  // -1: no banner created
    bool m_allowBannerShow = false;
    bool m_isBannerOnScreen = false;
    bool m_isBannerFailedLoad = false;
    int m_countRetryBanner = 0;
    int m_countRetryMREC = 0;

    Action m_consentFormShowing;
    Action m_requestConsentCompleted;

    std::string m_interstitialBackupID;
    // The rewarded show whose outcome is owed (0: none) and the serial of the last one, so a
    // step or notice of an earlier show never decides a later one.
    std::uint64_t m_pendingRewardedShow = 0;
    std::uint64_t m_lastRewardedShow = 0;
    bool m_isRewardedDisplayed = false;  // the pending show has been displayed
    bool m_isRewardedSetUp = false;
    bool m_hasPreloaded = false;
    bool m_hasPreloadedAdmob = false;
};

}  // namespace Harbix
