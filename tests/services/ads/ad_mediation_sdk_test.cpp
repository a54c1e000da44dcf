/*
 * Drives the mediation SDK through its public calls and checks the callbacks it sends back, by
 * format, text and order. The fixture builds an SDK with millisecond delays and hooks callbacks
 * that write strings into a shared log; its tests then alternate calls with waits on that log. The
 * waits matter because answers arrive on the SDK's worker thread, so a check made straight after a
 * call could run too early. A separate helper, used without the fixture, replays seeded loads to
 * check that fills repeat.
 */
#include "services/ads/ad_mediation_sdk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "tests/services/ads/ads_test_support.h"

namespace services::testing {
namespace {

// Several formats use this same id at once, so the tests also expect state to be kept per format
// and not per id alone.
const std::string UNIT = "unit-a";

// Records every callback of every format as "<format>:<what>".
class MediationTest : public ::testing::Test {
  protected:
    // Builds a fresh SDK and hooks its callbacks before returning, so a test can load even before
    // initialisation and still see the answer. The settings come by value, which leaves the test's
    // own copy usable afterwards.
    void Start(MediationSettings settings = FastMediation()) {
        sdk = std::make_unique<AdMediationSdk>(std::move(settings));
        for (auto format : {MediationAdFormat::Interstitial, MediationAdFormat::Rewarded,
                            MediationAdFormat::AppOpen}) {
            // Each lambda copies the tag, because this loop variable is gone by the time the
            // worker calls back.
            const std::string tag = FormatLabel(format);
            FullscreenAdCallbacks callbacks;
            callbacks.onLoaded = [this, tag](const std::string&, const MediationAdInfo&) {
                log.Add(tag + ":loaded");
            };
            callbacks.onLoadFailed = [this, tag](const std::string&, const MediationError& e) {
                // Gives entries such as "INTER:loadFailed 204 NoFill", so a test checks code and
                // message in one comparison.
                log.Add(tag + ":loadFailed " + std::to_string(static_cast<int>(e.code)) + " " +
                        e.message);
            };
            callbacks.onDisplayed = [this, tag](const std::string&, const MediationAdInfo& info) {
                // Stored before the entry is added: the log's mutex then makes the write visible
                // to a test that has seen the entry. With the two lines swapped, the test could
                // read lastInfo while the worker is still writing it.
                lastInfo = info;
                log.Add(tag + ":displayed");
            };
            callbacks.onDisplayFailed = [this, tag](const std::string&, const MediationError& e,
                                                    const MediationAdInfo&) {
                log.Add(tag + ":displayFailed " + e.message);
            };
            callbacks.onClicked = [this, tag](const std::string&, const MediationAdInfo&) {
                log.Add(tag + ":clicked");
            };
            callbacks.onHidden = [this, tag](const std::string&, const MediationAdInfo&) {
                log.Add(tag + ":hidden");
            };
            callbacks.onRevenuePaid = [this, tag](const std::string&, const MediationAdInfo& i) {
                log.Add(tag + ":revenue " + std::to_string(i.revenue));
            };
            // Hooked for all three formats, so a reward delivered for an interstitial would appear
            // as an extra entry and break the exact comparisons.
            callbacks.onRewardReceived = [this, tag](const std::string&, const MediationReward& r,
                                                     const MediationAdInfo&) {
                log.Add(tag + ":reward " + r.label + " " + std::to_string(r.amount));
            };
            if (format == MediationAdFormat::Interstitial) sdk->SetInterstitialCallbacks(callbacks);
            if (format == MediationAdFormat::Rewarded) sdk->SetRewardedCallbacks(callbacks);
            if (format == MediationAdFormat::AppOpen) sdk->SetAppOpenCallbacks(callbacks);
        }
        // One set serves both banners and rectangles, so the prefix is taken from the ad info that
        // arrives instead of from a captured tag.
        AdViewCallbacks views;
        views.onLoaded = [this](const std::string&, const MediationAdInfo& i) {
            log.Add(i.format + ":loaded");
        };
        // A failed load brings no ad info, hence the fixed "view" prefix for both kinds.
        views.onLoadFailed = [this](const std::string&, const MediationError& e) {
            log.Add("view:loadFailed " + e.message);
        };
        views.onRevenuePaid = [this](const std::string&, const MediationAdInfo& i) {
            log.Add(i.format + ":revenue");
        };
        views.onClicked = [this](const std::string&, const MediationAdInfo& i) {
            log.Add(i.format + ":clicked");
        };
        views.onExpanded = [this](const std::string&, const MediationAdInfo& i) {
            log.Add(i.format + ":expanded");
        };
        views.onCollapsed = [this](const std::string&, const MediationAdInfo& i) {
            log.Add(i.format + ":collapsed");
        };
        sdk->SetBannerCallbacks(views);
        sdk->SetMRecCallbacks(views);
    }

