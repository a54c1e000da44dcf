/*
 * Keeps one app-open ad loaded and shows it when the app returns to the foreground. Initialize
 * requests the first ad and adds the app state listener; a foreground notice then leads to Show at
 * the end of the frame. After a close or a failed show the used ad is dropped and the next one
 * requested, while a failed load is retried after a delay. SDK callbacks are passed on to later
 * main-thread work, where an engine handle is checked first, so a notice that arrives after the
 * component is gone does nothing.
 */
#include "game/ads/admob_app_open_ads.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/platform/wall_clock.h"
#include "game/ads/ad_sdks.h"
#include "game/ads/hx_ads_config.h"
#include "game/ads/hx_ads_event.h"
#include "game/base/main_thread_dispatcher.h"

namespace Harbix::Ads {
namespace {

constexpr double MILLISECONDS_PER_HOUR = 3600.0 * 1000.0;

std::string Tagged(std::string_view text) {
    std::string line(AdmobAppOpenAds::LOG_TAG);
    line += ' ';
    line += text;
    return line;
}

}  // namespace

void AdmobAppOpenAds::Initialize(std::string id) {
    m_adID = std::move(id);

    // Both records start afresh, so nothing from an earlier unit id survives a second Initialize.
    m_adImpressionData = HxAdImpressionData{};
    m_adImpressionData.Platform = HxAdsConfig::AD_PLATFORM_ADMOB;
    m_adImpressionData.UnitName = m_adID;
    m_adImpressionData.Format = HxAdsConfig::AD_FORMAT_APPOPEN;

    m_adInfo = HxAdInfo{};
    m_adInfo.Format = HxAdsConfig::AD_FORMAT_APPOPEN;
    m_adInfo.AdID = m_adID;
    m_adInfo.Platform = HxAdsConfig::AD_PLATFORM_ADMOB;

    InitializeAppOpenAds();

    if (m_appStateListenerId != 0) return;  // initialised again: one listener is enough
    services::AdNetworkSdk& sdk = AdSdks::Network();
    const engine::Handle<AdmobAppOpenAds> self(this);
    // Remembered with the listener id, since an id means something just to the SDK that issued it;
    // OnDestroy compares this pointer with the current SDK.
    m_listenerSdk = &sdk;
    m_appStateListenerId = sdk.AddAppStateListener([self](services::NetworkAppState state) {
        MainThreadDispatcher::Enqueue([self, state] {
            if (AdmobAppOpenAds* ads = self.Get()) ads->OnAppStateChanged(state);
        });
    });
}

bool AdmobAppOpenAds::IsAvailable() const {
    if (!m_appOpenAds) return false;
    const auto age = engine::WallClock::UtcEpochMilliseconds() - m_loadTimeAppOpen;
    // The cast keeps the fraction of an hour: an age of 5,400,000 ms gives 1.5, where integer
    // division would give 1. An ad exactly AD_VALID_HOURS old no longer counts as available.
    return static_cast<double>(age) / MILLISECONDS_PER_HOUR < AD_VALID_HOURS;
}

void AdmobAppOpenAds::Show() {
    // m_isShowing covers the moments between the show call and the opened notice, when the hub
    // does not yet know an ad is on screen; a second show then would only fail.
    if (!IsAvailable() || m_isShowing || HxAdsEvent::Instance().IsShowingAds()) return;

    services::AdNetworkSdk* sdk = &AdSdks::Network();
    const engine::Handle<AdmobAppOpenAds> self(this);
    // Weak, because the callbacks are handed to the ad itself; a shared pointer in them would make
    // the ad keep itself alive.
    const std::weak_ptr<services::NetworkAppOpenAd> shown = m_appOpenAds;
    // Wraps a handler so that the component and the ad are looked up when the queued call runs,
    // not when the SDK reports. The handler gets a null ad if it was released in between, which
    // DiscardShown allows for.
    auto onMain = [self, shown](auto handler) {
        return [self, shown, handler] {
            if (AdmobAppOpenAds* ads = self.Get()) handler(*ads, shown.lock());
        };
    };

    services::NetworkAppOpenCallbacks callbacks;
    callbacks.onOpened = [run = onMain([](AdmobAppOpenAds& ads, const auto&) {
                              ads.OnAdOpened();
                          })] { MainThreadDispatcher::Enqueue(run); };
    callbacks.onClicked = [run = onMain([](AdmobAppOpenAds& ads, const auto&) {
                               ads.OnAdClicked();
                           })] { MainThreadDispatcher::Enqueue(run); };
    callbacks.onClosed = [run = onMain([](AdmobAppOpenAds& ads, const auto& ad) {
                              ads.OnAdClosed(ad);
                          })] { MainThreadDispatcher::Enqueue(run); };
    callbacks.onShowFailed = [onMain](const services::NetworkAdError& error) {
        MainThreadDispatcher::Enqueue(onMain(
            [error](AdmobAppOpenAds& ads, const auto& ad) { ads.OnAdShowFailed(ad, error); }));
    };
    // Revenue may follow the close; it is reported whether or not the ad is still held.
    callbacks.onPaid = [sdk, self](const services::NetworkAdValue& value) {
        // The raw SDK pointer is usable here because a dropped SDK runs no more callbacks. The
        // component is still reached through its handle, as it may be destroyed before the update.
        sdk->ExecuteInUpdate([self, value] {
            if (AdmobAppOpenAds* ads = self.Get()) ads->OnAdPaid(value);
        });
    };

    // Set before the SDK is asked to show, so a second Show call is turned away at once. The
    // callbacks must also be in place first, or an early notice would be lost.
    m_isShowing = true;
    m_appOpenAds->SetCallbacks(std::move(callbacks));
    m_appOpenAds->Show();
}

// Does nothing when no ad is held. Afterwards IsAvailable is false until a load succeeds.
void AdmobAppOpenAds::DestroyAppOpen() {
    if (!m_appOpenAds) return;
    m_appOpenAds->Destroy();
    m_appOpenAds.reset();
}

void AdmobAppOpenAds::OnDestroy() {
    // Only from the notifier it was added to; a replaced SDK has taken its listeners with it.
    if (m_appStateListenerId != 0 && AdSdks::NetworkIfExists() == m_listenerSdk) {
        m_listenerSdk->RemoveAppStateListener(m_appStateListenerId);
    }
    // Zero marks that no listener is registered, which lets a later Initialize add one again.
    m_appStateListenerId = 0;
    m_listenerSdk = nullptr;
    DestroyAppOpen();
}

void AdmobAppOpenAds::InitializeAppOpenAds() {
    // One request at a time: a call during a running load returns without a second request, and so
    // does one without a unit id.
    if (m_adID.empty() || m_isAppOpenLoading) return;

    HxAdsEvent::AppOpen.OnAdRequest();
    m_isAppOpenLoading = true;
    const engine::Handle<AdmobAppOpenAds> self(this);
    AdSdks::Network().LoadAppOpenAd(
        m_adID, services::NetworkAdRequest{},
        [self](std::shared_ptr<services::NetworkAppOpenAd> ad,
               std::optional<services::NetworkAdError> error) {
            MainThreadDispatcher::Enqueue([self, ad = std::move(ad), error = std::move(error)] {
                if (AdmobAppOpenAds* ads = self.Get()) ads->OnAppOpenLoaded(ad, error);
            });
        });
}

void AdmobAppOpenAds::OnAppOpenLoaded(std::shared_ptr<services::NetworkAppOpenAd> ad,
                                      std::optional<services::NetworkAdError> error) {
    // Cleared on success and failure alike, and before a retry is scheduled; otherwise
    // InitializeAppOpenAds would refuse every later load.
    m_isAppOpenLoading = false;
    if (error || !ad) {
        const std::string message = error ? error->message : "no ad returned";
        engine::Log::Warning(Tagged("load failed: " + message));
        HxAdsEvent::AppOpen.OnAdRequestFailed(HxAdError(m_adID, message));
        // Counts failures in a row and picks the delay. Two failures, a success and another
        // failure pass 1, 2 and then 1 to GetRetryTime.
        ++m_countRetry;
        if (!StartCoroutine(IEReload(GetRetryTime(m_countRetry)))) {
            engine::Log::Warning(Tagged("cannot schedule the next load"));
        }
        return;
    }
    m_countRetry = 0;
    // A replaced ad was never shown; the network may let it go.
    if (m_appOpenAds && m_appOpenAds != ad) m_appOpenAds->Destroy();
    m_appOpenAds = std::move(ad);
    // The age is measured from the ad's arrival, not from the request.
    m_loadTimeAppOpen = engine::WallClock::UtcEpochMilliseconds();
    m_isShowing = false;
    HxAdsEvent::AppOpen.OnAdRequestSuccess(m_adInfo);
}

void AdmobAppOpenAds::OnAppStateChanged(services::NetworkAppState state) {
    if (!m_isEnable || state != services::NetworkAppState::Foreground) return;
    // Show makes its checks at the end of the frame, so an ad that opens or a load that finishes
    // within this frame is taken into account.
    StartCoroutine(IEShowAtEndOfFrame());
}

void AdmobAppOpenAds::OnAdOpened() {
    // Raises the hub's flag, which from here on blocks Show along with m_isShowing.
    HxAdsEvent::Instance().SetIsShowingAds(true);
    HxAdsEvent::AppOpen.OnAdShow(m_adInfo);
}

void AdmobAppOpenAds::OnAdClicked() {
    HxAdsEvent::AppOpen.OnAdClicked(m_adInfo);
}

void AdmobAppOpenAds::OnAdClosed(const std::shared_ptr<services::NetworkAppOpenAd>& ad) {
    HxAdsEvent::AppOpen.OnAdClosed(m_adInfo);
    HxAdsEvent::Instance().SetIsShowingAds(false);
    // The used ad has to go before the next load is requested, so that IsAvailable cannot offer it
    // again.
    DiscardShown(ad);
    InitializeAppOpenAds();
}

void AdmobAppOpenAds::OnAdShowFailed(const std::shared_ptr<services::NetworkAppOpenAd>& ad,
                                     const services::NetworkAdError& error) {
    engine::Log::Warning(Tagged("show failed: " + error.message));
    // The hub's showing flag is left alone, since this class raises it in OnAdOpened and not when
    // a show is requested.
    HxAdsEvent::AppOpen.OnAdShowFailed(HxAdError(m_adID, error.message));
    DiscardShown(ad);
    InitializeAppOpenAds();
}

void AdmobAppOpenAds::DiscardShown(const std::shared_ptr<services::NetworkAppOpenAd>& ad) {
    // An ad loaded since the show (initialised again meanwhile) is kept for the next show.
    if (ad != m_appOpenAds) return;
    m_isShowing = false;
    DestroyAppOpen();
}

void AdmobAppOpenAds::OnAdPaid(const services::NetworkAdValue& value) {
    // The revenue goes into the impression record first, because both reports below pass that
    // record on.
    SetPaidRevenue(value.valueMicros, value.currencyCode);
    HxAdsEvent::AppOpen.OnAdPaid(m_adImpressionData);
    HxAdsEvent::OnAdPaid(m_adImpressionData);
}

engine::Routine AdmobAppOpenAds::IEReload(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // Goes through the usual entry, so if another load started during the wait, this retry ends
    // without a request.
    InitializeAppOpenAds();
}

engine::Routine AdmobAppOpenAds::IEShowAtEndOfFrame() {
    co_await engine::EndOfFrame();
    Show();
}

}  // namespace Harbix::Ads
