/*
 * Checks the ads event hub as lists of callbacks: they run in the order they were added, each
 * event has a list of its own, and subscribing, unsubscribing and raising may overlap on several
 * threads. The events are static and outlive a test, so the fixture clears them in TearDown; left
 * in place, callbacks that refer to a finished test's locals would be called by the next test.
 */
#include "game/ads/hx_ads_event.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace Harbix::Ads {
namespace {

class HxAdsEventTest : public ::testing::Test {
  protected:
    void TearDown() override { HxAdsEvent::ClearAll(); }
};

TEST_F(HxAdsEventTest, SubscribersRunInOrderAndUnsubscribeRemovesOnlyThatOne) {
    std::string calls;
    auto& event = HxAdsEvent::Interstitial.OnAdShowEvent;
    event.Subscribe([&](const HxAdInfo& info) { calls += "a" + info.AdID; });
    // Keeps the id of the middle callback, so removing it shows that both neighbours stay and keep
    // their order.
    const int b = event.Subscribe([&](const HxAdInfo&) { calls += "b"; });
    event.Subscribe([&](const HxAdInfo&) { calls += "c"; });
    HxAdInfo info;
    info.AdID = "1";
    HxAdsEvent::Interstitial.OnAdShow(info);
    EXPECT_EQ(calls, "a1bc");

    calls.clear();
    event.Unsubscribe(b);
    event.Unsubscribe(12345);  // unknown: ignored
    HxAdsEvent::Interstitial.OnAdShow({});
    EXPECT_EQ(calls, "ac");
    // Other groups and phases are separate lists.
    HxAdsEvent::Rewarded.OnAdShow({});
    HxAdsEvent::Interstitial.OnAdClosed({});
    EXPECT_EQ(calls, "ac");
}

TEST_F(HxAdsEventTest, RaisingWithoutSubscribersDoesNothing) {
    HxAdsEvent::BannerCollapsible.OnAdRequest();
    HxAdsEvent::OnAdPaid({});
    HxAdsEvent::OnSDKInitializeSuccess();
    EXPECT_EQ(HxAdsEvent::OnAdPaidEvent.SubscriberCount(), 0u);
}

TEST_F(HxAdsEventTest, EverySubscriberGetsItsOwnCopyOfTheRevenueRecord) {
    std::vector<double> seen;
    // Takes the record by value and spoils its copy. The second subscriber must still see 0.5, not
    // -1.
    HxAdsEvent::AppOpen.OnAdPaidEvent.Subscribe([&](HxAdImpressionData data) {
        seen.push_back(data.Revenue);
        data.Revenue = -1.0;
    });
    HxAdsEvent::AppOpen.OnAdPaidEvent.Subscribe(
        [&](HxAdImpressionData data) { seen.push_back(data.Revenue); });
    HxAdImpressionData paid;
    paid.Revenue = 0.5;
    HxAdsEvent::AppOpen.OnAdPaid(paid);
    EXPECT_EQ(seen, (std::vector<double>{0.5, 0.5}));
}

// Subscriptions from several threads at once, while another raises: none is lost.
TEST_F(HxAdsEventTest, ConcurrentSubscriptionsAreAllKept) {
    auto& event = HxAdsEvent::OnSDKInitializeSuccessEvent;
    std::atomic<bool> stop{false};
    std::thread raiser([&] {
        while (!stop) HxAdsEvent::OnSDKInitializeSuccess();
    });
    std::vector<std::thread> threads;
    std::atomic<int> calls{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                const int id = event.Subscribe([&] { ++calls; });
                // Odd passes remove what they added, so each thread keeps 100 of its 200
                // subscriptions and the four threads together keep 400.
                if (i % 2 == 1) event.Unsubscribe(id);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    stop = true;
    // The raising thread has to end before the counter is set to zero, so that the single raise
    // below accounts for the whole count of 400.
    raiser.join();
    EXPECT_EQ(event.SubscriberCount(), 4u * 100u);
    calls = 0;
    HxAdsEvent::OnSDKInitializeSuccess();
    EXPECT_EQ(calls.load(), 400);
}

}  // namespace
}  // namespace Harbix::Ads
