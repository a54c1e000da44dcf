/*
 * Loads one bottom banner view from the network SDK and turns its notices into HxAdsEvent events.
 * Initialize fills the records those events carry; Load then replaces the held view, wires the
 * callbacks and starts the request. Load, open and close notices are queued first and act only if
 * their view is still the one held when they run. A failure starts a timed routine that calls Load
 * again, and a success clears the failure count. The view pointer, the two flags and the retry
 * handle are the shared state, which Load and DestroyAds reset together.
 */
#include "game/ads/admob_banner_collapsible.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/ads/ad_sdks.h"
#include "game/ads/hx_ads_config.h"
#include "game/ads/hx_ads_event.h"
#include "game/base/main_thread_dispatcher.h"

namespace Harbix::Ads {
namespace {

std::string Tagged(std::string_view text) {
    std::string line(AdmobBannerCollapsible::LOG_TAG);
    line += ' ';
    line += text;
    return line;
}

}  // namespace

void AdmobBannerCollapsible::Initialize(std::string id, int targetPos) {
    m_adID = std::move(id);
    m_targetPosition = targetPos;

    // The two records name different formats: revenue is booked under the plain banner format,
    // while the phase events carry the collapsible one.
    m_adImpressionData = HxAdImpressionData{};
    m_adImpressionData.Platform = HxAdsConfig::AD_PLATFORM_ADMOB;
    m_adImpressionData.UnitName = m_adID;
    m_adImpressionData.Format = HxAdsConfig::AD_FORMAT_BANNER;

    m_adInfo = HxAdInfo{};
    m_adInfo.Format = HxAdsConfig::AD_FORMAT_BANNER_COLLAPSIBLE;
    m_adInfo.AdID = m_adID;
    m_adInfo.Platform = HxAdsConfig::AD_PLATFORM_ADMOB;
}

void AdmobBannerCollapsible::Load() {
    if (m_adID.empty() || m_targetPosition != BANNER_POSITION_BOTTOM) return;

    // The handle is emptied as the routine is stopped. Left running, an old retry would call Load
    // again later and replace the view made below.
    if (m_retryRoutine) StopCoroutine(std::exchange(m_retryRoutine, {}));
    if (m_bannerCollapsible) {
        m_bannerCollapsible->Destroy();
        m_bannerCollapsible.reset();
    }
    HxAdsEvent::BannerCollapsible.OnAdRequest();
    m_isLoaded = false;
    m_isShowing = false;

    services::AdNetworkSdk* sdk = &AdSdks::Network();
    m_bannerCollapsible = sdk->CreateBannerView(m_adID, services::NetworkAdPosition::Bottom);

    // The extras entry "collapsible" = "bottom" is what sets this request apart from one for an
    // ordinary banner.
    services::NetworkAdRequest request;
    request.extras.emplace(std::string(COLLAPSIBLE), std::string(AD_POSITION_BOTTOM));

    // Only the view still held is acted on: notices of a view destroyed or replaced since (or
    // of a component gone) change nothing.
    const engine::Handle<AdmobBannerCollapsible> self(this);
    // Held weakly, so the callbacks handed to the view do not themselves keep it alive.
    const std::weak_ptr<services::NetworkBannerView> view = m_bannerCollapsible;
    auto onMain = [self, view](auto handler) {
        return [self, view, handler] {
            AdmobBannerCollapsible* banner = self.Get();
            if (!banner) return;
            const auto held = view.lock();
            // Tested when the queued call runs, not when the notice arrives: a Load or DestroyAds
            // in between has changed or emptied m_bannerCollapsible, so the notice is dropped.
            if (!held || held != banner->m_bannerCollapsible) return;
            handler(*banner);
        };
    };

    services::NetworkBannerCallbacks callbacks;
    callbacks.onLoaded = [run = onMain([](AdmobBannerCollapsible& b) { b.OnBannerLoaded(); })] {
        MainThreadDispatcher::Enqueue(run);
    };
    // The error is captured by value, since the reference may be gone by the time the queued call
    // runs.
    callbacks.onLoadFailed = [sdk, onMain](const services::NetworkAdError& error) {
        sdk->ExecuteInUpdate(
            onMain([error](AdmobBannerCollapsible& b) { b.OnBannerLoadFailed(error); }));
    };
    callbacks.onOpened = [sdk, run = onMain([](AdmobBannerCollapsible& b) {
                                   b.OnBannerOpened();
                               })] { sdk->ExecuteInUpdate(run); };
    callbacks.onClosed = [run = onMain([](AdmobBannerCollapsible& b) { b.OnBannerClosed(); })] {
        MainThreadDispatcher::Enqueue(run);
    };
    // Revenue is reported even when the view has gone since: the impression was paid.
    callbacks.onPaid = [sdk, self](const services::NetworkAdValue& value) {
        sdk->ExecuteInUpdate([self, value] {
            if (AdmobBannerCollapsible* banner = self.Get()) banner->OnBannerPaid(value);
        });
    };
    // Callbacks go in before the request starts, so an early result still finds its handler.
    m_bannerCollapsible->SetCallbacks(std::move(callbacks));
    m_bannerCollapsible->LoadAd(std::move(request));
}

void AdmobBannerCollapsible::Show() {
    if (!m_isLoaded || !m_bannerCollapsible) return;
    m_bannerCollapsible->Show();
    m_isShowing = true;
}

void AdmobBannerCollapsible::Hide() {
    if (!m_isShowing) return;
    if (m_bannerCollapsible) m_bannerCollapsible->Hide();
    m_isShowing = false;
}

void AdmobBannerCollapsible::DestroyAds() {
    // A destroyed banner stays gone until the next Load: no retry brings it back.
    if (m_retryRoutine) StopCoroutine(std::exchange(m_retryRoutine, {}));
    // Tested only after the retry is stopped, so a pending retry is cancelled even when no view is
    // held.
    if (!m_bannerCollapsible) return;
    m_bannerCollapsible->Destroy();
    m_bannerCollapsible.reset();
    m_isLoaded = false;
    m_isShowing = false;
}

void AdmobBannerCollapsible::OnDestroy() {
    // Nothing of a gone component stays on screen.
    if (m_bannerCollapsible) m_bannerCollapsible->Destroy();
    m_bannerCollapsible.reset();
    m_isLoaded = false;
    m_isShowing = false;
}

void AdmobBannerCollapsible::OnBannerLoaded() {
    m_isLoaded = true;
    m_countRetry = 0;
    HxAdsEvent::BannerCollapsible.OnAdRequestSuccess(m_adInfo);
}

// The count goes up before the wait is computed: the first failure asks for GetRetryTime(1), 2
// seconds, and the third in a row for 8. The failed view stays held until the next Load or
// DestroyAds.
void AdmobBannerCollapsible::OnBannerLoadFailed(const services::NetworkAdError& error) {
    engine::Log::Warning(Tagged("load failed: " + error.message));
    HxAdsEvent::BannerCollapsible.OnAdRequestFailed(HxAdError(m_adID, error.message));
    ++m_countRetry;
    m_retryRoutine = StartCoroutine(IEReload(GetRetryTime(m_countRetry)));
    if (!m_retryRoutine) engine::Log::Warning(Tagged("cannot schedule the next load"));
}

void AdmobBannerCollapsible::OnBannerOpened() {
    HxAdsEvent::BannerCollapsible.OnAdClicked(m_adInfo);
}

void AdmobBannerCollapsible::OnBannerClosed() {
    HxAdsEvent::BannerCollapsible.OnAdClosed(m_adInfo);
}

// Writes the amount into the shared template, so 12500 micros become 0.0125 in the given currency.
// The collapsible group has no revenue event, so the record goes to the Banner group and then to
// the event for all formats; a subscriber to both gets the same impression twice.
void AdmobBannerCollapsible::OnBannerPaid(const services::NetworkAdValue& value) {
    SetPaidRevenue(value.valueMicros, value.currencyCode);
    HxAdsEvent::Banner.OnAdPaid(m_adImpressionData);
    HxAdsEvent::OnAdPaid(m_adImpressionData);
}

// Load leaves m_countRetry alone, so the waits keep growing across retries until a banner loads.
engine::Routine AdmobBannerCollapsible::IEReload(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    m_retryRoutine = {};  // done waiting: the load below must not stop this routine
    Load();
}

}  // namespace Harbix::Ads
