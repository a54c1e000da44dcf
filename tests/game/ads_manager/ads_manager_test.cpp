// The ads manager: the interstitial gates, the rewarded request with its wait and its no-ads
// outcome, the skip-ads switch, banners and the collapsible banner cycle.
#include "game/ads_manager/ads_manager.h"

#include <string>
#include <thread>
#include <vector>

#include "engine/platform/network.h"
#include "game/ads/hx_ads_event.h"
#include "game/content/hx_game_config.h"
#include "tests/game/ads_manager/ads_manager_test_support.h"

namespace Harbix::testing {
namespace {

using Ads::HxAdError;
using Ads::HxAdInfo;
using Ads::HxAdsEvent;
using Remote = Gildrun::RemoteConfigDataModel;

// --- Interstitial gates ---

TEST_F(AdsManagerTest, first_request_of_the_install_may_be_refused_once) {
    // With IsFirstUserShowInterstitial off and the launch delay at zero, the one gate left is the
    // install's first request. MarkFirstRequestDone is deliberately absent here; the other
    // interstitial tests call it to get past that gate.
    FakeController& controller = Configure([](Remote& r) {
        r.IsFirstUserShowInterstitial = false;
        r.InterstitialFirstTimeShow = 0.0f;
    });
    controller.interstitialLoaded = true;

    EXPECT_FALSE(Ads().IsEnoughTimeShowInterstitial());
    // Asking whether an interstitial may show must not use up the one refusal, so the key is still
    // missing after the query. It is the refused show call below that writes 1 and lets the next
    // request through.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(AdsManager::FIRST_TIME_JOINGAME_SHOW_ADS));
    // Forcing does not open this gate either.
    EXPECT_FALSE(Ads().ShowInterstitialAds(true));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(AdsManager::FIRST_TIME_JOINGAME_SHOW_ADS), 1);
    EXPECT_EQ(controller.interstitialShows, 0);

