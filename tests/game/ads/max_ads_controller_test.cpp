// The mediation controller over the SDK stand-ins: start-up, retries, the backup interstitial,
// hub events, banners, the rewarded outcome and the mediation app-open ad.
#include "game/ads/max_ads_controller.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/device_info.h"
#include "game/ads/ad_sdks.h"
#include "game/ads/admob_app_open_ads.h"
#include "game/ads/admob_banner_collapsible.h"
#include "game/ads/hx_ads_event.h"
#include "game/ads/hx_ads_settings.h"
#include "game/ads/max_app_open_ads.h"
#include "game/base/event_dispatcher.h"
#include "game/base/main_thread_dispatcher.h"
#include "tests/support/game_world_fixture.h"

namespace Harbix::testing {
namespace {

using Ads::AdSdks;
using Ads::HxAdsEvent;

// Both app-open units are set, and the controller then prefers the mediation one. A test that
// needs the other choice writes its own settings.
constexpr const char* kSettings = R"({"ApplovinSDKKey":"key","MAX_AdInterstitialID":"inter-main",
    "MAX_AdInterstitialBackupID":"inter-backup","MAX_AdRewardedID":"rewarded",
    "MAX_AdBannerID":"banner","MAX_MRECsID":"mrec","MAX_AppOpenID":"open-max",
    "AndroidAppOpenID":"open-net","AM_AndroidBannerCollapsibleID":"collapsible"})";

// The handlers a test drives directly, for notice orders the stand-in does not produce.
class ControllerUnderTest : public MAXAdsController {
  public:
    using MAXAdsController::OnInterstitialLoaded;
    using MAXAdsController::OnInterstitialLoadFailed;
    using MAXAdsController::OnRewardedHidden;
    using MAXAdsController::OnRewardedReceived;
};

// Loads take a hundredth of a second instead of zero, so answers still arrive from outside the
// calling code and a test must tick to receive them.
services::AdsSettings FastSdks() {
    services::AdsSettings settings;
    settings.mediation.initSeconds = 0.01f;
    services::AdFormatSettings& formats = settings.mediation.formats;
    for (services::AdUnitSettings* unit : {&formats.interstitial, &formats.rewarded,
                                           &formats.banner, &formats.mrec, &formats.appOpen}) {
        unit->loadSeconds = 0.01f;
    }
    settings.network.initSeconds = 0.01f;
    settings.network.appOpen.loadSeconds = 0.01f;
    settings.network.banner.loadSeconds = 0.01f;
    return settings;
}

// Fills in just the unit and the format, for notices that a test hands to the controller itself;
// the other fields keep their defaults.
services::MediationAdInfo InfoOf(const std::string& unit, const char* format) {
    services::MediationAdInfo info;
    info.adUnitIdentifier = unit;
    info.format = format;
    return info;
}

class MAXAdsControllerTest : public GameWorldTest {
  protected:
    // One sixteenth of a second is exact in binary, so adding frames gathers no rounding error.
    // Two seconds are exactly 32 frames, and times can be compared to within one frame.
    static constexpr float kFrame = 0.0625f;

    MAXAdsControllerTest() : GameWorldTest(kFrame) {}

    void PrepareLaunch() override {
        // The folder has to exist before the settings are written, since the file stream would
        // otherwise fail to open without a word.
        std::filesystem::create_directories(dir / "res");
        engine::Resources::SetRoot(dir / "res");
        WriteSettings(kSettings);
    }
    void StartWorld() override {
        CreatePlainWorld();
        Enter(0);
        MainThreadDispatcher::Instance().Initialize();
    }

    // Before the first read of the asset in a launch.
    void WriteSettings(const std::string& json) {
        // The stream is a temporary and closes at the end of the statement, so the text is in the
        // file before anything reads it. Any earlier settings are replaced whole.
        std::ofstream(dir / "res" / "HxAdsSettings.json", std::ios::trunc) << json;
    }

    ControllerUnderTest& Create(const services::AdsSettings& sdks = FastSdks()) {
        AdSdks::Install(sdks);
        engine::World::BuildScope scope;
        return *engine::GameObject::Create("AdsManager")->AddComponent<ControllerUnderTest>();
    }

