/*
 * Keeps one app-open ad loaded and shows it when the player returns to the app. Initialize
 * registers the SDK callbacks and starts the first load; a close starts the next one at once, a
 * load error after a delay that depends on the failures in a row. The flag in HxAdsEvent is shared
 * with the other full-screen formats: it is tested before a show, raised on display and lowered on
 * close. Disabling the component stops shows but not loads.
 */
#include "game/ads/max_app_open_ads.h"

#include <utility>

#include "engine/core/log.h"
#include "game/ads/ad_sdks.h"
#include "game/ads/hx_ads_config.h"
#include "game/ads/hx_ads_event.h"
#include "game/ads/max_ads_controller.h"

namespace Harbix::Ads {

void MAXAppOpenAds::Initialize(std::string id) {
    m_adID = std::move(id);
    m_adImpressionData = HxAdImpressionData{};
    m_adImpressionData.Platform = std::string(HxAdsConfig::AD_PLATFORM_APPLOVIN);
    m_adImpressionData.UnitName = m_adID;
    m_adImpressionData.Format = std::string(HxAdsConfig::AD_FORMAT_APPOPEN);
    // Filled once here and reused for the loaded, shown and closed events; errors and revenue are
    // built from what the SDK passes in.
    m_adInfo = HxAdInfo{};
    m_adInfo.Format = std::string(HxAdsConfig::AD_FORMAT_APPOPEN);
    m_adInfo.AdID = m_adID;
    m_adInfo.Platform = std::string(HxAdsConfig::AD_PLATFORM_APPLOVIN);

    services::FullscreenAdCallbacks callbacks;
    callbacks.onLoadFailed = HopToMainThread(this, &MAXAppOpenAds::OnAdLoadFailed);
    callbacks.onLoaded = HopToMainThread(this, &MAXAppOpenAds::OnAdLoaded);
    callbacks.onDisplayed = HopToMainThread(this, &MAXAppOpenAds::OnAdDisplayed);
    callbacks.onHidden = HopToMainThread(this, &MAXAppOpenAds::OnAdHidden);
    callbacks.onRevenuePaid = HopToMainThread(this, &MAXAppOpenAds::OnAdRevenuePaid);
    AdSdks::Mediation().SetAppOpenCallbacks(std::move(callbacks));
    LoadAppOpenAds();
}

void MAXAppOpenAds::LoadAppOpenAds() {
    // The close and the delayed retry can both lead here, so a call during a running load is
    // dropped.
    if (m_adID.empty() || m_isAppOpenLoading) return;
    HxAdsEvent::AppOpen.OnAdRequest();
    AdSdks::Mediation().LoadAppOpenAd(m_adID);
    m_isAppOpenLoading = true;
}

engine::Routine MAXAppOpenAds::IEReload(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    LoadAppOpenAds();
}

bool MAXAppOpenAds::IsAvailable() const {
    // Readiness is asked of the SDK each time; m_isLoaded plays no part in it.
    return m_isEnable && !m_adID.empty() && AdSdks::Mediation().IsAppOpenAdReady(m_adID);
}

void MAXAppOpenAds::Show() {
    if (!IsAvailable() || HxAdsEvent::Instance().IsShowingAds()) return;
    AdSdks::Mediation().ShowAppOpenAd(m_adID);
}

void MAXAppOpenAds::OnApplicationPause(bool paused) {
    if (!paused) Show();
}

void MAXAppOpenAds::OnAdLoaded(const std::string& /*unit*/,
                               const services::MediationAdInfo& /*info*/) {
    m_isAppOpenLoading = false;
    m_isLoaded = true;
    m_countRetry = 0;
    HxAdsEvent::AppOpen.OnAdRequestSuccess(m_adInfo);
}

void MAXAppOpenAds::OnAdLoadFailed(const std::string& unit, const services::MediationError& error) {
    m_isAppOpenLoading = false;
    m_isLoaded = false;
    HxAdsEvent::AppOpen.OnAdRequestFailed(MAXAdsController::GetAdError(unit, error));
    ++m_countRetry;
    // Without a running coroutine there is no retry, so the case is logged. The first failure
    // passes 1 to GetRetryTime, and a successful load resets the count.
    if (!StartCoroutine(IEReload(GetRetryTime(m_countRetry)))) {
        engine::Log::Warning(std::string(LOG_TAG) + ": inactive; the app-open ad is not retried");
    }
}

void MAXAppOpenAds::OnAdDisplayed(const std::string& /*unit*/,
                                  const services::MediationAdInfo& /*info*/) {
    HxAdsEvent::Instance().SetIsShowingAds(true);
    m_isShowing = true;
    HxAdsEvent::AppOpen.OnAdShow(m_adInfo);
}

void MAXAppOpenAds::OnAdHidden(const std::string& /*unit*/,
                               const services::MediationAdInfo& /*info*/) {
    HxAdsEvent::AppOpen.OnAdClosed(m_adInfo);
    // Show tests this flag, so left up it would block the next app-open ad.
    HxAdsEvent::Instance().SetIsShowingAds(false);
    m_isShowing = false;
    m_isLoaded = false;
    LoadAppOpenAds();
}

void MAXAppOpenAds::OnAdRevenuePaid(const std::string& unit,
                                    const services::MediationAdInfo& info) {
    const HxAdImpressionData data = MAXAdsController::GetAdImpression(unit, info);
    HxAdsEvent::AppOpen.OnAdPaid(data);
    HxAdsEvent::OnAdPaid(data);
}

}  // namespace Harbix::Ads
