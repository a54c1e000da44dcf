/*
 * Exercises the network SDK: its app-state events and update queue, app-open ads, and banner views
 * that the caller owns. The fixture records callbacks as strings in a shared log, and the tests
 * wait on that log because the callbacks come from another thread. Unlike the SDK itself, a loaded
 * ad or created view is an object held by shared pointer, and its callbacks have to be attached to
 * it before it is shown or loaded.
 */
#include "services/ads/ad_network_sdk.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/services/ads/ads_test_support.h"

namespace services::testing {
namespace {

const std::string UNIT = "network-unit";

class NetworkTest : public ::testing::Test {
  protected:
    // May be called twice in one test: the second call replaces the SDK but keeps the log, so
    // entries from both runs end up in one list.
    void Start(NetworkSettings settings = FastNetwork()) {
        sdk = std::make_unique<AdNetworkSdk>(std::move(settings));
    }
    bool InitializeAndWait() {
        bool succeeded = false;
        // Counts from the present length, so an "init" left by an earlier SDK in the same test
        // cannot satisfy the wait.
        const std::size_t before = log.Entries().size();
        sdk->Initialize([&](const NetworkInitStatus& s) {
            succeeded = s.succeeded;
            log.Add("init");
        });
        return log.WaitFor(before + 1) && succeeded;
    }
    // Gives back the loaded ad, or null when the load failed; the reason is then found in the log
    // as "loadFailed" and a code.
    std::shared_ptr<NetworkAppOpenAd> LoadAppOpen() {
        std::shared_ptr<NetworkAppOpenAd> loaded;
        sdk->LoadAppOpenAd(
            UNIT, {},
            [&](std::shared_ptr<NetworkAppOpenAd> ad, std::optional<NetworkAdError> error) {
                // Stored ahead of the log entry, whose mutex makes the pointer visible to a test
                // thread that has read the entry.
                loaded = std::move(ad);
                log.Add(error ? "loadFailed " + std::to_string(error->code)
                              : std::string("loaded"));
            });
        log.WaitFor(log.Entries().size() + 1);
        return loaded;
    }
    // Covers events of a show only. The outcome of an app-open load goes to the callback passed
    // with the load, whereas a banner reports it through its own callbacks.
    void Record(NetworkAppOpenAd& ad) {
        NetworkAppOpenCallbacks callbacks;
        callbacks.onOpened = [this] { log.Add("opened"); };
        callbacks.onClosed = [this] { log.Add("closed"); };
        callbacks.onClicked = [this] { log.Add("clicked"); };
        callbacks.onShowFailed = [this](const NetworkAdError& e) {
            log.Add("showFailed " + e.message);
        };
        callbacks.onPaid = [this](const NetworkAdValue& v) {
            log.Add("paid " + std::to_string(v.valueMicros) + " " + v.currencyCode);
        };
        ad.SetCallbacks(callbacks);
    }
    // Attach before LoadAd, or the load's answer may come before there is a callback to log it.
    // The paid entry leaves out the currency, unlike the app-open one.
    void Record(NetworkBannerView& view) {
        NetworkBannerCallbacks callbacks;
        callbacks.onLoaded = [this] { log.Add("loaded"); };
        callbacks.onLoadFailed = [this](const NetworkAdError& e) {
            log.Add("loadFailed " + std::to_string(e.code));
        };
        callbacks.onOpened = [this] { log.Add("opened"); };
        callbacks.onClosed = [this] { log.Add("closed"); };
        callbacks.onPaid = [this](const NetworkAdValue& v) {
            log.Add("paid " + std::to_string(v.valueMicros));
        };
        view.SetCallbacks(callbacks);
    }

