// The analytics and attribution events that follow every ad callback, and the manager's own
// state kept from the hub. Rows that touch the screen or the pacing times run on the main thread;
// the others run on the raising thread and only set flags or log.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "game/ads/hx_ads_event.h"
#include "game/ads_manager/ads_manager.h"
#include "game/attribution/hx_mmp_manager.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/base/main_thread_dispatcher.h"
#include "game/ports/ports.h"
#include "game/profile/profile_manager.h"
#include "game/tracking/tracking_manager.h"
#include "game/ui/ui_loading_screen.h"

namespace Harbix {
namespace {

using Ads::HxAdError;
using Ads::HxAdImpressionData;
using Ads::HxAdInfo;
using Ads::HxAdsEvent;
using Parameters = std::vector<TrackingManager::Parameter>;

// The manager `T` now when it exists; otherwise it is made on the main thread and gets the work
// there, since only the main thread may create it.
template <class T, class Work>
void With(Work work) {
    if (T* manager = T::InstanceIfExists()) {
        work(*manager);
        return;
    }
    MainThreadDispatcher::Enqueue([work = std::move(work)]() mutable { work(T::Instance()); });
}

void Accumulated(std::string name, std::vector<std::string> pairs = {}) {
    With<TrackingManager>([name = std::move(name), pairs = std::move(pairs)](TrackingManager& t) {
        t.LogEventAccumulated(name, pairs);
    });
}

void Plain(std::string name, Parameters parameters = {}) {
    With<TrackingManager>(
        [name = std::move(name), parameters = std::move(parameters)](TrackingManager& t) mutable {
            t.LogEvent(name, std::move(parameters));
        });
}

void Revenue(std::string name, const HxAdImpressionData& data) {
    Plain(std::move(name), {{"revenue", data.Revenue}});
}

// On the main thread, while this manager still exists: at once when raised there, so the event
// keeps its place before what the producer raises next (a close before the next request).
template <class Work>
void OnMain(const engine::Handle<AdsManager>& self, std::thread::id mainThread, Work work) {
    if (std::this_thread::get_id() == mainThread) {
        if (AdsManager* ads = self.Get()) work(*ads);
        return;
    }
    MainThreadDispatcher::Enqueue([self, work = std::move(work)]() mutable {
        if (AdsManager* ads = self.Get()) work(*ads);
    });
}

}  // namespace

// The player's level (from 1), not the index of the song being played. Read without the
// profile's repair of a negative value, which writes: this may run on an SDK thread.
int AdsManager::Level() const {
    const ProfileManager* profile =
        OnMainThread() ? &ProfileManager::Instance() : ProfileManager::InstanceIfExists();
    // Another thread must not make the profile; it exists whenever ads are shown.
    if (!profile) return 1;
    const int level = profile->UserData().Level;
    return level < 0 ? 1 : level;
}

void AdsManager::SubscribeSdkReady() {
    engine::Handle<AdsManager> self(this);
    Watch(HxAdsEvent::OnSDKInitializeSuccessEvent, [this, self] {
        m_isInitSDKSuccess.store(true);
        // The bus belongs to the main thread.
        if (OnMainThread()) {
            PostEvent(this, HxEventID::AdsSDKInitSuccess);
        } else {
            OnMain(self, m_mainThread,
                   [](AdsManager& ads) { PostEvent(&ads, HxEventID::AdsSDKInitSuccess); });
        }
    });
}

void AdsManager::SubscribeReporting() {
    engine::Handle<AdsManager> self(this);

    // Interstitial.
    auto& inter = HxAdsEvent::Interstitial;
    Watch(inter.OnAdRequestEvent, [] { Accumulated("ads_interstitial_request"); });
    Watch(inter.OnAdRequestFailedEvent, [](const HxAdError& error) {
        Accumulated("ads_interstitial_request_failed", {"reason", error.Message});
    });
    Watch(inter.OnAdRequestSuccessEvent,
          [](const HxAdInfo&) { Accumulated("ads_interstitial_request_success"); });
    Watch(inter.OnAdShowEvent, [this](const HxAdInfo&) {
        const int level = Level();
        Accumulated("ads_interstitial_show", {"level", std::to_string(level)});
        With<Hx_MMPManager>([level](Hx_MMPManager& mmp) {
            mmp.LogEventWithLevel(mmp.EventInterstitialShow, level);
        });
    });
    Watch(inter.OnAdShowFailedEvent, [](const HxAdError& error) {
        Accumulated("ads_interstitial_show_failed", {"reason", error.Message});
    });
    Watch(inter.OnAdClickedEvent, [](const HxAdInfo&) { Accumulated("ads_interstitial_click"); });
    Watch(inter.OnAdClosedEvent, [self, main = m_mainThread](const HxAdInfo&) {
        OnMain(self, main, [](AdsManager& ads) {
            ads.m_countTimeInterstitialAds = engine::Time::TimeSinceStart();
            TrackingManager::Instance().LogEventAccumulated(
                "ads_interstitial_closed", {"placement", ads.m_interstitialPlacement});
        });
    });
    Watch(inter.OnAdPaidEvent,
          [](HxAdImpressionData data) { Revenue("ads_interstitial_paid", data); });

    // Rewarded.
    auto& rewarded = HxAdsEvent::Rewarded;
    Watch(rewarded.OnAdRequestEvent, [] { Plain("ads_rewarded_request"); });
    Watch(rewarded.OnAdRequestFailedEvent, [this](const HxAdError& error) {
        Plain("ads_rewarded_request_failed", {{"reason", error.Message}});
        if (m_isWaitingAdsRewardedShow.load()) m_isRewardedLoadFailed.store(true);
    });
    Watch(rewarded.OnAdRequestSuccessEvent,
          [](const HxAdInfo&) { Plain("ads_rewarded_request_success"); });
    Watch(rewarded.OnAdShowEvent, [this](const HxAdInfo&) {
        const int level = Level();
        std::string placement = m_rewardedPlacement;
        Plain("ads_rewarded_show", {{"placement", placement}, {"level", std::to_string(level)}});
        With<Hx_MMPManager>(
            [level, placement](Hx_MMPManager& mmp) { mmp.LogEventAdsRewarded(level, placement); });
    });
    Watch(rewarded.OnAdShowFailedEvent, [this](const HxAdError& error) {
        Plain("ads_rewarded_show_failed",
              {{"placement", m_rewardedPlacement}, {"reason", error.Message}});
    });
    Watch(rewarded.OnAdClosedEvent, [self, main = m_mainThread](const HxAdInfo&) {
        OnMain(self, main, [](AdsManager& ads) {
            UILoadingScreen::Instance().OffLoadingScreen(false, false);
            TrackingManager::Instance().LogEvent(
                "ads_rewarded_closed", Parameters{{"placement", ads.m_rewardedPlacement}});
        });
    });
    Watch(rewarded.OnAdPaidEvent,
          [](HxAdImpressionData data) { Revenue("ads_rewarded_paid", data); });

    // Banner.
    auto& banner = HxAdsEvent::Banner;
    Watch(banner.OnAdClickedEvent, [self, main = m_mainThread](const HxAdInfo&) {
        OnMain(self, main,
               [](AdsManager&) { TrackingManager::Instance().LogEvent("ads_banner_click"); });
    });
    Watch(banner.OnAdPaidEvent, [](HxAdImpressionData data) { Revenue("ads_banner_paid", data); });

    // App-open.
    auto& appOpen = HxAdsEvent::AppOpen;
    Watch(appOpen.OnAdRequestEvent, [this] {
        m_isAppOpenAdsLoaded.store(false);
        Accumulated("ads_appopen_request");
    });
    Watch(appOpen.OnAdRequestFailedEvent, [this](const HxAdError& error) {
        m_isAppOpenAdsLoaded.store(false);
        Accumulated("ads_appopen_request_failed", {"reason", error.ToString()});
    });
    Watch(appOpen.OnAdRequestSuccessEvent, [this](const HxAdInfo&) {
        m_isAppOpenAdsLoaded.store(true);
        Accumulated("ads_appopen_request_success");
    });
    Watch(appOpen.OnAdShowEvent, [](const HxAdInfo&) { Accumulated("ads_appopen_show"); });
    Watch(appOpen.OnAdShowFailedEvent, [](const HxAdError& error) {
        Accumulated("ads_appopen_show_failed", {"reason", error.ToString()});
    });
    Watch(appOpen.OnAdClosedEvent, [self, main = m_mainThread](const HxAdInfo&) {
        OnMain(self, main, [](AdsManager&) {
            TrackingManager::Instance().LogEventAccumulated("ads_appopen_closed", {});
        });
    });
    Watch(appOpen.OnAdPaidEvent,
          [](HxAdImpressionData data) { Revenue("ads_appopen_paid", data); });

    // Revenue of every format.
    Watch(HxAdsEvent::OnAdPaidEvent, [](HxAdImpressionData data) {
        With<TrackingManager>([data](TrackingManager& t) {
            t.LogAdImpression(data.Platform, data.Source, data.UnitName, data.Format, data.Revenue,
                              data.Currency);
        });
        Hx_MMPManager::LogAdRevenue(data.Platform, data.Revenue, data.Currency);
    });
}

void AdsManager::UnsubscribeAll() {
    for (const auto& unsubscribe : m_unsubscribe) unsubscribe();
    m_unsubscribe.clear();
}

}  // namespace Harbix