    // False means either that the SDK reported failure or that no answer came within the log's
    // ten-second limit. The wait looks for the text and not for a count, so it also works when
    // failures were logged earlier.
    bool InitializeAndWait() {
        bool succeeded = false;
        sdk->Initialize([&](const SdkConfiguration& c) {
            // Set before the entry is added, so the value is ready once the wait has seen "init".
            succeeded = c.isSuccessfullyInitialized;
            log.Add("init");
        });
        return log.WaitForEntry("init") && succeeded;
    }

    void Load(MediationAdFormat format) {
        if (format == MediationAdFormat::Interstitial) sdk->LoadInterstitial(UNIT);
        if (format == MediationAdFormat::Rewarded) sdk->LoadRewardedAd(UNIT);
        if (format == MediationAdFormat::AppOpen) sdk->LoadAppOpenAd(UNIT);
    }
    bool Ready(MediationAdFormat format) {
        if (format == MediationAdFormat::Rewarded) return sdk->IsRewardedAdReady(UNIT);
        if (format == MediationAdFormat::AppOpen) return sdk->IsAppOpenAdReady(UNIT);
        return sdk->IsInterstitialReady(UNIT);
    }
    void Show(MediationAdFormat format, const std::string& placement = {}) {
        if (format == MediationAdFormat::Interstitial) sdk->ShowInterstitial(UNIT, placement);
        if (format == MediationAdFormat::Rewarded) sdk->ShowRewardedAd(UNIT, placement);
        if (format == MediationAdFormat::AppOpen) sdk->ShowAppOpenAd(UNIT, placement);
    }
    // Entries after the init line.
    std::vector<std::string> AfterInit() {
        auto entries = log.Entries();
        // Removes "init" only from the front. When a load was answered before initialisation, the
        // list comes back whole, so such a test has to index the raw entries.
        if (!entries.empty() && entries.front() == "init") entries.erase(entries.begin());
        return entries;
    }