    // Outlives the SDK, since members are destroyed in reverse order and the callbacks write here.
    CallbackLog log;
    std::unique_ptr<AdNetworkSdk> sdk;
};

// App-state events arrive on the worker, while work they queue must wait for Pump and run on the
// thread that calls it. No initialisation is needed for either.
TEST_F(NetworkTest, ExecutorRunsQueuedWorkOnlyInPumpOnThePumpingThread) {
    Start();
    std::atomic<int> ran{0};
    std::thread::id ranOn;
    sdk->AddAppStateListener([&](NetworkAppState state) {
        // Queued before the entry is logged, so once two entries are seen both pieces of work are
        // waiting. In the other order, Pump could run before the second was queued.
        sdk->ExecuteInUpdate([&] {
            ranOn = std::this_thread::get_id();
            ++ran;
        });
        log.Add(state == NetworkAppState::Foreground ? "foreground" : "background");
    });
    sdk->ReportAppState(NetworkAppState::Background);
    sdk->ReportAppState(NetworkAppState::Foreground);
    ASSERT_TRUE(log.WaitFor(2));
    EXPECT_FALSE(log.AnyOnTestThread());
    EXPECT_EQ(ran, 0);
    sdk->Pump();
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    // A second Pump finds nothing left: queued work runs once.
    sdk->Pump();
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(log.Entries(), (std::vector<std::string>{"background", "foreground"}));
}

TEST_F(NetworkTest, AppOpenAdLoadsShowsPaysInMillionthsAndCloses) {
    NetworkSettings settings = FastNetwork();
    // Payments are reported in millionths: 0.012345 x 1,000,000 gives the "paid 12345 USD"
    // expected below.
    settings.appOpen.revenue = 0.012345;
    Start(settings);
    ASSERT_TRUE(InitializeAndWait());
    auto ad = LoadAppOpen();
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->Unit(), UNIT);
    Record(*ad);
    ad->Show();
    ASSERT_TRUE(log.WaitForEntry("closed"));
    ad->Show();  // once per ad
    // The six entries are init, loaded, opened, paid, closed and the refusal of the second show.
    ASSERT_TRUE(log.WaitFor(6));
    EXPECT_EQ(log.Entries(),
              (std::vector<std::string>{"init", "loaded", "opened", "paid 12345 USD", "closed",
                                        "showFailed The ad has already been shown."}));
    EXPECT_FALSE(log.AnyOnTestThread());
}

// With autoClose off the ad stays open, so its state can be read. The click leaves it open, as the
// following Close still succeeds.
TEST_F(NetworkTest, AppOpenWaitsForItsButtonsWithoutAutoClose) {
    NetworkSettings settings = FastNetwork();
    settings.autoClose = false;
    Start(settings);
    ASSERT_TRUE(InitializeAndWait());
    auto ad = LoadAppOpen();
    ASSERT_NE(ad, nullptr);
    Record(*ad);
    ad->Show();
    ASSERT_TRUE(log.WaitForEntry("opened"));
    ASSERT_TRUE(sdk->CurrentFullscreenAd().has_value());
    EXPECT_EQ(sdk->CurrentFullscreenAd()->unit, UNIT);
    EXPECT_TRUE(sdk->Click());
    EXPECT_TRUE(sdk->Close());
    ASSERT_TRUE(log.WaitForEntry("closed"));
    EXPECT_FALSE(sdk->CurrentFullscreenAd().has_value());
    EXPECT_FALSE(sdk->Close());
}

TEST_F(NetworkTest, LoadsFailWithNoFillOrBeforeInitialisation) {
    NetworkSettings settings = FastNetwork();
    settings.appOpen.fillRate = 0.0f;
    settings.initSucceeds = false;
    Start(settings);
    // Loading before initialisation gives code 0, and an unfilled load after a successful start
    // gives code 3 further down.
    EXPECT_EQ(LoadAppOpen(), nullptr);
    EXPECT_FALSE(InitializeAndWait());
    EXPECT_EQ(log.Entries()[0], "loadFailed 0");

    settings.initSucceeds = true;
    // A new SDK is needed because the first was built from a copy of the settings with failing
    // initialisation. The fill rate stays 0.
    Start(settings);
    ASSERT_TRUE(InitializeAndWait());
    EXPECT_EQ(LoadAppOpen(), nullptr);
    EXPECT_EQ(log.Entries().back(), "loadFailed 3");
}

TEST_F(NetworkTest, AppOpenThatCannotDisplayAnswersShowFailed) {
    NetworkSettings settings = FastNetwork();
    settings.appOpen.displayFails = true;
    Start(settings);
    ASSERT_TRUE(InitializeAndWait());
    auto ad = LoadAppOpen();
    ASSERT_NE(ad, nullptr);
    Record(*ad);
    ad->Show();
    ASSERT_TRUE(log.WaitFor(3));
    EXPECT_EQ(log.Entries().back(), "showFailed The ad failed to show.");
    // A show that failed must not leave the ad registered as the current full-screen one.
    EXPECT_FALSE(sdk->CurrentFullscreenAd().has_value());
}

TEST_F(NetworkTest, CollapsibleBannerOpensOnLoadAndCollapses) {
    NetworkSettings settings = FastNetwork();
    settings.banner.revenue = 0.0002;
    // Keeps the banner expanded until Collapse is called, so the expanded state can be checked
    // without a race.
    settings.autoCollapse = false;
    Start(settings);
    ASSERT_TRUE(InitializeAndWait());
    auto view = sdk->CreateBannerView(UNIT, NetworkAdPosition::Bottom);
    Record(*view);
    view->LoadAd({{{AdNetworkSdk::COLLAPSIBLE_EXTRA, "bottom"}}});
    // The last of the three entries a load produces here, after "loaded" and "paid 200" (0.0002 in
    // millionths), so the state below is settled.
    ASSERT_TRUE(log.WaitForEntry("opened"));
    auto state = view->State();
    EXPECT_TRUE(state.loaded);
    EXPECT_TRUE(state.visible) << "a loaded view is on screen without Show";
    EXPECT_TRUE(state.expanded);
    EXPECT_TRUE(view->Collapse());
    ASSERT_TRUE(log.WaitForEntry("closed"));
    EXPECT_FALSE(view->State().expanded);
    EXPECT_FALSE(view->Collapse());
    EXPECT_EQ(log.Entries(),
              (std::vector<std::string>{"init", "loaded", "paid 200", "opened", "closed"}));

    view->Destroy();
    // Destroy empties the view but the shared pointer stays valid, so later calls must be harmless
    // and a click must return false.
    EXPECT_FALSE(view->State().loaded);
    view->LoadAd({});
    view->Show();
    EXPECT_FALSE(view->Click());
}

TEST_F(NetworkTest, PlainBannerNeitherExpandsNorPaysWhileHidden) {
    Start();
    ASSERT_TRUE(InitializeAndWait());
    auto view = sdk->CreateBannerView(UNIT, NetworkAdPosition::Bottom);
    Record(*view);
    // Has to come before LoadAd, because a loaded view is on screen by default and would be paid
    // at once.
    view->Hide();
    view->LoadAd({});
    ASSERT_TRUE(log.WaitForEntry("loaded"));
    EXPECT_FALSE(view->State().expanded);
    view->Show();
    ASSERT_TRUE(log.WaitFor(3));
    // The fast settings leave revenue at its default, so 500 millionths is tied to a default of
    // 0.0005 and changes with it.
    EXPECT_EQ(log.Entries(), (std::vector<std::string>{"init", "loaded", "paid 500"}));
}

// Of four views only one qualifies: the others are hidden, released by the test, or never loaded.
TEST_F(NetworkTest, BannerViewsOnScreenAreTheLoadedVisibleOnesTheGameHolds) {
    Start();
    ASSERT_TRUE(InitializeAndWait());
    auto shown = sdk->CreateBannerView(UNIT, NetworkAdPosition::Top);
    auto hidden = sdk->CreateBannerView("hidden-unit", NetworkAdPosition::Bottom);
    auto dropped = sdk->CreateBannerView("dropped-unit", NetworkAdPosition::Bottom);
    auto unloaded = sdk->CreateBannerView("unloaded-unit", NetworkAdPosition::Bottom);
    hidden->Hide();
    // Iterates over pointers to the shared pointers, so the loop takes no ownership and the reset
    // below drops the test's only reference.
    for (auto* view : {&shown, &hidden, &dropped}) {
        Record(**view);
        (*view)->LoadAd({});
    }
    ASSERT_TRUE(log.WaitFor(6));  // init, three loads, two paid
    // Released after the wait, because its load and payment are among the six entries counted.
    dropped.reset();

    std::vector<std::shared_ptr<NetworkBannerView>> views;
    ASSERT_EQ(sdk->BannerViewsOnScreen(views), 1u);
    EXPECT_EQ(views[0], shown);
    views.clear();
    shown->Destroy();
    EXPECT_EQ(sdk->BannerViewsOnScreen(views), 0u);
}

}  // namespace
}  // namespace services::testing