    // The ads manager's start-up: the consent step, then the settings; the SDK ready at return.
    ControllerUnderTest& Start(int bannerPos, bool appOpenEnable = false, bool backup = false,
                               const services::AdsSettings& sdks = FastSdks()) {
        ControllerUnderTest& controller = Create(sdks);
        controller.InitializeConsent({}, {}, false);
        // The settings usually arrive while the SDK is still starting, so the first loads wait
        // until it is ready.
        controller.SetupSetting(HxAdsSettings::Instance(), bannerPos, appOpenEnable, backup);
        // The state has three values: none before the start, false while starting and true when
        // ready. An empty optional is not equal to true, so the wait covers the first two.
        EXPECT_TRUE(TickUntil([] { return Ads::AdsController::InitState() == true; }));
        return controller;
    }

    // Sixteen frames make one second of scaled time.
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Tick(kFrame);
    }
    // Frames until `done`, with a little real time for the SDK threads; bounded against hangs.
    bool TickUntil(const std::function<bool()>& done) {
        // The condition is tested before each frame, so one that already holds costs nothing. The
        // limit of 3000 frames is 187.5 seconds of scaled time, well beyond the delays waited for
        // here.
        for (int i = 0; i < 3000 && !done(); ++i) {
            Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Scaled time moves with the frames, so measured delays do not depend on how fast the machine
    // runs.
    static double Now() { return engine::Time::TimeSinceStart(); }
};

TEST_F(MAXAdsControllerTest, start_up_completes_consent_then_starts_the_sdk_then_preloads) {
    // The settings and the SDK can be ready in either order, and the first loads need both. Each
    // pass holds one of them back and expects the same sequence of events.
    for (const bool settingsFirst : {false, true}) {
        SCOPED_TRACE(settingsFirst ? "settings before the SDK is ready" : "SDK ready first");
        if (settingsFirst) Relaunch();
        EXPECT_FALSE(Ads::AdsController::InitState().has_value());
        std::vector<std::string> order;
        double consentAt = -1.0;
        // The handlers refer to this pass's own locals, so they are subscribed again in each pass,
        // after the relaunch.
        HxAdsEvent::OnSDKInitializeSuccessEvent.Subscribe([&] { order.push_back("sdk ready"); });
        HxAdsEvent::AppOpen.OnAdRequestEvent.Subscribe([&] { order.push_back("app-open"); });
        HxAdsEvent::Interstitial.OnAdRequestEvent.Subscribe([&] { order.push_back("inter"); });
        HxAdsEvent::Rewarded.OnAdRequestEvent.Subscribe([&] { order.push_back("rewarded"); });

        const double startedAt = Now();
        ControllerUnderTest& controller = Create();
        controller.InitializeConsent(
            [&] {
                order.push_back("consent");
                consentAt = Now();
            },
            [&] { order.push_back("consent form"); }, false);
        // The cast gives null for a missing ad as well as for one of another type, so a single
        // check covers both.
        EXPECT_NE(dynamic_cast<Ads::MAXAppOpenAds*>(controller.AppOpenAd()), nullptr);
        EXPECT_NE(dynamic_cast<Ads::AdmobBannerCollapsible*>(controller.BannerCollapsible()),
                  nullptr);
        if (settingsFirst) controller.SetupSetting(HxAdsSettings::Instance(), 1, false, false);

        ASSERT_TRUE(TickUntil([] { return Ads::AdsController::InitState() == true; }));
        // Consent is reported after a fixed delay and not at once. It can only be noticed on a
        // frame, hence the tolerance of one frame.
        EXPECT_NEAR(consentAt - startedAt, MAXAdsController::DELAY_INITIALIZE_SECONDS, kFrame);
        if (!settingsFirst) {
            // With the SDK ready but no settings yet, ten frames pass without a request or a
            // banner.
            Tick(10);
            EXPECT_EQ(order, (std::vector<std::string>{"consent", "sdk ready"}));
            EXPECT_FALSE(AdSdks::Mediation().BannerState("banner"));
            controller.SetupSetting(HxAdsSettings::Instance(), 1, false, false);
        }
        // No frame runs between the late SetupSetting and this check, so the requests go out
        // inside that call when the SDK is already up.
        EXPECT_EQ(order, (std::vector<std::string>{"consent", "sdk ready", "app-open", "inter",
                                                   "rewarded"}));
        EXPECT_TRUE(AdSdks::Mediation().BannerState("banner"));
        EXPECT_TRUE(AdSdks::Mediation().MRecState("mrec"));
    }
    // The SDK state belongs to the process.
    Relaunch();
    EXPECT_FALSE(Ads::AdsController::InitState().has_value());
}

TEST_F(MAXAdsControllerTest, the_consent_form_variant_starts_the_sdk_once_the_form_is_dismissed) {
    services::AdsSettings sdks = FastSdks();
    sdks.consent.requestSeconds = 0.01f;
    // The form is required and does not complete by itself, so the start-up stays halted until the
    // test dismisses it.
    sdks.consent.formRequired = true;
    sdks.consent.formLoadSeconds = 0.01f;
    sdks.consent.autoComplete = false;
    ControllerUnderTest& controller = Create(sdks);
    controller.InitializeGoogleMobileAdsConsent();
    ASSERT_TRUE(TickUntil([] { return AdSdks::Consent().IsFormShowing(); }));
    Tick(10);
    // The form has been open for ten frames and the SDK has not even begun to start, which is why
    // there is no value here rather than false.
    EXPECT_FALSE(Ads::AdsController::InitState().has_value());

    ASSERT_TRUE(AdSdks::Consent().CompleteForm());
    ASSERT_TRUE(TickUntil([] { return Ads::AdsController::InitState() == true; }));
    // The answer given in the form must have been passed on to the mediation SDK by the time it is
    // ready.
    EXPECT_TRUE(AdSdks::Mediation().HasUserConsent());
}

TEST_F(MAXAdsControllerTest, without_a_mediation_app_open_unit_the_second_network_serves_it) {
    // Written before Start, which is where the settings are first read. Without a mediation
    // app-open unit the controller falls back to the other network.
    WriteSettings(R"({"MAX_AdInterstitialID":"inter-main","AndroidAppOpenID":"open-net"})");
    int appOpenRequests = 0;
    HxAdsEvent::AppOpen.OnAdRequestEvent.Subscribe([&] { ++appOpenRequests; });
    ControllerUnderTest& controller = Start(0);
    EXPECT_NE(dynamic_cast<Ads::AdmobAppOpenAds*>(controller.AppOpenAd()), nullptr);
    // Loaded once the second network has started.
    EXPECT_TRUE(TickUntil([&] { return appOpenRequests == 1; }));
}

TEST_F(MAXAdsControllerTest, banner_and_rectangle_heights_follow_the_screen_density) {
    struct Case {
        float dpi;
        float adaptiveDp;
        bool tablet;
        int banner;
        int rectangle;
    };
    // Heights are density-independent units times dpi / 160. At 440 dpi the factor is 2.75, so 50
    // gives 137.5 and 250 gives 687.5. At 320 dpi it is 2: the tablet's 90 gives 180, and an
    // adaptive 60.9 is cut to 60 before scaling and gives 120.
    const Case cases[] = {
        {440.0f, 0.0f, false, 138, 688},   // 137.5 and 687.5 go to the even neighbour
        {424.0f, 0.0f, false, 132, 662},   // 132.5 and 662.5 likewise
        {320.0f, 0.0f, true, 180, 500},    // no adaptive height on a tablet: 90
        {320.0f, 60.9f, false, 120, 500},  // the adaptive height, truncated
    };
    bool first = true;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.dpi);
        // The first row uses the launch that the fixture has already made; the later rows need a
        // fresh one, because the SDK state lasts as long as the process.
        if (!first) Relaunch();
        first = false;
        // The density is set after the relaunch and before the controller starts, so the heights
        // are worked out from this row's value.
        engine::DeviceInfo::SetDpi(row.dpi);
        services::AdsSettings sdks = FastSdks();
        sdks.mediation.adaptiveBannerHeight = row.adaptiveDp;
        sdks.mediation.isTablet = row.tablet;
        ControllerUnderTest& controller = Start(1, false, false, sdks);
        EXPECT_EQ(controller.GetBannerHeight(), row.banner);
        EXPECT_EQ(controller.GetMRECHeight(), row.rectangle);
    }
}

