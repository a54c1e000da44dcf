// The formats served by the second ad network directly: the app-open ad (validity, the two show
// paths, the events of a show, revenue, failed shows, load back-off) and the collapsible banner
// (positions it loads for, its event sequence, show and hide, back-off).
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/wall_clock.h"
#include "game/ads/ad_sdks.h"
#include "game/ads/admob_app_open_ads.h"
#include "game/ads/admob_banner_collapsible.h"
#include "game/ads/hx_ads_event.h"
#include "game/base/main_thread_dispatcher.h"
#include "tests/support/game_world_fixture.h"

namespace Harbix::testing {
namespace {

using Ads::AdmobAppOpenAds;
using Ads::AdmobBannerCollapsible;
using Ads::AdSdks;
using Ads::HxAdError;
using Ads::HxAdImpressionData;
using Ads::HxAdInfo;
using Ads::HxAdsEvent;
using Ads::HxAdsEventPhases;

constexpr const char* kUnit = "network-unit";
constexpr double kHour = 3600.0;

// What one hub group raised, in order, with the hub's full-screen flag at each event and the
// scaled time of the requests and failures.
struct PhaseLog {
    struct Entry {
        std::string name;
        bool showingAds;
        double time;
    };
    std::vector<Entry> entries;

    // Each handler keeps a pointer to this log, so the log must stay at its address for as long as
    // the hub can raise events. Paid events are left out here; the fixture collects them in its
    // own lists.
    void Attach(HxAdsEventPhases& phases) {
        auto add = [this](const char* name) {
            entries.push_back(
                {name, HxAdsEvent::Instance().IsShowingAds(), engine::Time::TimeSinceStart()});
        };
        phases.OnAdRequestEvent.Subscribe([add] { add("request"); });
        phases.OnAdRequestSuccessEvent.Subscribe([add](const HxAdInfo&) { add("success"); });
        phases.OnAdRequestFailedEvent.Subscribe([add](const HxAdError&) { add("failed"); });
        phases.OnAdShowEvent.Subscribe([add](const HxAdInfo&) { add("show"); });
        phases.OnAdShowFailedEvent.Subscribe([add](const HxAdError&) { add("show failed"); });
        phases.OnAdClickedEvent.Subscribe([add](const HxAdInfo&) { add("clicked"); });
        phases.OnAdClosedEvent.Subscribe([add](const HxAdInfo&) { add("closed"); });
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Entry& entry : entries) names.push_back(entry.name);
        return names;
    }
    int Count(const std::string& name) const {
        int count = 0;
        // The comparison is evaluated before the addition and counts as 1 or 0.
        for (const Entry& entry : entries) count += entry.name == name;
        return count;
    }
    // Gives the first entry of that name, or null. The pointer goes stale once another event is
    // logged, because the vector may move its entries.
    const Entry* Find(const std::string& name) const {
        for (const Entry& entry : entries) {
            if (entry.name == name) return &entry;
        }
        return nullptr;
    }
    // Scaled seconds from each failure to the request that follows it.
    std::vector<double> RetryDelays() const {
        std::vector<double> delays;
        // Writing the bound as i + 1 keeps an empty log out of the loop, where size() - 1 would
        // wrap round to a huge number.
        for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
            // Just neighbouring pairs count. A failure at 1.0 followed by a request at 3.0 gives
            // 2.0, while a request that follows a success gives nothing.
            if (entries[i].name == "failed" && entries[i + 1].name == "request") {
                delays.push_back(entries[i + 1].time - entries[i].time);
            }
        }
        return delays;
    }
};

class AdmobFormatsTest : public GameWorldTest {
  protected:
    AdmobFormatsTest() : GameWorldTest(0.1f) {}

    void StartWorld() override {
        CreatePlainWorld();
        Enter(0);
        MainThreadDispatcher::Instance().Initialize();
        // The hub's flag is recorded with each logged event and also blocks the show on return to
        // the app, so each world starts with it lowered.
        HxAdsEvent::Instance().SetIsShowingAds(false);
    }

