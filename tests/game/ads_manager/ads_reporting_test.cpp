// The analytics events the ads manager sends for the hub's ad events, and the state it keeps
// from them.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/ads/hx_ads_event.h"
#include "tests/game/ads_manager/ads_manager_test_support.h"

namespace Harbix::testing {
namespace {

using Ads::HxAdError;
using Ads::HxAdImpressionData;
using Ads::HxAdInfo;
using Ads::HxAdsEvent;
using Strings = std::vector<std::string>;

// The events sent whose name starts with one of the prefixes, in order.
Strings Names(const std::vector<SentEvent>& sent, const Strings& prefixes) {
    // The result keeps the order of the events and lists an event once even if several prefixes
    // fit it, so tests can compare it with an exact list.
    Strings names;
    for (const SentEvent& event : sent) {
        for (const std::string& prefix : prefixes) {
            // Searching backwards from position 0 can match only at the start, so
            // "hx_ad_impression" is not taken for the prefix "ad_impression".
            if (event.name.rfind(prefix, 0) == 0) {
                names.push_back(event.name);
                break;
            }
        }
    }
    return names;
}

std::string Param(const SentEvent& event, const std::string& name) {
    for (const auto& [key, value] : event.params) {
        if (key == name) return value;
    }
    return "<none>";
}

HxAdImpressionData Impression(const char* platform, const char* format) {
    // The revenue is a number here and is expected as the text "0.0042" in the paid event.
    return HxAdImpressionData{0.0042, platform, "network", "unit", format, "USD", ""};
}

TEST_F(AdsManagerTest, interstitial_lifecycle_is_reported_in_order) {
    Configure();
    // Six of the seven calls are made inside OnWorker and the last one after the tick, and the
    // reported order must hold across both. The seven give eight events, because the two paid
    // calls account for three names.
    OnWorker([] {
        HxAdsEvent::Interstitial.OnAdRequest();
        HxAdsEvent::Interstitial.OnAdRequestSuccess(HxAdInfo{});
        HxAdsEvent::Interstitial.OnAdShow(HxAdInfo{});
        const HxAdImpressionData paid = Impression("AppLovin", "INTER");
        HxAdsEvent::Interstitial.OnAdPaid(paid);
        HxAdsEvent::OnAdPaid(paid);
        HxAdsEvent::Interstitial.OnAdClosed(HxAdInfo{});
    });
    world->Tick(kStep);
    HxAdsEvent::Interstitial.OnAdRequest();

    const std::vector<SentEvent> sent = Sent();
    EXPECT_EQ(Names(sent, {"ads_", "hx_ad_impression", "ad_impression"}),
              (Strings{"ads_interstitial_request", "ads_interstitial_request_success",
                       "ads_interstitial_show", "ads_interstitial_paid", "hx_ad_impression",
                       "ad_impression", "ads_interstitial_closed", "ads_interstitial_request"}));
    // at(0) throws when no such event was sent, so a missing event fails the test instead of
    // reading past an empty list.
    const SentEvent show = Sent("ads_interstitial_show").at(0);
    EXPECT_EQ(Param(show, "level"), "4");
    EXPECT_EQ(Param(show, "connection"), "online");
    EXPECT_EQ(Param(Sent("ads_interstitial_paid").at(0), "revenue"), "0.0042");
    EXPECT_EQ(Param(Sent("ads_interstitial_closed").at(0), "placement"), "");
    EXPECT_DOUBLE_EQ(Ads().LastInterstitialCloseTime(), Now());
}

TEST_F(AdsManagerTest, rewarded_phases_and_a_failure_with_no_request_waiting) {
    Configure();
    HxAdsEvent::Rewarded.OnAdRequest();
    HxAdsEvent::Rewarded.OnAdRequestFailed(HxAdError("unit", "NoFill"));
    // The failure is still reported to analytics, as checked below, but the flag stays down
    // because this test never asked the manager for a rewarded ad.
    EXPECT_FALSE(Ads().IsRewardedLoadFailed());
    HxAdsEvent::Rewarded.OnAdShow(HxAdInfo{});
    HxAdsEvent::Rewarded.OnAdShowFailed(HxAdError("unit", "Expired"));
    HxAdsEvent::Rewarded.OnAdClosed(HxAdInfo{});
    world->Tick(kStep);

    EXPECT_EQ(Names(Sent(), {"ads_rewarded"}),
              (Strings{"ads_rewarded_request", "ads_rewarded_request_failed", "ads_rewarded_show",
                       "ads_rewarded_show_failed", "ads_rewarded_closed"}));
    EXPECT_EQ(Param(Sent("ads_rewarded_request_failed").at(0), "reason"), "NoFill");
    // Plain events: no running count.
    EXPECT_EQ(Param(Sent("ads_rewarded_request").at(0), "accumulated_count"), "<none>");
    const SentEvent show = Sent("ads_rewarded_show").at(0);
    // The whole list is compared, order included, so the rewarded show may carry no "connection"
    // as the interstitial show does.
    EXPECT_EQ(show.params, (Params{{"placement", ""}, {"level", "4"}}));
}

TEST_F(AdsManagerTest, app_open_load_state_follows_its_requests) {
    Configure();
    HxAdsEvent::AppOpen.OnAdRequestSuccess(HxAdInfo{});
    // The state is read right after each call with no tick between, so it has to change inside the
    // call itself.
    EXPECT_TRUE(Ads().IsAppOpenAdsLoaded());
    HxAdsEvent::AppOpen.OnAdRequestFailed(HxAdError("unit", "timeout"));
    EXPECT_FALSE(Ads().IsAppOpenAdsLoaded());
    HxAdsEvent::AppOpen.OnAdRequestSuccess(HxAdInfo{});
    // A new request clears the loaded state even though the success just before it had set it.
    HxAdsEvent::AppOpen.OnAdRequest();
    EXPECT_FALSE(Ads().IsAppOpenAdsLoaded());
    // App open failures send the error's full text with the unit, where the rewarded failure above
    // sends just "NoFill".
    EXPECT_EQ(Param(Sent("ads_appopen_request_failed").at(0), "reason"),
              "ID: unit\n Error by: timeout");
}

TEST_F(AdsManagerTest, collapsible_banner_revenue_is_reported_under_the_game_name_only) {
    Configure();
    // These are the same two paid calls as in the interstitial test, but with this platform and
    // format "ad_impression" must stay out of the list.
    OnWorker([] {
        const HxAdImpressionData paid = Impression("Admob", "BANNER");
        HxAdsEvent::Banner.OnAdPaid(paid);
        HxAdsEvent::OnAdPaid(paid);
    });
    world->Tick(kStep);
    EXPECT_EQ(Names(Sent(), {"ads_", "hx_ad_impression", "ad_impression"}),
              (Strings{"ads_banner_paid", "hx_ad_impression"}));
    const std::vector<SentEvent> impression = Sent("hx_ad_impression");
    bool admob = false, banner = false;
    // The values are searched without looking at their keys, so the check does not depend on what
    // the parameters are called.
    for (const auto& [key, value] : impression.at(0).params) {
        admob = admob || value == "Admob";
        banner = banner || value == "BANNER";
    }
    EXPECT_TRUE(admob);
    EXPECT_TRUE(banner);
}

TEST_F(AdsManagerTest, a_destroyed_manager_leaves_the_hub) {
    Configure();
    Ads().SetupBannerCollapsibleEvent();
    // The count has to be above zero first, or the zero after the destroy would prove nothing.
    EXPECT_GT(HxAdsEvent::Interstitial.OnAdClosedEvent.SubscriberCount(), 0u);
    engine::GameObject::Destroy(&Ads().gameObject());
    // The counts are read after a tick, which leaves time for a destroy that is carried out during
    // the frame.
    world->Tick(kStep);
    EXPECT_EQ(HxAdsEvent::Interstitial.OnAdClosedEvent.SubscriberCount(), 0u);
    EXPECT_EQ(HxAdsEvent::BannerCollapsible.OnAdClosedEvent.SubscriberCount(), 0u);
    EXPECT_EQ(HxAdsEvent::OnSDKInitializeSuccessEvent.SubscriberCount(), 0u);
    HxAdsEvent::Interstitial.OnAdClosed(HxAdInfo{});
    // The extra tick gives a report that waits for a frame the chance to come out before the list
    // is checked for emptiness.
    world->Tick(kStep);
    EXPECT_TRUE(Sent("ads_interstitial_closed").empty());
}

}  // namespace
}  // namespace Harbix::testing
