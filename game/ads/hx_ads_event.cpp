#include "game/ads/hx_ads_event.h"

#include "engine/core/process_statics.h"

namespace Harbix::Ads {

void HxAdsEventPhases::Clear() {
    OnAdRequestEvent.Clear();
    OnAdRequestFailedEvent.Clear();
    OnAdRequestSuccessEvent.Clear();
    OnAdShowEvent.Clear();
    OnAdShowFailedEvent.Clear();
    OnAdClickedEvent.Clear();
    OnAdClosedEvent.Clear();
}

void HxAdsEventGroup::Clear() {
    HxAdsEventPhases::Clear();
    OnAdPaidEvent.Clear();
}

void HxAdsEvent::ClearAll() {
    Interstitial.Clear();
    Rewarded.Clear();
    Banner.Clear();
    AppOpen.Clear();
    BannerCollapsible.Clear();
    OnSDKInitializeSuccessEvent.Clear();
    OnAdPaidEvent.Clear();
}

namespace {
// Subscribers of a world that is gone must not be called by the next one.
const bool kResetRegistered = [] {
    engine::RegisterStaticReset([] { HxAdsEvent::ClearAll(); });
    return true;
}();
}  // namespace

void HxAdsEvent::InitSingleton() {
    (void)kResetRegistered;
}

}  // namespace Harbix::Ads