    // The waits are cut to zero or a hundredth of a second, but the answers still arrive
    // asynchronously, so tests must tick until they see them.
    static services::AdsSettings FastSettings() {
        services::AdsSettings settings;
        settings.network.initSeconds = 0.0f;
        settings.network.autoCloseSeconds = 0.0f;
        settings.network.collapseSeconds = 0.0f;
        settings.network.appOpen.loadSeconds = 0.01f;
        settings.network.banner.loadSeconds = 0.01f;
        return settings;
    }
    // Replaces the network stand-in; initialised unless told otherwise.
    static void Install(const services::AdsSettings& settings, bool initialize = true) {
        AdSdks::Install(settings);
        if (!initialize) return;
        AdSdks::Network().Initialize({});
        // Polls real time for roughly two seconds at least before giving up, without ticking the
        // world. A failed assertion below leaves this helper but does not stop the calling test.
        for (int i = 0; i < 2000 && !AdSdks::Network().IsInitialized(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(AdSdks::Network().IsInitialized());
    }

    // One frame; the network's executor runs as the controller would run it, unless held.
    void Tick() {
        // The world moves first and the executor second, so whatever the executor runs finds this
        // frame already finished.
        world->Tick(0.1f);
        if (pumpNetwork) AdSdks::Network().Pump();
    }
    bool TickUntil(const std::function<bool()>& done) {
        // The condition is checked before the first frame, so one that already holds costs no
        // time. The limit of 3000 frames is 300 seconds of scaled time, and the short sleep gives
        // the network's threads real time to answer.
        for (int i = 0; i < 3000 && !done(); ++i) {
            Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Checked once more after the loop, so running out of frames is reported as false.
        return done();
    }
    // Runs a fixed stretch for checks that nothing happens: 10 frames are one second of scaled
    // time.
    void TickFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Waits until the notifier has delivered every report made so far to the main thread.
    void DrainAppState() {
        bool reached = false;
        // The marker is queued on the main thread just as a real reaction would be, so seeing it
        // there means that the reports ahead of it have come through as well.
        const int id = AdSdks::Network().AddAppStateListener([&reached](services::NetworkAppState) {
            MainThreadDispatcher::Enqueue([&reached] { reached = true; });
        });
        // Background serves as the marker because another Foreground would itself count as a
        // return to the app and could start a show.
        AdSdks::Network().ReportAppState(services::NetworkAppState::Background);
        ASSERT_TRUE(TickUntil([&] { return reached; }));
        AdSdks::Network().RemoveAppStateListener(id);
        Tick();
    }

    // Initialize alone starts the load here. The wait accepts a success already in the log, so a
    // second call needs the log cleared first. It uses EXPECT because a fatal assertion cannot be
    // used in a function that returns a value.
    AdmobAppOpenAds& LoadedAppOpen() {
        auto* ads = engine::GameObject::Create("Ads")->AddComponent<AdmobAppOpenAds>();
        ads->Initialize(kUnit);
        EXPECT_TRUE(TickUntil([&] { return appOpen.Count("success") > 0; }));
        return *ads;
    }
    // Unlike the app-open ad, this one requests nothing until the test calls Load. The default
    // position, 1, is the bottom, where it is allowed to load.
    AdmobBannerCollapsible& Banner(const std::string& unit = kUnit, int targetPos = 1) {
        auto* banner = engine::GameObject::Create("Ads")->AddComponent<AdmobBannerCollapsible>();
        banner->Initialize(unit, targetPos);
        return *banner;
    }

    void SetUp() override {
        GameWorldTest::SetUp();
        appOpen.Attach(HxAdsEvent::AppOpen);
        collapsible.Attach(HxAdsEvent::BannerCollapsible);
        HxAdsEvent::AppOpen.OnAdPaidEvent.Subscribe(
            [this](HxAdImpressionData data) { groupPaid.push_back(std::move(data)); });
        // The collapsible banner reports its revenue through the plain banner group, although its
        // other phases are raised on its own group.
        HxAdsEvent::Banner.OnAdPaidEvent.Subscribe(
            [this](HxAdImpressionData data) { groupPaid.push_back(std::move(data)); });
        HxAdsEvent::OnAdPaidEvent.Subscribe(
            [this](HxAdImpressionData data) { allPaid.push_back(std::move(data)); });
    }

    bool pumpNetwork = true;
    PhaseLog appOpen;
    PhaseLog collapsible;
    std::vector<HxAdImpressionData> groupPaid;
    std::vector<HxAdImpressionData> allPaid;
};

TEST_F(AdmobFormatsTest, AppOpenAdIsGoodForFourHoursAfterItLoaded) {
    // The clock is set before the load, so the ad's age is counted from a known moment.
    engine::WallClock::SetUtcEpochMilliseconds(1'800'000'000'000);
    Install(FastSettings());
    AdmobAppOpenAds& ads = LoadedAppOpen();
    ASSERT_TRUE(ads.IsAvailable());

    // The first step ends at 14,340 seconds, one minute short of the limit. The second reaches
    // exactly 14,400, and the ad is already expired there, so the limit itself is excluded.
    engine::WallClock::Advance(3 * kHour + 59 * 60);
    EXPECT_TRUE(ads.IsAvailable());
    engine::WallClock::Advance(60);
    EXPECT_FALSE(ads.IsAvailable());

    // Showing an expired ad does nothing at all: the log gains neither a show nor a failed show,
    // and no new request.
    ads.Show();
    TickFrames(10);
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_EQ(appOpen.Names(), (std::vector<std::string>{"request", "success"}));
    // An expired ad is not replaced by itself.
    EXPECT_FALSE(ads.IsAvailable());
}

TEST_F(AdmobFormatsTest, ReturnToAppShowsOnlyWhenEnabledAndNothingElseIsOnScreen) {
    struct Case {
        const char* name;
        bool enabled;
        bool otherAdOnScreen;
        bool shows;
    };
    const Case cases[] = {
        {"disabled", false, false, false},
        {"enabled", true, false, true},
        {"enabled, interstitial on screen", true, true, false},
    };
    Install(FastSettings());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log belongs to the fixture and outlives a case, so it is emptied to make the counts
        // below start from zero.
        appOpen.entries.clear();
        auto* object = engine::GameObject::Create("Ads");
        auto* ads = object->AddComponent<AdmobAppOpenAds>();
        ads->Initialize(kUnit);
        ASSERT_TRUE(TickUntil([&] { return appOpen.Count("success") > 0; }));
        ads->UpdateEnable(c.enabled);
        HxAdsEvent::Instance().SetIsShowingAds(c.otherAdOnScreen);

        AdSdks::Network().ReportAppState(services::NetworkAppState::Foreground);
        DrainAppState();
        if (c.shows) {
            // The close needs no action from the test, because the settings close the ad after
            // zero seconds.
            EXPECT_TRUE(TickUntil([&] { return appOpen.Count("closed") > 0; }));
            EXPECT_EQ(appOpen.Count("show"), 1);
        } else {
            EXPECT_FALSE(ads->IsShowing());
            EXPECT_EQ(appOpen.Count("show"), 0);
            // A refused show does not use the ad up; it stays ready for a later return.
            EXPECT_TRUE(ads->IsAvailable());
        }
        HxAdsEvent::Instance().SetIsShowingAds(false);
        // The component goes before the next case starts, so it cannot answer that case's return
        // to the app. The extra frame lets the removal take effect.
        engine::GameObject::Destroy(object);
        Tick();
    }
}

// The start-up show goes through Show(), which shows whatever the remote switch says (the
// component is never enabled here). Revenue arrives through the network's executor.
TEST_F(AdmobFormatsTest, ShowAndCloseRaiseTheirEventsInOrderAndReportRevenue) {
    services::AdsSettings settings = FastSettings();
    settings.network.appOpen.revenue = 0.012345;  // 12,345 millionths
    Install(settings);
    AdmobAppOpenAds& ads = LoadedAppOpen();

    ads.Show();
    // Both conditions are needed: revenue comes through the executor and the next ad through its
    // own load, so one may arrive before the other.
    ASSERT_TRUE(TickUntil([&] { return appOpen.Count("success") == 2 && allPaid.size() == 1; }));
    EXPECT_FALSE(HxAdsEvent::Instance().IsShowingAds());
    EXPECT_EQ(appOpen.Names(), (std::vector<std::string>{"request", "success", "show", "closed",
                                                         "request", "success"}));
    EXPECT_TRUE(appOpen.Find("show")->showingAds);
    EXPECT_TRUE(appOpen.Find("closed")->showingAds);  // cleared right after the close event
    EXPECT_TRUE(ads.IsAvailable());                   // the next ad

    // The expected value is divided in single precision and then widened, as the reported one is.
    // The double 0.012345 differs slightly and would fail the exact comparison.
    const double revenue = static_cast<double>(12345.0f / 1000000.0f);
    ASSERT_EQ(groupPaid.size(), 1u);
    // One payment is raised twice, on the format's group and on the hub's common event, and both
    // copies must carry the same data.
    for (const HxAdImpressionData& data : {groupPaid[0], allPaid[0]}) {
        EXPECT_EQ(data.Revenue, revenue);
        EXPECT_EQ(data.Currency, "USD");
        EXPECT_EQ(data.Platform, "Admob");
        EXPECT_EQ(data.Format, "APP_OPEN");
        EXPECT_EQ(data.UnitName, kUnit);
        EXPECT_EQ(data.Source, "");
    }
}

TEST_F(AdmobFormatsTest, FailedShowDiscardsTheAdAndLoadsAnother) {
    services::AdsSettings settings = FastSettings();
    settings.network.appOpen.displayFails = true;
    Install(settings);
    AdmobAppOpenAds& ads = LoadedAppOpen();

    ads.Show();
    ASSERT_TRUE(TickUntil([&] { return appOpen.Count("success") == 2; }));
    EXPECT_EQ(appOpen.Names(), (std::vector<std::string>{"request", "success", "show failed",
                                                         "request", "success"}));
    // A show that fails does not raise the full-screen flag, so a later return to the app is not
    // blocked by it.
    EXPECT_FALSE(appOpen.Find("show failed")->showingAds);
    EXPECT_FALSE(HxAdsEvent::Instance().IsShowingAds());
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_TRUE(ads.IsAvailable());
}

TEST_F(AdmobFormatsTest, AppOpenLoadErrorsBackOffUntilALoadSucceeds) {
    Install(FastSettings(), /*initialize=*/false);  // loads fail until the SDK is ready
    auto* ads = engine::GameObject::Create("Ads")->AddComponent<AdmobAppOpenAds>();
    ads->Initialize(kUnit);
    // Two failures mean that the first retry has already run and the second, longer wait has just
    // begun.
    ASSERT_TRUE(TickUntil([&] { return appOpen.Count("failed") == 2; }));

    AdSdks::Network().Initialize({});
    // The world is not ticked while the SDK starts, so scaled time stands still and the full
    // second wait is still ahead of the third request.
    for (int i = 0; i < 2000 && !AdSdks::Network().IsInitialized(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(TickUntil([&] { return appOpen.Count("success") == 1; }));
    EXPECT_EQ(appOpen.Names(), (std::vector<std::string>{"request", "failed", "request", "failed",
                                                         "request", "success"}));
    const std::vector<double> delays = appOpen.RetryDelays();
    ASSERT_EQ(delays.size(), 2u);
    // A request can only go out on a frame, so the tolerance is one and a half frames of 0.1
    // seconds.
    EXPECT_NEAR(delays[0], 2.0, 0.15);
    EXPECT_NEAR(delays[1], 4.0, 0.15);
    EXPECT_TRUE(ads->IsAvailable());
}

TEST_F(AdmobFormatsTest, CollapsibleBannerLoadsOnlyAtTheBottom) {
    struct Case {
        const char* unit;
        int targetPos;
    };
    Install(FastSettings());
    // Two cases vary the position and the third varies the unit. In all three, both Load and Show
    // must pass without a request event.
    for (const Case& c : {Case{kUnit, 0}, Case{kUnit, 2}, Case{"", 1}}) {
        SCOPED_TRACE(c.targetPos);
        AdmobBannerCollapsible& banner = Banner(c.unit, c.targetPos);
        banner.Load();
        banner.Show();
        TickFrames(10);
        EXPECT_TRUE(collapsible.entries.empty());
        EXPECT_FALSE(banner.IsAvailable());
        EXPECT_FALSE(banner.IsShowing());
    }
    EXPECT_TRUE(allPaid.empty());
}

// The network opens the expanded part as the banner loads and collapses it by itself. The
// executor is held until the load has been seen, as a frame's order would have it.
TEST_F(AdmobFormatsTest, CollapsibleBannerReportsItsPhasesAndStaysUpUntilHidden) {
    services::AdsSettings settings = FastSettings();
    settings.network.collapseSeconds = 1.0f;  // room for a slow machine between load and pump
    Install(settings);
    AdmobBannerCollapsible& banner = Banner();

    // The load's answer reaches the log without the executor. Holding the executor keeps the
    // reports it runs from being logged ahead of "success".
    pumpNetwork = false;
    banner.Load();
    banner.Hide();  // not shown yet: nothing to hide, the loaded view stays on screen
    EXPECT_FALSE(banner.IsShowing());
    ASSERT_TRUE(TickUntil([&] { return collapsible.Count("success") == 1; }));
    EXPECT_TRUE(banner.IsAvailable());
    pumpNetwork = true;
    ASSERT_TRUE(TickUntil([&] { return collapsible.Count("closed") == 1; }));
    // The test does not tap the banner: "clicked" is the expanded part opening and "closed" is its
    // collapse. The banner itself stays loaded afterwards.
    EXPECT_EQ(collapsible.Names(),
              (std::vector<std::string>{"request", "success", "clicked", "closed"}));

    // Paid on load only because the view was still visible.
    ASSERT_EQ(groupPaid.size(), 1u);
    ASSERT_EQ(allPaid.size(), 1u);
    EXPECT_EQ(allPaid[0].Format, "BANNER");
    EXPECT_EQ(allPaid[0].Platform, "Admob");
    EXPECT_EQ(allPaid[0].Currency, "USD");
    // 500 millionths, again divided in single precision so that the exact comparison holds.
    EXPECT_EQ(allPaid[0].Revenue, static_cast<double>(500.0f / 1000000.0f));

    banner.Show();
    EXPECT_TRUE(banner.IsShowing());
    banner.Hide();
    EXPECT_FALSE(banner.IsShowing());
    banner.DestroyAds();
    EXPECT_FALSE(banner.IsAvailable());
}

TEST_F(AdmobFormatsTest, CollapsibleBannerBacksOffAndASuccessResetsTheDelay) {
    services::AdsSettings failing = FastSettings();
    failing.network.banner.fillRate = 0.0f;
    Install(failing);
    AdmobBannerCollapsible& banner = Banner();
    banner.Load();
    ASSERT_TRUE(TickUntil([&] { return collapsible.Count("failed") == 2; }));

    // Replaces the network while the banner is alive. The retry already waiting then goes to the
    // new one and succeeds.
    Install(FastSettings());  // the next retry fills
    ASSERT_TRUE(TickUntil([&] { return collapsible.Count("success") == 1; }));
    Install(failing);
    banner.Load();
    // Requests 1 and 2 fail and the third fills. The fourth comes from the explicit Load and
    // fails, and the fifth is its retry.
    ASSERT_TRUE(TickUntil([&] { return collapsible.Count("request") == 5; }));

    const std::vector<double> delays = collapsible.RetryDelays();
    ASSERT_EQ(delays.size(), 3u);
    EXPECT_NEAR(delays[0], 2.0, 0.15);
    EXPECT_NEAR(delays[1], 4.0, 0.15);
    // The success between them brought the wait back to two seconds; without that it would have
    // been longer than the four before it.
    EXPECT_NEAR(delays[2], 2.0, 0.15);
    // The destroyed banner stays down: no retry reloads it.
    banner.DestroyAds();
    TickFrames(30);
    EXPECT_EQ(collapsible.Count("request"), 5);
}

TEST_F(AdmobFormatsTest, DestroyedFormatsHearNothingMore) {
    Install(FastSettings());
    auto* object = engine::GameObject::Create("Ads");
    auto* ads = object->AddComponent<AdmobAppOpenAds>();
    auto* banner = object->AddComponent<AdmobBannerCollapsible>();
    ads->Initialize(kUnit);
    // Enabled so that the return to the app reported below is one this component would listen to
    // if it were still alive.
    ads->UpdateEnable(true);
    banner->Initialize(kUnit, 1);
    banner->Load();
    world->DestroyImmediate(object);  // the load answers are still on their way

    AdSdks::Network().ReportAppState(services::NetworkAppState::Foreground);
    DrainAppState();
    TickFrames(10);
    // The requests were logged before the object went. Answers that arrive afterwards must not
    // raise a success or a failure, nor start a retry.
    EXPECT_EQ(appOpen.Names(), (std::vector<std::string>{"request"}));
    EXPECT_EQ(collapsible.Names(), (std::vector<std::string>{"request"}));
}

}  // namespace
}  // namespace Harbix::testing