    // Declared before the SDK and therefore destroyed after it. Callbacks hold a pointer to this
    // fixture, so the log and lastInfo must still exist while the SDK is being torn down.
    CallbackLog log;
    MediationAdInfo lastInfo;  // written by the worker before a log entry, read after it
    std::unique_ptr<AdMediationSdk> sdk;
};

// Waiting for "hidden" lets initialisation, load and show all report before the thread check, so
// one flag covers the callbacks of all three calls.
TEST_F(MediationTest, CallbacksComeFromTheWorkerThreadNeverInsideTheCall) {
    Start();
    ASSERT_TRUE(InitializeAndWait());
    sdk->LoadInterstitial(UNIT);
    ASSERT_TRUE(log.WaitForEntry("INTER:loaded"));
    sdk->ShowInterstitial(UNIT);
    ASSERT_TRUE(log.WaitForEntry("INTER:hidden"));
    EXPECT_FALSE(log.AnyOnTestThread());
}

// One row of the sequence test. The two reward flags are written to the rewarded format's settings
// only, so in interstitial and app-open rows they must have no effect on the expected list.
struct SequenceCase {
    MediationAdFormat format;
    bool grantsReward;
    bool rewardAfterHidden;
    std::vector<std::string> expected;  // after "loaded"
};

class FullscreenSequence : public MediationTest,
                           public ::testing::WithParamInterface<SequenceCase> {};

// Runs one format from load to the end of its show and compares the complete log, so a missing,
// doubled or misplaced callback fails the test.
TEST_P(FullscreenSequence, LoadThenShowDeliversTheWholeSequenceInOrder) {
    const SequenceCase& c = GetParam();
    MediationSettings settings = FastMediation();
    settings.formats.interstitial.revenue = 0.25;
    settings.formats.rewarded.revenue = 0.25;
    settings.formats.appOpen.revenue = 0.25;
    settings.formats.rewarded.grantsReward = c.grantsReward;
    settings.formats.rewarded.rewardAfterHidden = c.rewardAfterHidden;
    settings.formats.rewarded.rewardLabel = "gems";
    settings.formats.rewarded.rewardAmount = 3;
    Start(settings);
    ASSERT_TRUE(InitializeAndWait());
    const std::string tag = FormatLabel(c.format);
    EXPECT_FALSE(Ready(c.format));
    Load(c.format);
    ASSERT_TRUE(log.WaitForEntry(tag + ":loaded"));
    EXPECT_TRUE(Ready(c.format));

    Show(c.format, "level_end");
    std::vector<std::string> expected{tag + ":loaded"};
    for (const auto& e : c.expected) expected.push_back(tag + ":" + e);
    // Counts "init", "loaded" and the row's own events: 1 + 4 = 5 for an interstitial, 1 + 5 = 6
    // for a rewarded ad that grants. Waiting for "hidden" would stop too soon in the row where the
    // reward comes after it.
    ASSERT_TRUE(log.WaitFor(1 + expected.size()));
    EXPECT_EQ(AfterInit(), expected);
    // These values were captured by the displayed callback, so the placement given to the show
    // call must already be in the info at that point.
    EXPECT_EQ(lastInfo.adUnitIdentifier, UNIT);
    EXPECT_EQ(lastInfo.format, tag);
    EXPECT_EQ(lastInfo.placement, "level_end");
    EXPECT_EQ(lastInfo.countryCode, "US");
    EXPECT_FALSE(Ready(c.format)) << "a shown ad is used up";
}

// Built with the same std::to_string call as the callback's entry, so both sides read "revenue
// 0.250000" whatever its number of decimals.
const std::string REVENUE = "revenue " + std::to_string(0.25);

// The three rewarded rows cover a reward before closing, a reward after closing and no reward at
// all. The other two formats share one event list.
INSTANTIATE_TEST_SUITE_P(
    Formats, FullscreenSequence,
    ::testing::Values(
        SequenceCase{
            MediationAdFormat::Interstitial, true, false, {"displayed", REVENUE, "hidden"}},
        SequenceCase{MediationAdFormat::AppOpen, true, false, {"displayed", REVENUE, "hidden"}},
        SequenceCase{MediationAdFormat::Rewarded,
                     true,
                     false,
                     {"displayed", REVENUE, "reward gems 3", "hidden"}},
        SequenceCase{MediationAdFormat::Rewarded,
                     true,
                     true,
                     {"displayed", REVENUE, "hidden", "reward gems 3"}},
        SequenceCase{MediationAdFormat::Rewarded, false, false, {"displayed", REVENUE, "hidden"}}));

// Covers two refusals: a load made before initialisation and a load whose fill rate of 0 can never
// succeed.
TEST_F(MediationTest, LoadsThatCannotFillFailWithTheirErrorCode) {
    MediationSettings settings = FastMediation();
    settings.formats.interstitial.fillRate = 0.0f;
    Start(settings);
    sdk->LoadRewardedAd(UNIT);  // before initialisation
    // Waiting here fixes the order: the early failure is entry 0, "init" is entry 1 and the
    // unfilled load is entry 2.
    ASSERT_TRUE(log.WaitFor(1));
    ASSERT_TRUE(InitializeAndWait());
    sdk->LoadInterstitial(UNIT);
    ASSERT_TRUE(log.WaitFor(3));
    const auto entries = log.Entries();
    EXPECT_EQ(entries[0], "REWARDED:loadFailed -5601 NotInitialized");
    EXPECT_EQ(entries[2], "INTER:loadFailed 204 NoFill");
    EXPECT_FALSE(sdk->IsInterstitialReady(UNIT));
}

TEST_F(MediationTest, FailedInitialisationIsReportedAndLeavesTheSdkInert) {
    MediationSettings settings = FastMediation();
    settings.initSucceeds = false;
    Start(settings);
    // A timeout would also give false here, but the later wait for two entries, with the load
    // failure at index 1, needs the init answer to have been logged first.
    EXPECT_FALSE(InitializeAndWait());
    EXPECT_FALSE(sdk->IsInitialized());
    sdk->LoadInterstitial(UNIT);
    ASSERT_TRUE(log.WaitFor(2));
    EXPECT_EQ(log.Entries()[1], "INTER:loadFailed -5601 NotInitialized");
}

// Covers a show with nothing loaded and a show that fails although an ad was loaded. Each call is
// followed by a wait for one more entry, which makes the final order predictable.
TEST_F(MediationTest, ShowThatCannotDisplayAnswersDisplayFailed) {
    MediationSettings settings = FastMediation();
    settings.formats.interstitial.displayFails = true;
    Start(settings);
    ASSERT_TRUE(InitializeAndWait());
    sdk->ShowRewardedAd(UNIT);  // nothing loaded
    ASSERT_TRUE(log.WaitFor(2));
    sdk->LoadInterstitial(UNIT);
    ASSERT_TRUE(log.WaitFor(3));
    sdk->ShowInterstitial(UNIT);
    ASSERT_TRUE(log.WaitFor(4));
    EXPECT_EQ(AfterInit(),
              (std::vector<std::string>{"REWARDED:displayFailed FullscreenAdNotReady",
                                        "INTER:loaded", "INTER:displayFailed DisplayFailed"}));
    // The failed display has used up the loaded ad, so another show would need a new load.
    EXPECT_FALSE(sdk->IsInterstitialReady(UNIT));
}

// With autoClose off, the rewarded ad stays up until Close is called, which gives the test time to
// inspect its state and to try a second ad.
TEST_F(MediationTest, WithoutAutoCloseTheAdWaitsForItsButtons) {
    MediationSettings settings = FastMediation();
    settings.autoClose = false;
    // Long enough that the countdown is still above zero when it is read, even on a slow machine.
    settings.closeButtonSeconds = 100.0f;
    Start(settings);
    ASSERT_TRUE(InitializeAndWait());
    EXPECT_FALSE(sdk->Close());
    sdk->LoadRewardedAd(UNIT);
    sdk->LoadInterstitial(UNIT);
    // Waits for "init" and both loads by count, because the order in which the two loads answer
    // does not matter here.
    ASSERT_TRUE(log.WaitFor(3));
    sdk->ShowRewardedAd(UNIT, "shop");
    ASSERT_TRUE(log.WaitForEntry("REWARDED:displayed"));

    const auto state = sdk->CurrentFullscreenAd();
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->format, MediationAdFormat::Rewarded);
    EXPECT_EQ(state->placement, "shop");
    EXPECT_GT(state->secondsUntilCloseButton, 0.0);
    sdk->ShowInterstitial(UNIT);  // one full-screen ad at a time
    ASSERT_TRUE(log.WaitForEntry("INTER:displayFailed FullscreenAdAlreadyShowing"));
    // Being refused because another ad is showing does not consume the interstitial, unlike the
    // failed display in the test above.
    EXPECT_TRUE(sdk->IsInterstitialReady(UNIT));