TEST_F(MAXAdsControllerTest, failed_interstitial_loads_back_off_and_a_success_resets_the_delay) {
    services::AdsSettings sdks = FastSdks();
    services::AdUnitSettings never;
    never.loadSeconds = 3600.0f;  // the test answers for the SDK
    sdks.mediation.units["inter-main"] = never;
    std::vector<double> requests;
    std::vector<std::string> reasons;
    HxAdsEvent::Interstitial.OnAdRequestEvent.Subscribe([&] { requests.push_back(Now()); });
    HxAdsEvent::Interstitial.OnAdRequestFailedEvent.Subscribe(
        [&](const Ads::HxAdError& error) { reasons.push_back(error.Message); });
    ControllerUnderTest& controller = Start(0, false, false, sdks);
    // The first request comes from the preload at start-up. The delays below are measured from the
    // failures that follow it.
    ASSERT_EQ(requests.size(), 1u);

    const services::MediationError noFill{services::MediationErrorCode::NoFill, "no fill"};
    // Reports a failure and returns the scaled seconds until the next request. Counting from the
    // size beforehand makes it wait for a new request instead of finding an old one.
    auto failAndMeasure = [&] {
        const std::size_t before = requests.size();
        const double failedAt = Now();
        controller.OnInterstitialLoadFailed("inter-main", noFill);
        EXPECT_TRUE(TickUntil([&] { return requests.size() == before + 1; }));
        return requests.back() - failedAt;
    };
    // The wait doubles with each failure in a row: 2, 4, then 8 seconds.
    for (const double expected : {2.0, 4.0, 8.0}) {
        EXPECT_NEAR(failAndMeasure(), expected, kFrame);
    }
    controller.OnInterstitialLoaded("inter-main", InfoOf("inter-main", "INTER"));
    EXPECT_TRUE(controller.IsInterstitialAdsLoaded());
    // The success has cleared the count of failures, so the wait is 2 seconds again instead of the
    // 16 that would have come next.
    EXPECT_NEAR(failAndMeasure(), 2.0, kFrame);
    // There are four failures, three in the loop and one after the success. The hub's message is
    // the name of the error code, not the SDK's own text "no fill".
    EXPECT_EQ(reasons, std::vector<std::string>(4, "NoFill"));
}

