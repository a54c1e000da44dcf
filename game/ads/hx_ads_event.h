#pragma once
// The ad event hub: ad producers (the mediation controller, the separately managed formats)
// raise one event per phase of an ad's life, grouped by format; consumers (the ads manager's
// reporting, the profile's first-days counter) subscribe. Producers never log analytics.
//
//   int id = HxAdsEvent::Interstitial.OnAdShowEvent.Subscribe(
//       [](const HxAdInfo& info) { ... });
//   HxAdsEvent::Interstitial.OnAdShow(info);          // calls every subscriber, in order
//   HxAdsEvent::Interstitial.OnAdShowEvent.Unsubscribe(id);
//
// Subscribing and unsubscribing swap the subscriber list under a lock, so both are safe from
// any thread; raising calls the subscribers of one snapshot of the list, on the raising thread,
// outside the lock (a subscriber may subscribe or raise again). The events are process-wide
// and emptied on a process restart.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "game/ads/hx_ad_error.h"
#include "game/ads/hx_ad_impression_data.h"
#include "game/ads/hx_ad_info.h"
#include "game/base/singleton_mono.h"

namespace Harbix::Ads {

template <class... Args>
class HxAdEvent {
  public:
    using Callback = std::function<void(Args...)>;

    // Adds at the end; the id removes this subscription again.
    int Subscribe(Callback callback) {
        const int id = m_nextId.fetch_add(1, std::memory_order_relaxed);
        Update([&](List& list) { list.push_back({id, callback}); });
        return id;
    }
    // Removes the last subscription with this id (unknown ids are ignored).
    void Unsubscribe(int id) {
        Update([&](List& list) {
            for (auto it = list.rbegin(); it != list.rend(); ++it) {
                if (it->id == id) {
                    list.erase(std::next(it).base());
                    return;
                }
            }
        });
    }
    // Every subscriber of one snapshot, in list order; nothing without subscribers.
    void Raise(Args... args) const {
        const std::shared_ptr<const List> list = Snapshot();
        if (!list) return;
        for (const Entry& entry : *list) entry.callback(args...);
    }
    std::size_t SubscriberCount() const {
        const std::shared_ptr<const List> list = Snapshot();
        return list ? list->size() : 0;
    }
    void Clear() {
        std::shared_ptr<const List> old;
        std::lock_guard lock(m_mutex);
        old.swap(m_list);  // destroyed after the lock is released
    }

  private:
    struct Entry {
        int id;
        Callback callback;
    };
    using List = std::vector<Entry>;

    std::shared_ptr<const List> Snapshot() const {
        std::lock_guard lock(m_mutex);
        return m_list;
    }

    // The list is copied, edited and swapped in; raisers holding the old snapshot keep it.
    // (A mutex rather than std::atomic<std::shared_ptr>: libstdc++ 12's load unlocks relaxed,
    // which ThreadSanitizer reports as a race, and libc++ has no such atomic.)
    template <class Edit>
    void Update(Edit&& edit) {
        std::shared_ptr<const List> old;
        std::lock_guard lock(m_mutex);
        auto next = m_list ? std::make_shared<List>(*m_list) : std::make_shared<List>();
        edit(*next);
        old = std::exchange(m_list, std::move(next));
    }

    mutable std::mutex m_mutex;
    std::shared_ptr<const List> m_list;
    std::atomic<int> m_nextId{1};
};

// The phases of one format that has no revenue event of its own (the collapsible banner).
struct HxAdsEventPhases {
    HxAdEvent<> OnAdRequestEvent;
    HxAdEvent<const HxAdError&> OnAdRequestFailedEvent;
    HxAdEvent<const HxAdInfo&> OnAdRequestSuccessEvent;
    HxAdEvent<const HxAdInfo&> OnAdShowEvent;
    HxAdEvent<const HxAdError&> OnAdShowFailedEvent;
    HxAdEvent<const HxAdInfo&> OnAdClickedEvent;
    HxAdEvent<const HxAdInfo&> OnAdClosedEvent;

    void OnAdRequest() const { OnAdRequestEvent.Raise(); }
    void OnAdRequestFailed(const HxAdError& hxAdError) const {
        OnAdRequestFailedEvent.Raise(hxAdError);
    }
    void OnAdRequestSuccess(const HxAdInfo& adInfo) const { OnAdRequestSuccessEvent.Raise(adInfo); }
    void OnAdShow(const HxAdInfo& adInfo) const { OnAdShowEvent.Raise(adInfo); }
    void OnAdShowFailed(const HxAdError& hxAdError) const { OnAdShowFailedEvent.Raise(hxAdError); }
    void OnAdClicked(const HxAdInfo& adInfo) const { OnAdClickedEvent.Raise(adInfo); }
    void OnAdClosed(const HxAdInfo& adInfo) const { OnAdClosedEvent.Raise(adInfo); }
    void Clear();
};

// A format's phases and its revenue event. Each subscriber gets its own copy of the record.
struct HxAdsEventGroup : HxAdsEventPhases {
    HxAdEvent<HxAdImpressionData> OnAdPaidEvent;

    void OnAdPaid(HxAdImpressionData adImpression) const { OnAdPaidEvent.Raise(adImpression); }
    void Clear();
};

class HxAdsEvent : public SingletonMono<HxAdsEvent> {
  public:
    static constexpr std::string_view kTypeName = "HxAdsEvent";

    static inline HxAdsEventGroup Interstitial;
    static inline HxAdsEventGroup Rewarded;
    static inline HxAdsEventGroup Banner;
    static inline HxAdsEventGroup AppOpen;
    static inline HxAdsEventPhases BannerCollapsible;

    // The mediation SDK has initialised.
    static inline HxAdEvent<> OnSDKInitializeSuccessEvent;
    // Revenue of any format, the medium rectangle included.
    static inline HxAdEvent<HxAdImpressionData> OnAdPaidEvent;

    static void OnSDKInitializeSuccess() { OnSDKInitializeSuccessEvent.Raise(); }
    static void OnAdPaid(HxAdImpressionData data) { OnAdPaidEvent.Raise(std::move(data)); }

    // A full-screen ad (interstitial, rewarded or app-open) is on screen. Set by the producers,
    // read by the app-open formats before they show.
    bool IsShowingAds() const { return m_isShowingAds.load(); }
    void SetIsShowingAds(bool isShowing) { m_isShowingAds.store(isShowing); }

    // Every subscriber of every event goes (also done on a process restart).
    static void ClearAll();

  protected:
    void InitSingleton() override;

  private:
    std::atomic<bool> m_isShowingAds{false};
};

}  // namespace Harbix::Ads