    EXPECT_TRUE(sdk->Click());
    ASSERT_TRUE(log.WaitForEntry("REWARDED:clicked"));
    // Succeeds although the 100-second countdown has barely started, so Close itself does not wait
    // for the close button. The second call returns false at once, without waiting for "hidden".
    EXPECT_TRUE(sdk->Close());
    EXPECT_FALSE(sdk->Close());
    ASSERT_TRUE(log.WaitForEntry("REWARDED:hidden"));
    EXPECT_FALSE(sdk->CurrentFullscreenAd().has_value());
}

// Follows a banner and then a rectangle through their lives under the same unit id, and compares
// the whole log at the end.
TEST_F(MediationTest, BannerAndRectangleLoadShowAndPayOncePerAd) {
    Start();
    ASSERT_TRUE(InitializeAndWait());
    sdk->CreateBanner(UNIT, AdViewPosition::BottomCenter);
    sdk->SetBannerExtraParameter(UNIT, "adaptive_banner", "true");
    sdk->SetBannerBackgroundColor(UNIT, {1.0f, 1.0f, 1.0f, 1.0f});
    ASSERT_TRUE(log.WaitForEntry("BANNER:loaded"));
    auto banner = sdk->BannerState(UNIT);
    ASSERT_TRUE(banner.has_value());
    EXPECT_TRUE(banner->loaded);
    // Loading alone does not put a view on screen here; it needs an explicit show.
    EXPECT_FALSE(banner->visible);
    EXPECT_EQ(sdk->BannerExtraParameter(UNIT, "adaptive_banner"), "true");

    // Showing, hiding and showing again must still pay once. The list at the end has a single
    // "BANNER:revenue", so a second payment logged by then would break it.
    sdk->ShowBanner(UNIT);
    sdk->HideBanner(UNIT);
    sdk->ShowBanner(UNIT);
    ASSERT_TRUE(log.WaitForEntry("BANNER:revenue"));
    EXPECT_TRUE(sdk->ClickAdView(MediationAdFormat::Banner, UNIT));
    // The last of three entries that follow the single click: clicked, expanded, collapsed.
    ASSERT_TRUE(log.WaitForEntry("BANNER:collapsed"));
    sdk->UpdateBannerPosition(UNIT, AdViewPosition::TopCenter);
    EXPECT_EQ(sdk->BannerState(UNIT)->position, AdViewPosition::TopCenter);

    sdk->CreateMRec(UNIT, AdViewPosition::BottomCenter);
    sdk->ShowMRec(UNIT);  // visible before it has loaded: paid when it loads
    ASSERT_TRUE(log.WaitForEntry("MREC:revenue"));
    EXPECT_EQ(sdk->MRecState(UNIT)->heightDp, AdMediationSdk::MREC_HEIGHT_DP);
    // The rectangle with the same id still exists, so the empty state and the refused click show
    // that banners are looked up apart from rectangles.
    sdk->DestroyBanner(UNIT);
    EXPECT_FALSE(sdk->BannerState(UNIT).has_value());
    EXPECT_FALSE(sdk->ClickAdView(MediationAdFormat::Banner, UNIT));

    EXPECT_EQ(AfterInit(),
              (std::vector<std::string>{"BANNER:loaded", "BANNER:revenue", "BANNER:clicked",
                                        "BANNER:expanded", "BANNER:collapsed", "MREC:loaded",
                                        "MREC:revenue"}));
}

// Checks the list of views to draw, whose caller passes the same vector in again on each call.
TEST_F(MediationTest, ViewsOnScreenAreTheLoadedVisibleOnesInReusedEntries) {
    Start();
    ASSERT_TRUE(InitializeAndWait());
    std::vector<AdViewOnScreen> views(1);
    // An old entry is left in the vector on purpose: the returned count, 0 here, tells how many
    // entries are valid, and they must be overwritten when used again.
    views[0].unit = "stale";
    EXPECT_EQ(sdk->AdViewsOnScreen(views), 0u);
    sdk->CreateBanner("banner-unit", AdViewPosition::TopCenter);
    sdk->CreateMRec("mrec-unit", AdViewPosition::Centered);
    sdk->CreateBanner("hidden-unit", AdViewPosition::BottomCenter);
    sdk->ShowBanner("banner-unit");
    sdk->ShowMRec("mrec-unit");
    ASSERT_TRUE(log.WaitFor(6));  // init, three loads, two paid
    ASSERT_EQ(sdk->AdViewsOnScreen(views), 2u);
    ASSERT_EQ(views.size(), 2u);
    // The banner is expected ahead of the rectangle, which is also the order in which they were
    // created.
    EXPECT_EQ(views[0].format, MediationAdFormat::Banner);
    EXPECT_EQ(views[0].unit, "banner-unit");
    EXPECT_EQ(views[0].state.position, AdViewPosition::TopCenter);
    EXPECT_EQ(views[1].unit, "mrec-unit");
    EXPECT_EQ(views[1].state.heightDp, AdMediationSdk::MREC_HEIGHT_DP);

    sdk->HideBanner("banner-unit");
    // With the banner hidden, the rectangle must move down to index 0. Only entries below the
    // returned count are read.
    EXPECT_EQ(sdk->AdViewsOnScreen(views), 1u);
    EXPECT_EQ(views[0].unit, "mrec-unit");
}

// Each SDK loads `count` interstitials one after the other and reports which filled.
std::vector<bool> FillsAfterSeed(std::uint64_t seed, int count) {
    // Seeded before the SDK is built, so whatever it draws afterwards starts from the same state
    // in each run.
    engine::Random::Seed(seed);
    MediationSettings settings = FastMediation();
    settings.initSeconds = 0.0f;
    settings.formats.interstitial.loadSeconds = 0.0f;
    settings.formats.interstitial.fillRate = 0.5f;
    CallbackLog log;  // outlives the SDK's worker
    AdMediationSdk sdk(settings);
    FullscreenAdCallbacks callbacks;
    callbacks.onLoaded = [&](const std::string&, const MediationAdInfo&) { log.Add("y"); };
    callbacks.onLoadFailed = [&](const std::string&, const MediationError&) { log.Add("n"); };
    sdk.SetInterstitialCallbacks(callbacks);
    sdk.Initialize([&](const SdkConfiguration&) { log.Add("init"); });
    log.WaitFor(1);
    std::vector<bool> fills;
    for (int i = 0; i < count; ++i) {
        const std::string unit = "unit-" + std::to_string(i);  // a fresh unit each time
        sdk.LoadInterstitial(unit);
        // Waits for "init" plus i + 1 answers, so i = 0 needs two entries. Because loads never
        // overlap, the last entry belongs to this load and draws happen in a fixed order.
        log.WaitFor(static_cast<std::size_t>(i) + 2);
        fills.push_back(log.Entries().back() == "y");
    }
    return fills;
}

// Repeats 24 loads at a fill rate of one half with the same seed and expects identical results.
TEST(MediationFill, AFillRateDrawsTheSameFillsForTheSameSeed) {
    const auto first = FillsAfterSeed(42, 24);
    EXPECT_EQ(FillsAfterSeed(42, 24), first);
    // An SDK that always filled or never filled would also pass the equality check, so both
    // outcomes must occur at least once.
    EXPECT_NE(std::count(first.begin(), first.end(), true), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), false), 0);
}

}  // namespace
}  // namespace services::testing