TEST_F(MAXAdsControllerTest, the_backup_interstitial_is_used_first_and_then_the_main_unit) {
    std::vector<double> requests;
    std::vector<std::string> loaded;
    std::vector<std::string> shown;
    HxAdsEvent::Interstitial.OnAdRequestEvent.Subscribe([&] { requests.push_back(Now()); });
    HxAdsEvent::Interstitial.OnAdRequestSuccessEvent.Subscribe(
        [&](const Ads::HxAdInfo& info) { loaded.push_back(info.AdID); });
    HxAdsEvent::Interstitial.OnAdShowEvent.Subscribe(
        [&](const Ads::HxAdInfo& info) { shown.push_back(info.AdID); });

    // Consent and settings are given separately here, because the delay is counted from
    // SetupSetting on an SDK that is already up. Start would hide that moment.
    ControllerUnderTest& controller = Create();
    controller.InitializeConsent({}, {}, false);
    ASSERT_TRUE(TickUntil([] { return Ads::AdsController::InitState() == true; }));
    const double preloadAt = Now();
    controller.SetupSetting(HxAdsSettings::Instance(), 0, false, true);
    // With the backup switched on, the first request is held back instead of being sent inside the
    // call.
    EXPECT_TRUE(requests.empty());
    ASSERT_TRUE(TickUntil([&] { return controller.IsInterstitialAdsLoaded(); }));
    // One request was enough to have an ad ready, so the main unit has not been asked for
    // alongside the backup.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NEAR(requests[0] - preloadAt, MAXAdsController::BACKUP_REQUEST_DELAY_SECONDS, kFrame);
    EXPECT_EQ(loaded, std::vector<std::string>{"inter-backup"});

    controller.ShowInterstitialAds();
    // The wait is for the replacement that follows the first show. It comes from the main unit,
    // and the second show uses it.
    ASSERT_TRUE(TickUntil([&] { return loaded.size() == 2; }));
    controller.ShowInterstitialAds();
    ASSERT_TRUE(TickUntil([&] { return loaded.size() == 3; }));
    EXPECT_EQ(shown, (std::vector<std::string>{"inter-backup", "inter-main"}));
    // The backup serves once. After the second show the main unit is loaded again, so later rounds
    // stay with it.
    EXPECT_EQ(loaded, (std::vector<std::string>{"inter-backup", "inter-main", "inter-main"}));
}