    // The next request is judged by the time gates alone.
    EXPECT_TRUE(Ads().IsEnoughTimeShowInterstitial());
    EXPECT_TRUE(Ads().ShowInterstitialAds(false));
    EXPECT_EQ(controller.interstitialShows, 1);
}

TEST_F(AdsManagerTest, first_interstitial_after_launch_waits_even_when_forced) {
    MarkFirstRequestDone();
    // No edit is passed, so the default launch delay applies. The request is refused at once and
    // after 29 s, then accepted at 30.01 s.
    FakeController& controller = Configure();
    controller.interstitialLoaded = true;
    EXPECT_FALSE(Ads().ShowInterstitialAds(true));
    Advance(29.0);
    EXPECT_FALSE(Ads().ShowInterstitialAds(true));
    Advance(1.01);
    EXPECT_TRUE(Ads().IsEnoughTimeShowInterstitial());
    EXPECT_TRUE(Ads().ShowInterstitialAds(false));
    EXPECT_EQ(controller.interstitialShows, 1);
    // Nothing is logged on the refused paths; the eligible one logs nothing refused either.
    EXPECT_TRUE(Sent("ads_interstitial_show_notready").empty());
}

TEST_F(AdsManagerTest, gaps_after_an_interstitial_and_after_a_rewarded_request) {
    MarkFirstRequestDone();
    FakeController& controller = Configure([](Remote& r) { r.InterstitialFirstTimeShow = 0.0f; });
    controller.interstitialLoaded = true;
    ASSERT_TRUE(Ads().ShowInterstitialAds(false));
    // CloseInterstitial ticks with a zero delta: the main thread handles the close while the clock
    // barely matters, so the close time can be compared with Now() exactly.
    CloseInterstitial();
    EXPECT_DOUBLE_EQ(Ads().LastInterstitialCloseTime(), Now());

    Advance(29.0);
    EXPECT_FALSE(Ads().IsEnoughTimeShowInterstitial());
    EXPECT_FALSE(Ads().ShowInterstitialAds(false));
    Advance(1.01);
    EXPECT_TRUE(Ads().ShowInterstitialAds(false));
    CloseInterstitial();

    // A rewarded request that ends 20 s later holds the next interstitial 15 s past its end.
    Advance(20.0);
    // The ad must be loaded before the request. The fake receives its callbacks in
    // ShowRewardedVideo, so rewardedSuccess would otherwise be empty when called below.
    controller.rewardedLoaded = true;
    Ads().ViewRewardedVideo({}, {});
    controller.rewardedSuccess();
    world->Tick(0.0f);
    const double rewardedEnd = Now();
    EXPECT_DOUBLE_EQ(Ads().LastRewardedEndTime(), rewardedEnd);
    // By now 34.9 s have passed since the last interstitial closed, more than the 30 s gap, so
    // this refusal can come only from the rewarded gap. At 15.01 s past the rewarded end it lifts.
    Advance(14.9);
    EXPECT_FALSE(Ads().ShowInterstitialAds(false));
    Advance(0.11);
    EXPECT_TRUE(Ads().ShowInterstitialAds(false));
    EXPECT_EQ(controller.interstitialShows, 3);
}

struct WaiverCase {
    const char* name;
    bool force;
    int maxTimePlay;
    bool shown;
};

TEST_F(AdsManagerTest, force_and_play_count_waive_the_gaps) {
    MarkFirstRequestDone();
    FakeController& controller = Configure([](Remote& r) { r.InterstitialFirstTimeShow = 0.0f; });
    controller.interstitialLoaded = true;
    ASSERT_TRUE(Ads().ShowInterstitialAds(false));
    // Each row closes an interstitial and moves on 1 s, well inside the 30 s gap, so a show needs
    // a waiver. The unwaived row shows nothing, yet its successor still starts from a fresh close.
    // With the opening show that makes 1 + 0 + 1 + 1 = 3.
    for (const WaiverCase& c :
         {WaiverCase{"gaps apply", false, 3, false}, WaiverCase{"forced", true, 3, true},
          WaiverCase{"max time play 0", false, 0, true}}) {
        SCOPED_TRACE(c.name);
        CloseInterstitial();
        Advance(1.0);
        // This is a copy, so the play limit of one row does not leak into the shared current
        // record.
        Gildrun::RemoteConfigDataModel remote = Gildrun::RemoteConfig::Current();
        remote.InterstitialMaxTimePlay = c.maxTimePlay;
        Ads().SetupConfig(&remote);
        EXPECT_EQ(Ads().ShowInterstitialAds(c.force), c.shown);
    }
    EXPECT_EQ(controller.interstitialShows, 3);
    // Nothing here raises the play count. A limit of 0 is therefore met from the start, while a
    // limit of 3 is not, which separates the first row from the last.
    EXPECT_EQ(Ads().CountGamePlayAds, 0);
}

TEST_F(AdsManagerTest, eligible_interstitial_not_loaded_is_reported_and_refused) {
    MarkFirstRequestDone();
    FakeController& controller = Configure([](Remote& r) { r.InterstitialFirstTimeShow = 0.0f; });
    // The time gates are open, so the request gets as far as the load check. That is where the
    // not-ready event is logged; a request refused by a time gate logs none.
    EXPECT_FALSE(Ads().ShowInterstitialAds(false));
    EXPECT_EQ(controller.interstitialShows, 0);
    EXPECT_EQ(Sent("ads_interstitial_show_notready").size(), 1u);
    // The first-after-launch test still applies to the next request.
    controller.interstitialLoaded = true;
    EXPECT_TRUE(Ads().ShowInterstitialAds(false));
}

// --- Rewarded video ---

class RewardedTest : public AdsManagerTest {
  protected:
    // The thread and the overlay state are sampled inside the callback, because both could differ
    // by the time the test body checks them. Success and Failure share these two fields, so they
    // describe whichever ran last.
    AdsManager::Action Success() {
        return [this] {
            ++successes;
            onMainThread = std::this_thread::get_id() == mainThread;
            overlayOnAtCallback = OverlayOn();
        };
    }
    AdsManager::Action Failure() {
        return [this] {
            ++failures;
            onMainThread = std::this_thread::get_id() == mainThread;
            overlayOnAtCallback = OverlayOn();
        };
    }
    void Request() { Ads().ViewRewardedVideo(Success(), Failure()); }
    // The fixture listens for just three event ids, so any other id counts as zero here even if it
    // was posted.
    int Count(HxEventID id) const {
        return static_cast<int>(std::count(posted.begin(), posted.end(), id));
    }

