// Start-up, consent, the records and the pass-throughs to the app-open ad and the collapsible
// banner. The per-format handling is in max_ads_controller_formats.cpp.
#include "game/ads/max_ads_controller.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/process_statics.h"
#include "game/ads/ad_sdks.h"
#include "game/ads/admob_app_open_ads.h"
#include "game/ads/admob_banner_collapsible.h"
#include "game/ads/hx_ad_format.h"
#include "game/ads/hx_ads_event.h"
#include "game/ads/hx_ads_settings.h"
#include "game/ads/max_app_open_ads.h"

namespace Harbix {

namespace {

void LogInfo(const std::string& text) {
    engine::Log::Info(std::string(MAXAdsController::LOG_TAG) + ": " + text);
}
void LogWarning(const std::string& text) {
    engine::Log::Warning(std::string(MAXAdsController::LOG_TAG) + ": " + text);
}

}  // namespace

// ---- start-up ----

void MAXAdsController::InitializeConsent(Action onConsentCompleted, Action onConsentShowing,
                                         bool /*skipConsent*/) {
    // The format components are made first, so they exist by the time the completion callback
    // runs.
    SetupSDK();
    m_requestConsentCompleted = std::move(onConsentCompleted);
    m_consentFormShowing = std::move(onConsentShowing);
    if (!StartCoroutine(IEDelayInitializeMAX())) {
        LogWarning("controller inactive; the ad SDK is not started");
    }
}

void MAXAdsController::SetupSDK() {
    // The formats are made once per controller, however often the consent step runs.
    if (m_appOpenAd) return;
    DetectAppOpenAds();
    m_bannerCollapsible = gameObject().AddComponent<Ads::AdmobBannerCollapsible>();
}

// Picks the source of the app-open ad: a non-empty mediation unit wins, otherwise the second
// network is used, also when there are no settings. m_isAppOpenMAX then decides which SDK's
// readiness initialises the component: PreloadAllAds for mediation, CheckRequestAdsAdmob for the
// second network.
void MAXAdsController::DetectAppOpenAds() {
    const HxAdsSettings* settings = HxAdsSettings::Instance();
    const std::string maxAppOpenID = settings ? settings->MAX_AppOpenID : std::string();
    if (maxAppOpenID.empty()) {
        m_isAppOpenMAX = false;
        m_appOpenID = settings ? settings->AndroidAppOpenID : std::string();
        m_appOpenAd = gameObject().AddComponent<Ads::AdmobAppOpenAds>();
    } else {
        m_isAppOpenMAX = true;
        m_appOpenID = maxAppOpenID;
        m_appOpenAd = gameObject().AddComponent<Ads::MAXAppOpenAds>();
    }
}

engine::Routine MAXAdsController::IEDelayInitializeMAX() {
    co_await engine::WaitForSeconds(DELAY_INITIALIZE_SECONDS);
    // The owner is told before the SDK starts. It may call SetupSetting from here: loading still
    // waits in CheckRequestAds until the SDK is ready.
    InvokeConsentCompleted();
    InitializeMAX();
}

void MAXAdsController::InvokeConsentCompleted() {
    if (m_requestConsentCompleted) m_requestConsentCompleted();
}

void MAXAdsController::InitializeMAX() {
    // m_isInit has three states: empty is not started, false is starting, true is ready. Any value
    // means a start was already made, so a repeated call does nothing.
    if (m_isInit.has_value()) return;
    // The SDK state belongs to the process: a relaunch starts the SDK again.
    static const bool resetRegistered = [] {
        engine::RegisterStaticReset([] { m_isInit.reset(); });
        return true;
    }();
    (void)resetRegistered;
    // Set before Initialize, so a second call made while the SDK is still starting returns above.
    m_isInit = false;
    services::AdMediationSdk& sdk = Ads::AdSdks::Mediation();
    // Consent and key are handed over before Initialize, so the SDK has both when it starts.
    sdk.SetHasUserConsent(CanRequestAds());
    const HxAdsSettings* settings = HxAdsSettings::Instance();
    sdk.SetSdkKey(settings ? settings->ApplovinSDKKey : std::string());
    LogInfo("starting the ad SDK");
    sdk.Initialize(Ads::HopToMainThread(this, &MAXAdsController::HandleInitSDKSuccess));
}

void MAXAdsController::HandleInitSDKSuccess(const services::SdkConfiguration& configuration) {
    if (!configuration.isSuccessfullyInitialized) {
        // Nothing retries: every ad operation stays inert for this launch.
        m_isInit.reset();
        LogWarning("the ad SDK did not initialise; no ads this launch");
        return;
    }
    m_isInit = true;
    m_isInitCompleted = true;
    LogInfo("the ad SDK is ready");
    // Subscribers run inside this call, with m_isInit already true. If one calls SetupSetting,
    // preloading happens right there and the CheckRequestAds below finds m_hasPreloaded set and
    // returns.
    Ads::HxAdsEvent::OnSDKInitializeSuccess();
    AdmobInit();
    CheckRequestAds();
}

void MAXAdsController::AdmobInit() {
    Ads::AdSdks::Network().Initialize(
        Ads::HopToMainThread(this, &MAXAdsController::OnAdmobInitialized));
}

void MAXAdsController::OnAdmobInitialized(const services::NetworkInitStatus& status) {
    if (!status.succeeded) LogWarning("the second ad network reported a failed start");
    // Set whatever the status says: the flag records that the network has answered, and its
    // formats are initialised in either case.
    m_isAdmobInitSuccess = true;
    CheckRequestAdsAdmob();
}

void MAXAdsController::SetupSetting(const HxAdsSettings* adsSettings, int bannerPos,
                                    bool appOpenEnable, bool loadInterstitialBackup) {
    // Null settings keep the unit ids as they are, yet the configuration still counts as supplied
    // below.
    if (adsSettings) {
        m_interstitialAdsID = adsSettings->MAX_AdInterstitialID;
        m_rewardVideoID = adsSettings->MAX_AdRewardedID;
        m_bannerID = adsSettings->MAX_AdBannerID;
        m_MRECsID = adsSettings->MAX_MRECsID;
        m_bannerCollapsibleID = adsSettings->AM_AndroidBannerCollapsibleID;
        m_interstitialBackupID = adsSettings->MAX_AdInterstitialBackupID;
    } else {
        LogWarning("no ad settings; no ad unit is known");
    }
    m_targetBannerPos = bannerPos;
    m_isAppOpenEnable = appOpenEnable;
    m_allowLoadInterstitialBackup = loadInterstitialBackup;
    // Position, app-open flag and backup choice are stored before this point because the two
    // checks below may start loading at once. Each check covers one SDK, and whichever of settings
    // and SDK arrives last triggers the load.
    m_isSetupConfig = true;
    CheckRequestAds();
    CheckRequestAdsAdmob();
}

void MAXAdsController::UpdateSetting(int bannerPos, bool appOpenEnable) {
    UpdateBannerOption(bannerPos);
    m_isAppOpenEnable = appOpenEnable;
    // Passed on at once, whereas SetupSetting only stores the flag and the component receives it
    // just before its Initialize.
    if (m_appOpenAd) m_appOpenAd->UpdateEnable(appOpenEnable);
}

void MAXAdsController::CheckRequestAds() {
    // Comparing the optional with true rejects both the empty and the false state, so an SDK that
    // is still starting does not pass.
    if (m_isInit != true || !m_isSetupConfig || m_hasPreloaded) return;
    m_hasPreloaded = true;
    // Repeated here for a controller that finds the SDK already started by an earlier one and so
    // never gets HandleInitSDKSuccess itself.
    m_isInitCompleted = true;
    PreloadAllAds();
}

void MAXAdsController::CheckRequestAdsAdmob() {
    if (!m_isAdmobInitSuccess || !m_isSetupConfig || m_hasPreloadedAdmob) return;
    m_hasPreloadedAdmob = true;
    // A mediation app-open ad is left out here; PreloadAllAds initialises it.
    if (!m_isAppOpenMAX && m_appOpenAd) {
        // The enable flag goes in before Initialize, so the component knows it from its first load
        // on.
        m_appOpenAd->UpdateEnable(m_isAppOpenEnable);
        m_appOpenAd->Initialize(m_appOpenID);
    }
    if (m_bannerCollapsible)
        m_bannerCollapsible->Initialize(m_bannerCollapsibleID, m_targetBannerPos);
}

void MAXAdsController::PreloadAllAds() {
    if (m_isAppOpenMAX && m_appOpenAd) {
        m_appOpenAd->UpdateEnable(m_isAppOpenEnable);
        m_appOpenAd->Initialize(m_appOpenID);
    }
    SetupInterstitial();
    SetupRewarded();
    SetupBanner();
    SetupMREC();
}

void MAXAdsController::Update() {
    if (services::AdNetworkSdk* network = Ads::AdSdks::NetworkIfExists()) network->Pump();
}

// ---- consent ----

bool MAXAdsController::CanRequestAds() const {
    return Ads::AdSdks::Consent().CanRequestAds();
}

void MAXAdsController::InitializeGoogleMobileAdsConsent() {
    engine::Handle<MAXAdsController> self(this);
    // The new callback wraps the old one, which is moved into the capture before the assignment
    // replaces it. Every consent path ends in InvokeConsentCompleted, so each of them also starts
    // the SDK. The handle is checked after `completed` because that call may destroy the
    // controller.
    m_requestConsentCompleted = [self, completed = std::move(m_requestConsentCompleted)] {
        if (completed) completed();
        if (MAXAdsController* controller = self.Get()) controller->InitializeMAX();
    };
    services::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    Ads::AdSdks::Consent().RequestConsentInfoUpdate(
        parameters, Ads::HopToMainThread(this, &MAXAdsController::OnConsentInfoUpdated));
}

void MAXAdsController::OnConsentInfoUpdated(std::optional<services::ConsentFormError> error) {
    // The form is needed only when the update succeeded and ads are still not permitted. An error,
    // or permission already given, completes the step without a form.
    if (!error && !CanRequestAds()) {
        Ads::AdSdks::Consent().LoadConsentForm(
            Ads::HopToMainThread(this, &MAXAdsController::OnConsentFormLoaded));
        return;
    }
    if (error) LogWarning("consent information not updated: " + error->message);
    InvokeConsentCompleted();
}

void MAXAdsController::OnConsentFormLoaded(std::optional<services::ConsentFormError> error) {
    if (error) {
        LogWarning("consent form not loaded: " + error->message);
        // A form that fails to load still completes the step, so start-up is not held up.
        InvokeConsentCompleted();
        return;
    }
    if (m_consentFormShowing) m_consentFormShowing();
    Ads::AdSdks::Consent().ShowConsentForm(
        Ads::HopToMainThread(this, &MAXAdsController::OnConsentFormDismissed));
}

void MAXAdsController::OnConsentFormDismissed(std::optional<services::ConsentFormError> error) {
    if (error) LogWarning("consent form ended with an error: " + error->message);
    // Completion does not depend on the answer given; InitializeMAX asks CanRequestAds again and
    // passes the current result to the SDK.
    InvokeConsentCompleted();
}

// ---- records ----

Ads::HxAdInfo MAXAdsController::GetAdInfo(const std::string& unit,
                                          const services::MediationAdInfo& info) {
    Ads::HxAdInfo adInfo;
    adInfo.AdID = unit;
    adInfo.Format = info.format;
    // The mediation name goes into Mediation and Platform stays empty, unlike GetAdImpression,
    // which puts the same text into Platform.
    adInfo.Mediation = std::string(ADS_PLATFORM);
    adInfo.Revenue = info.revenue;
    adInfo.Placement = info.placement;
    return adInfo;
}

Ads::HxAdImpressionData MAXAdsController::GetAdImpression(const std::string& unit,
                                                          const services::MediationAdInfo& info) {
    Ads::HxAdImpressionData data;
    data.Revenue = info.revenue;
    data.Platform = std::string(ADS_PLATFORM);
    // Source is the network that served the ad, while Platform names the mediation that reported
    // it.
    data.Source = info.networkName;
    data.UnitName = unit;
    data.Format = info.format;
    data.Currency = std::string(REVENUE_CURRENCY);
    data.Placement = info.placement;
    return data;
}

Ads::HxAdError MAXAdsController::GetAdError(const std::string& unit,
                                            const services::MediationError& error) {
    // The message is the name of the error code, not a text from the SDK.
    return Ads::HxAdError(unit, services::ErrorCodeName(error.code));
}

float MAXAdsController::GetRetryTime(int retryCount) {
    // The cap is on the exponent: 3 failures give 2^3 = 8 seconds, 10 failures give 2^6 = 64.
    return std::ldexp(1.0f, std::min(Ads::HxAdFormat::MAX_RETRY_EXPONENT, retryCount));
}

engine::Routine MAXAdsController::IEResetShowingAds() {
    // The flag outlives the closed ad by this wait, so an app-open ad that checks it as the player
    // returns to the game still sees a full-screen ad.
    co_await engine::WaitForSeconds(SHOWING_ADS_RESET_SECONDS);
    Ads::HxAdsEvent::Instance().SetIsShowingAds(false);
}

// ---- app-open and collapsible banner ----

void MAXAdsController::ShowAppOpen() {
    // The component is null until SetupSDK has run; until then the calls in this section do
    // nothing and the queries answer false.
    if (m_appOpenAd) m_appOpenAd->Show();
}

bool MAXAdsController::IsAppOpenAdsAvailable() {
    return m_appOpenAd && m_appOpenAd->IsAvailable();
}

void MAXAdsController::LoadBannerCollapsible() {
    if (m_bannerCollapsible) m_bannerCollapsible->Load();
}

bool MAXAdsController::IsBannerCollapsibleLoaded() {
    // False both before set-up and while no banner is loaded, so callers cannot tell the two
    // apart.
    return m_bannerCollapsible && m_bannerCollapsible->IsAvailable();
}

bool MAXAdsController::IsBannerCollapsibleShowing() {
    return m_bannerCollapsible && m_bannerCollapsible->IsShowing();
}

void MAXAdsController::ShowBannerCollapsible() {
    if (m_bannerCollapsible) m_bannerCollapsible->Show();
}

void MAXAdsController::HideBannerCollapsible() {
    if (m_bannerCollapsible) m_bannerCollapsible->Hide();
}

void MAXAdsController::DestroyBannerCollapsible() {
    if (m_bannerCollapsible) m_bannerCollapsible->DestroyAds();
}

}  // namespace Harbix