TEST_F(MAXAdsControllerTest, an_interstitial_life_raises_the_hub_events_in_order) {
    std::vector<std::string> events;
    Ads::HxAdInfo loadedInfo;
    Ads::HxAdImpressionData paid;
    bool showingAtClose = false;
    auto& group = HxAdsEvent::Interstitial;
    group.OnAdRequestEvent.Subscribe([&] { events.push_back("request"); });
    group.OnAdRequestSuccessEvent.Subscribe([&](const Ads::HxAdInfo& info) {
        events.push_back("success");
        loadedInfo = info;
    });
    group.OnAdShowEvent.Subscribe([&](const Ads::HxAdInfo&) { events.push_back("show"); });
    group.OnAdPaidEvent.Subscribe([&](Ads::HxAdImpressionData data) {
        events.push_back("paid");
        paid = data;
    });
    HxAdsEvent::OnAdPaidEvent.Subscribe(
        [&](Ads::HxAdImpressionData) { events.push_back("any paid"); });
    group.OnAdClosedEvent.Subscribe([&](const Ads::HxAdInfo&) {
        events.push_back("closed");
        // Read inside the handler, because the flag is lowered after the close event. A listener
        // can therefore still tell that the ad was on screen.
        showingAtClose = HxAdsEvent::Instance().IsShowingAds();
    });

    ControllerUnderTest& controller = Start(0);
    ASSERT_TRUE(TickUntil([&] { return controller.IsInterstitialAdsLoaded(); }));
    controller.ShowInterstitialAds();
    // The seventh event is the request for the next ad, which the controller sends by itself after
    // the close.
    ASSERT_TRUE(TickUntil([&] { return events.size() >= 7; }));
    // The payment is raised first on the interstitial group and then on the hub's common event,
    // both between show and close.
    EXPECT_EQ(events, (std::vector<std::string>{"request", "success", "show", "paid", "any paid",
                                                "closed", "request"}));
    EXPECT_TRUE(showingAtClose);
    EXPECT_TRUE(TickUntil([] { return !HxAdsEvent::Instance().IsShowingAds(); }));

    EXPECT_EQ(loadedInfo.AdID, "inter-main");
    EXPECT_EQ(loadedInfo.Format, "INTER");
    EXPECT_EQ(loadedInfo.Mediation, "AppLovin");
    EXPECT_EQ(loadedInfo.Platform, "");
    // In an impression the mediation's name stands under Platform and the network that filled the
    // ad under Source. The load notice above carries the mediation's name under Mediation instead.
    EXPECT_EQ(paid.Platform, "AppLovin");
    EXPECT_EQ(paid.Currency, "USD");
    EXPECT_EQ(paid.UnitName, "inter-main");
    EXPECT_EQ(paid.Format, "INTER");
    EXPECT_EQ(paid.Source, "Gildrun Test Network");
    EXPECT_DOUBLE_EQ(paid.Revenue, 0.0005);
}

TEST_F(MAXAdsControllerTest, banner_position_zero_destroys_it_and_a_new_position_recreates_it) {
    ControllerUnderTest& controller = Start(1);
    ASSERT_TRUE(TickUntil([&] { return controller.IsBannerLoaded(); }));
    services::AdMediationSdk& sdk = AdSdks::Mediation();
    // Asserted and not just expected, since the next lines read through the result and must not do
    // so when there is no banner.
    ASSERT_TRUE(sdk.BannerState("banner"));
    EXPECT_EQ(sdk.BannerState("banner")->position, services::AdViewPosition::BottomCenter);
    EXPECT_EQ(sdk.BannerExtraParameter("banner", "adaptive_banner"), "true");
    const services::AdViewColor background = sdk.BannerState("banner")->background;
    // With channels that go up to 1, a sum of 4 means that all four are full: opaque white.
    EXPECT_EQ(background.r + background.g + background.b + background.a, 4.0f);

    // Position 0 means no banner. The view is destroyed rather than hidden, so the loaded state
    // has to go with it.
    controller.UpdateBannerOption(0);
    EXPECT_FALSE(sdk.BannerState("banner"));
    EXPECT_FALSE(controller.IsBannerLoaded());

    controller.UpdateBannerOption(1);
    // The view exists as soon as the call returns, but its ad still has to load, which is why the
    // loaded state is waited for below.
    ASSERT_TRUE(sdk.BannerState("banner"));
    EXPECT_EQ(sdk.BannerState("banner")->position, services::AdViewPosition::BottomCenter);
    EXPECT_TRUE(TickUntil([&] { return controller.IsBannerLoaded(); }));

    // Moving from one position to another works directly, without passing through 0: here 1 is the
    // bottom and 2 the top.
    controller.UpdateBannerOption(2);
    ASSERT_TRUE(sdk.BannerState("banner"));
    EXPECT_EQ(sdk.BannerState("banner")->position, services::AdViewPosition::TopCenter);
}