    int successes = 0;
    int failures = 0;
    // Both flags start at the value the tests reject, so a callback that never ran cannot pass
    // their checks.
    bool onMainThread = false;
    bool overlayOnAtCallback = true;
    const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(RewardedTest, ready_ad_pays_out_once_on_the_main_thread) {
    FakeController& controller = Configure();
    controller.rewardedLoaded = true;
    Request();
    EXPECT_TRUE(OverlayOn());
    ASSERT_EQ(controller.rewardedShows, 1);
    EXPECT_EQ(Sent("ads_rewarded_show_ready").size(), 1u);

    // The SDK reports from its own thread, and a faulty one reports both outcomes.
    OnWorker([&] {
        controller.rewardedSuccess();
        controller.rewardedFailure();
        controller.rewardedSuccess();
    });
    // OnWorker joins its thread, so all three reports have arrived by now. The count is still zero
    // because the outcome waits for the main thread's tick. The first report decides: one success,
    // and the failure and the repeat are dropped.
    EXPECT_EQ(successes, 0);
    world->Tick(kStep);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(onMainThread);
    EXPECT_FALSE(overlayOnAtCallback);
    EXPECT_DOUBLE_EQ(Ads().LastRewardedEndTime(), Now());
    // Another tick gives any leftover queued outcome the chance to run and be caught.
    world->Tick(kStep);
    EXPECT_EQ(successes + failures, 1);
}

TEST_F(RewardedTest, wait_shows_an_ad_that_loads_later_at_the_next_step) {
    FakeController& controller = Configure();
    Request();
    EXPECT_TRUE(OverlayOn());
    EXPECT_EQ(Count(HxEventID::AdsStartWaitToShow), 1);
    // Frames as long as the wait step let the wait poll about once a frame. The ad is marked
    // loaded between two polls, so the next one has to find it.
    Advance(1.0, AdsManager::STEP_TIME_WAIT);
    EXPECT_EQ(controller.rewardedShows, 0);
    controller.rewardedLoaded = true;
    Advance(AdsManager::STEP_TIME_WAIT, AdsManager::STEP_TIME_WAIT);
    EXPECT_EQ(controller.rewardedShows, 1);
    EXPECT_EQ(Count(HxEventID::AdsWaitCompleted), 1);
    EXPECT_EQ(Sent("ads_rewarded_show_ready").size(), 1u);
    // The fake never ends an ad by itself. The request stays open until the test calls the stored
    // callback, and the overlay goes down with the outcome on the next tick.
    controller.rewardedFailure();
    world->Tick(kStep);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(OverlayOn());
}

TEST_F(RewardedTest, keep_loading_waits_for_a_load_failure_and_later_failures_do_not_linger) {
    FakeController& controller = Configure([](Remote& r) { r.RewardedAdsKeepLoading = true; });
    Request();
    // Ten seconds is about twice the wait that times out in the can-skip test below, so an
    // ordinary timeout would have shown by now.
    Advance(10.0, AdsManager::STEP_TIME_WAIT);
    EXPECT_EQ(successes + failures, 0);
    EXPECT_TRUE(OverlayOn());

    OnWorker([] { HxAdsEvent::Rewarded.OnAdRequestFailed(HxAdError("unit", "NoFill")); });
    Advance(0.5, AdsManager::STEP_TIME_WAIT);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_FALSE(OverlayOn());
    EXPECT_EQ(Count(HxEventID::AdsWaitCompleted), 1);
    EXPECT_EQ(Sent("ads_rewarded_show_notready").size(), 1u);
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "No ads available"));

    // The request is over: a failure of the controller's own reload concerns nobody.
    HxAdsEvent::Rewarded.OnAdRequestFailed(HxAdError("unit", "NoFill"));
    // A flag left set here would end the next request at its first poll and raise failures to 2.
    // The check for 1 after that request guards against this.
    EXPECT_FALSE(Ads().IsRewardedLoadFailed());
    Request();
    Advance(1.0, AdsManager::STEP_TIME_WAIT);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(OverlayOn());
    controller.rewardedLoaded = true;
    Advance(0.5, AdsManager::STEP_TIME_WAIT);
    EXPECT_EQ(controller.rewardedShows, 1);
}