TEST_F(MAXAdsControllerTest, a_banner_asked_for_before_the_sdk_is_ready_shows_once_loaded) {
    ControllerUnderTest& controller = Create();
    // There is no view to show yet, so the controller has to remember the wish and apply it once
    // the banner has been created.
    controller.ShowBanner();
    controller.InitializeConsent({}, {}, false);
    controller.SetupSetting(HxAdsSettings::Instance(), 1, false, false);
    ASSERT_TRUE(TickUntil([&] { return controller.IsBannerLoaded(); }));
    EXPECT_TRUE(AdSdks::Mediation().BannerState("banner")->visible);

    controller.HideBanner();
    EXPECT_FALSE(AdSdks::Mediation().BannerState("banner")->visible);
}

TEST_F(MAXAdsControllerTest, the_bus_hears_each_time_the_banner_comes_on_screen_and_goes_off) {
    std::vector<std::string> heard;
    EventDispatcher& bus = EventDispatcher::Instance();
    const auto listen = [&heard](HxEventID id, std::string name) {
        // The address of the list and the event's number are passed along with the handler. The
        // name is captured by value because the parameter is gone by the time an event arrives.
        return EventCallback::Make(&heard, static_cast<int>(id),
                                   [&heard, name](const EventPayload&) { heard.push_back(name); });
    };
    // Both callbacks are kept because the same ones are needed to remove the listeners at the end.
    const EventCallback shown = listen(HxEventID::BannerShown, "shown");
    const EventCallback hidden = listen(HxEventID::BannerHidden, "hidden");
    bus.RegisterListener(HxEventID::BannerShown, shown);
    bus.RegisterListener(HxEventID::BannerHidden, hidden);

    ControllerUnderTest& controller = Create();
    // Asked for before the SDK is ready: nothing on screen yet.
    controller.ShowBanner();
    EXPECT_TRUE(heard.empty());
    controller.InitializeConsent({}, {}, false);
    controller.SetupSetting(HxAdsSettings::Instance(), 1, false, false);
    ASSERT_TRUE(TickUntil([&] { return controller.IsBannerLoaded(); }));
    EXPECT_TRUE(controller.IsBannerShowing());
    // The early wish was not announced when it was made. The notice comes with the banner's actual
    // appearance, and just once.
    EXPECT_EQ(heard, (std::vector<std::string>{"shown"}));

    // Asked again while it shows, or hidden twice: one notice per change.
    controller.ShowBanner();
    controller.HideBanner();
    controller.HideBanner();
    EXPECT_FALSE(controller.IsBannerShowing());
    controller.ShowBanner();
    // A banner position of 0 takes it away.
    controller.UpdateBannerOption(0);
    EXPECT_FALSE(controller.IsBannerShowing());
    // Showing it again and hiding it a second time add nothing. The last "hidden" comes from
    // position 0, so destroying a visible banner is announced like hiding it.
    EXPECT_EQ(heard, (std::vector<std::string>{"shown", "hidden", "shown", "hidden"}));
    // The handlers refer to the local list, so they leave the bus before that list goes away.
    bus.RemoveListener(HxEventID::BannerShown, shown);
    bus.RemoveListener(HxEventID::BannerHidden, hidden);
}

TEST_F(MAXAdsControllerTest, every_rewarded_show_reports_exactly_one_outcome) {
    enum class Then {
        Nothing,
        RewardInTheFrameAfterClose,
        RewardLongAfterClose,
        HiddenAfterFailure
    };
    struct Case {
        const char* name;
        bool grantsReward;
        bool rewardAfterHidden;
        bool displayFails;
        Then then;
        bool success;
    };
    const Case cases[] = {
        {"reward before close", true, false, false, Then::Nothing, true},
        {"reward right after close", true, true, false, Then::Nothing, true},
        {"reward in the frame after close", false, false, false, Then::RewardInTheFrameAfterClose,
         true},
        {"reward long after close", false, false, false, Then::RewardLongAfterClose, false},
        {"no reward", false, false, false, Then::Nothing, false},
        {"display failed", true, false, true, Then::Nothing, false},
        {"display failed, then hidden", true, false, true, Then::HiddenAfterFailure, false},
    };
    const services::MediationReward reward{"coins", 1};
    const services::MediationAdInfo info = InfoOf("rewarded", "REWARDED");
    bool first = true;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        if (!first) Relaunch();
        first = false;
        services::AdsSettings sdks = FastSdks();
        sdks.mediation.formats.rewarded.grantsReward = row.grantsReward;
        sdks.mediation.formats.rewarded.rewardAfterHidden = row.rewardAfterHidden;
        sdks.mediation.formats.rewarded.displayFails = row.displayFails;
        int closed = 0;
        HxAdsEvent::Rewarded.OnAdClosedEvent.Subscribe([&](const Ads::HxAdInfo&) { ++closed; });
        ControllerUnderTest& controller = Start(0, false, false, sdks);
        ASSERT_TRUE(TickUntil([&] { return controller.IsRewardedVideoLoaded(); }));

        int successes = 0;
        int failures = 0;
        auto show = [&] {
            controller.ShowRewardedVideo([&] { ++successes; }, [&] { ++failures; });
        };
        show();
        if (row.then == Then::RewardInTheFrameAfterClose) {
            ASSERT_TRUE(TickUntil([&] { return closed == 1; }));
            // The close alone does not decide the outcome. The controller waits a little for a
            // reward that arrives after it, and this notice falls within that time.
            EXPECT_EQ(successes + failures, 0);
            controller.OnRewardedReceived("rewarded", reward, info);
        }
        // Either callback ends the wait, so a wrong outcome shows up in the counts below instead
        // of as a timeout.
        ASSERT_TRUE(TickUntil([&] { return successes + failures > 0; }));
        Tick(4);
        if (row.then == Then::RewardLongAfterClose) {
            // By now the show has already been reported as failed, so this reward comes too late
            // to change it.
            controller.OnRewardedReceived("rewarded", reward, info);
        }
        if (row.then == Then::HiddenAfterFailure) controller.OnRewardedHidden("rewarded", info);
        // One more second of frames gives a second, unwanted callback the chance to appear before
        // the counts are checked.
        Tick(16);
        EXPECT_EQ(successes, row.success ? 1 : 0);
        EXPECT_EQ(failures, row.success ? 0 : 1);
        // The next ad is loaded, and a late notice has not carried over into its show.
        ASSERT_TRUE(TickUntil([&] { return controller.IsRewardedVideoLoaded(); }));
        // The second show earns no reward of its own, so it has to fail. Had the controller kept
        // the late notice, this show would wrongly succeed.
        if (row.then == Then::RewardLongAfterClose) {
            successes = failures = 0;
            show();
            ASSERT_TRUE(TickUntil([&] { return successes + failures > 0; }));
            Tick(16);
            EXPECT_EQ(successes, 0);
            EXPECT_EQ(failures, 1);
        }
    }
}

TEST_F(MAXAdsControllerTest, a_rewarded_show_asked_while_one_is_open_fails_at_once) {
    ControllerUnderTest& controller = Start(0);
    ASSERT_TRUE(TickUntil([&] { return controller.IsRewardedVideoLoaded(); }));
    int firstSuccess = 0, firstFailure = 0, secondSuccess = 0, secondFailure = 0;
    controller.ShowRewardedVideo([&] { ++firstSuccess; }, [&] { ++firstFailure; });
    controller.ShowRewardedVideo([&] { ++secondSuccess; }, [&] { ++secondFailure; });
    // No frame has run since the call, so the refusal is reported inside it, and through the
    // second caller's own callback.
    EXPECT_EQ(secondFailure, 1);
    ASSERT_TRUE(TickUntil([&] { return firstSuccess + firstFailure > 0; }));
    Tick(16);
    // The refused request must not replace the callbacks of the show already open, which still
    // ends with its own reward.
    EXPECT_EQ(firstSuccess, 1);
    EXPECT_EQ(firstFailure, 0);
    EXPECT_EQ(secondSuccess, 0);
    EXPECT_EQ(secondFailure, 1);
}