TEST_F(RewardedTest, can_skip_grants_the_reward_after_an_interstitial_when_the_wait_times_out) {
    MarkFirstRequestDone();
    FakeController& controller = Configure([](Remote& r) {
        r.RewardedCanSkip = true;
        r.InterstitialFirstTimeShow = 0.0f;
    });
    controller.interstitialLoaded = true;
    Request();
    // The two advances bracket the timeout: nothing has happened at 4.9 s, and by 5.5 s the
    // interstitial has been shown in place of the missing rewarded ad.
    Advance(4.9, AdsManager::STEP_TIME_WAIT);
    EXPECT_EQ(successes, 0);
    Advance(0.6, AdsManager::STEP_TIME_WAIT);
    EXPECT_EQ(controller.interstitialShows, 1);
    // The reward is granted while the interstitial is still open; its close is not reported until
    // further down.
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_FALSE(OverlayOn());
    EXPECT_TRUE(Sent("ads_rewarded_show_notready").empty());

    CloseInterstitial();
    const std::vector<SentEvent> closed = Sent("ads_interstitial_closed");
    ASSERT_EQ(closed.size(), 1u);
    // The placement must be the first parameter. It is carried from the show to the close, so the
    // interstitial is attributed to the rewarded request that caused it.
    EXPECT_EQ(closed[0].params.front(),
              (std::pair<std::string, std::string>{"placement", "rewarded"}));
}

TEST_F(RewardedTest, offline_without_an_ad_fails_at_once_with_the_network_notice) {
    // Skipping is enabled to prove that being offline takes precedence: the request fails instead
    // of granting the reward.
    Configure([](Remote& r) { r.RewardedCanSkip = true; });
    engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
    Request();
    // This checks whether the overlay was ever shown, not whether it is up now, so even a brief
    // flash would fail the test.
    EXPECT_FALSE(OverlayEverShown());
    EXPECT_TRUE(posted.empty());
    world->Tick(kStep);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_TRUE(onMainThread);
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, AdsManager::TEXT_NO_NETWORK));
    EXPECT_FALSE(Ads().IsWaitingAdsRewardedShow());
}

TEST_F(RewardedTest, skip_ads_rewards_without_an_ad_and_hides_every_ad) {
    HxGameConfig& config = HxGameConfig::Instance();
    config.IsDebugMode = true;
    config.DebugConfig.IsSkipAds = true;
    MarkFirstRequestDone();
    FakeController& controller = Configure([](Remote& r) {
        r.BannerPosition = 1;
        r.InterstitialFirstTimeShow = 0.0f;
    });
    // Both ads are loaded and the time gates are open, so nothing but the skip switch can hold the
    // ads back.
    controller.interstitialLoaded = true;
    controller.rewardedLoaded = true;

    Request();
    // Even without an ad the reward is not paid inside the request; it arrives on the next tick,
    // as after a real ad.
    EXPECT_EQ(successes, 0);
    world->Tick(kStep);
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(onMainThread);
    EXPECT_FALSE(OverlayEverShown());
    EXPECT_EQ(controller.rewardedShows, 0);

    EXPECT_FALSE(Ads().IsAdsAvailable());
    EXPECT_FALSE(Ads().ShowInterstitialAds(true));
    Ads().ShowBanner();
    Ads().ShowMREC();
    Ads().ShowAppOpenAds();
    EXPECT_EQ(controller.interstitialShows + controller.bannerShows + controller.mrecShows +
                  controller.appOpenShows,
              0);
    // The fake reports 150 and 250, so these zeros come from the manager, and a layout that asks
    // reserves no space for hidden ads.
    EXPECT_EQ(Ads().GetBannerHeight(), 0);
    EXPECT_EQ(Ads().GetMRECHeight(), 0);
}

// --- Banners ---

struct BannerCase {
    int position;
    int banners;
    int collapsibles;
};

TEST_F(AdsManagerTest, banner_position_selects_what_may_show) {
    FakeController& controller = Configure();
    for (const BannerCase& c : {BannerCase{0, 0, 0}, BannerCase{1, 1, 1}, BannerCase{2, 1, 0}}) {
        SCOPED_TRACE(c.position);
        // One fake serves every row, so the counts are cleared to keep a row from inheriting the
        // shows before it.
        controller.bannerShows = controller.mrecShows = controller.collapsibleShows = 0;
        Gildrun::RemoteConfig::Current().BannerPosition = c.position;
        Ads().SetupConfig(&Gildrun::RemoteConfig::Current());
        EXPECT_EQ(controller.bannerPosition, c.position);
        Ads().ShowBanner();
        Ads().ShowMREC();
        Ads().ShowBannerCollapsible();
        EXPECT_EQ(Ads().IsBannerAvailable(), c.position != 0);
        EXPECT_EQ(controller.bannerShows, c.banners);
        EXPECT_EQ(controller.mrecShows, c.banners);
        EXPECT_EQ(controller.collapsibleShows, c.collapsibles);
    }
    // SetupConfig ran four times, once in Configure and once per row, but the controller was set
    // up just once. The later positions reached it through UpdateSetting.
    EXPECT_EQ(controller.setups, 1);
    EXPECT_EQ(Ads().GetBannerHeight(), 150);
}