TEST_F(MAXAdsControllerTest, a_failed_sdk_start_leaves_every_ad_operation_inert) {
    services::AdsSettings sdks = FastSdks();
    // The start is attempted and then fails, so the controller has its settings but not a usable
    // SDK.
    sdks.mediation.initSucceeds = false;
    int requests = 0;
    HxAdsEvent::Interstitial.OnAdRequestEvent.Subscribe([&] { ++requests; });
    HxAdsEvent::Rewarded.OnAdRequestEvent.Subscribe([&] { ++requests; });
    HxAdsEvent::AppOpen.OnAdRequestEvent.Subscribe([&] { ++requests; });
    bool consent = false;
    ControllerUnderTest& controller = Create(sdks);
    controller.InitializeConsent([&] { consent = true; }, {}, false);
    controller.SetupSetting(HxAdsSettings::Instance(), 1, true, false);
    ASSERT_TRUE(TickUntil([&] { return consent; }));
    // False here is a present value, meaning that the start is under way. The next line waits for
    // it to become empty again, which is how a failed start ends.
    EXPECT_EQ(Ads::AdsController::InitState(), false);  // started
    EXPECT_TRUE(TickUntil([] { return !Ads::AdsController::InitState().has_value(); }));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "did not initialise"));

    int failures = 0;
    // A rewarded show must answer even when no ad can come, or its caller would wait forever. The
    // failure arrives inside the call.
    controller.ShowRewardedVideo({}, [&] { ++failures; });
    EXPECT_EQ(failures, 1);
    controller.ShowBanner();
    controller.ShowInterstitialAds();
    controller.RequestInterstitialAds();
    controller.ShowMRec();
    controller.ShowAppOpen();
    // Thirty frames are nearly two seconds, far longer than the loads would take, so a request
    // would have been seen by now.
    Tick(30);
    EXPECT_EQ(requests, 0);
    EXPECT_FALSE(controller.IsInterstitialAdsLoaded());
    EXPECT_FALSE(controller.IsRewardedVideoLoaded());
    EXPECT_FALSE(controller.IsBannerLoaded());
    EXPECT_FALSE(controller.IsAppOpenAdsAvailable());
    EXPECT_FALSE(AdSdks::Mediation().BannerState("banner"));
}

TEST_F(MAXAdsControllerTest, the_mediation_app_open_ad_shows_on_return_unless_an_ad_is_on_screen) {
    int loaded = 0, requests = 0, shown = 0, closed = 0;
    HxAdsEvent::AppOpen.OnAdRequestEvent.Subscribe([&] { ++requests; });
    HxAdsEvent::AppOpen.OnAdRequestSuccessEvent.Subscribe([&](const Ads::HxAdInfo&) { ++loaded; });
    HxAdsEvent::AppOpen.OnAdShowEvent.Subscribe([&](const Ads::HxAdInfo&) { ++shown; });
    HxAdsEvent::AppOpen.OnAdClosedEvent.Subscribe([&](const Ads::HxAdInfo&) { ++closed; });
    ControllerUnderTest& controller = Start(0, true);
    auto* appOpen = dynamic_cast<Ads::MAXAppOpenAds*>(controller.AppOpenAd());
    ASSERT_NE(appOpen, nullptr);
    ASSERT_TRUE(TickUntil([&] { return controller.IsAppOpenAdsAvailable(); }));

    HxAdsEvent::Instance().SetIsShowingAds(true);  // an interstitial is on screen
    // False means that the app has come back, which is the moment the ad would be shown. The flag
    // raised above holds it off.
    appOpen->OnApplicationPause(false);
    Tick(10);
    EXPECT_EQ(shown, 0);

    HxAdsEvent::Instance().SetIsShowingAds(false);
    // Leaving the app shows nothing, even with an ad ready and the screen free.
    appOpen->OnApplicationPause(true);
    Tick(10);
    EXPECT_EQ(shown, 0);
    appOpen->OnApplicationPause(false);
    // Waits for the replacement as well as the close, so the request count below covers the whole
    // round.
    ASSERT_TRUE(TickUntil([&] { return closed == 1 && loaded == 2; }));
    EXPECT_EQ(shown, 1);
    // One request from the preload and one after the close. The return that was held off did not
    // use up the ad or ask for another.
    EXPECT_EQ(requests, 2);
    EXPECT_FALSE(HxAdsEvent::Instance().IsShowingAds());
}

}  // namespace
}  // namespace Harbix::testing