TEST_F(AdsManagerTest, collapsible_banner_cycle) {
    FakeController& controller = Configure([](Remote& r) { r.BannerPosition = 1; });
    Ads().SetupBannerCollapsibleEvent();
    // The repeated call must not register the handlers twice; if it did, the single load below
    // would be answered with two hides.
    Ads().SetupBannerCollapsibleEvent();

    // With no collapsible loaded, the call falls back to the plain banner and starts a load. A
    // second call during that load starts no other, as the load count of 1 further down confirms.
    Ads().MR_ShowBannerCollapsible();
    EXPECT_EQ(controller.bannerShows, 1);
    EXPECT_EQ(controller.collapsibleLoads, 1);
    Ads().MR_ShowBannerCollapsible();  // nothing loaded yet
    EXPECT_EQ(controller.collapsibleShows, 0);

    controller.collapsibleLoaded = true;
    // The success is raised on a worker and its effects are checked after a tick. Both banner
    // kinds are then hidden, and the collapsible appears only when asked for again.
    OnWorker([] { HxAdsEvent::BannerCollapsible.OnAdRequestSuccess(HxAdInfo{}); });
    world->Tick(kStep);
    EXPECT_EQ(controller.collapsibleHides, 1);
    EXPECT_EQ(controller.bannerHides, 1);
    Ads().MR_ShowBannerCollapsible();
    EXPECT_EQ(controller.collapsibleShows, 1);

    HxAdsEvent::BannerCollapsible.OnAdClosed(HxAdInfo{});
    // The closed collapsible survives 4.9 s and is gone by 5.1 s, when the plain banner returns.
    Advance(4.9);
    EXPECT_EQ(controller.collapsibleDestroys, 0);
    Advance(0.2);
    EXPECT_EQ(controller.collapsibleDestroys, 1);
    EXPECT_EQ(controller.bannerShows, 2);
    EXPECT_EQ(controller.collapsibleLoads, 1);
    // The reload comes later than the destroy: the load count is still 1 at 5.1 s after the close
    // and reaches 2 by 6.1 s.
    Advance(1.0);
    EXPECT_EQ(controller.collapsibleLoads, 2);
}

// --- Set-up ---

TEST_F(AdsManagerTest, status_change_consent_and_sdk_start) {
    EXPECT_EQ(AdsManager::CurrentAdsController(), nullptr);
    // The manager has to exist before the status event is posted, or nothing would react to it and
    // create the controller.
    Ads();
    world->Tick(kStep);
    EventDispatcher::Instance().PostEvent(HxEventID::AdsStatusChange);
    ASSERT_NE(AdsManager::CurrentAdsController(), nullptr);

    Ads().InitConsent(true);
    FakeController& controller = Controller();
    EXPECT_FALSE(Ads().IsConsentCompleted());
    // The fake only stores the consent callbacks, so InitConsent must come first, and consent
    // stays incomplete until this call.
    controller.consentCompleted();
    EXPECT_TRUE(Ads().IsConsentCompleted());
    EXPECT_FALSE(Ads().IsConsentShowing());

    // An absent record stands for the default one.
    Ads().SetupConfig(nullptr);
    EXPECT_EQ(controller.setups, 1);
    EXPECT_EQ(controller.bannerPosition, 0);
    // The SetupConfig call above has already initialised the manager, so a second attempt is
    // turned down.
    EXPECT_FALSE(Ads().Initialize(Gildrun::RemoteConfigDataModel{}));

    EXPECT_FALSE(Ads().IsInitSDKSuccess());
    OnWorker([] { HxAdsEvent::OnSDKInitializeSuccess(); });
    // The flag is readable before any tick, straight after the worker's report. The bus event is
    // checked after one, and comparing the whole record also rules out duplicates and stray wait
    // events.
    EXPECT_TRUE(Ads().IsInitSDKSuccess());
    world->Tick(kStep);
    EXPECT_EQ(posted, std::vector<HxEventID>{HxEventID::AdsSDKInitSuccess});
}

}  // namespace
}  // namespace Harbix::testing
