#pragma once
// A world with the ads manager over a scripted ad controller, the analytics service started,
// and a record of the loading overlay and the bus events the manager posts.
#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/time.h"
#include "engine/io/player_prefs.h"
#include "game/ads/ads_controller.h"
#include "game/ads/hx_ads_event.h"
#include "game/ads_manager/ads_manager.h"
#include "game/base/event_dispatcher.h"
#include "game/base/main_thread_dispatcher.h"
#include "game/content/remote_config.h"
#include "game/profile/profile_manager.h"
#include "game/ui/ui_loading_screen.h"
#include "tests/game/tracking/tracking_test_support.h"

namespace Harbix::testing {

// Answers what the test sets and counts what it is asked.
class FakeController : public Ads::AdsController {
  public:
    std::string_view TypeName() const override { return "FakeController"; }

    void InitializeConsent(Action completed, Action showing, bool) override {
        consentCompleted = std::move(completed);
        consentShowing = std::move(showing);
    }
    void SetupSetting(const HxAdsSettings*, int bannerPos, bool, bool) override {
        ++setups;
        bannerPosition = bannerPos;
    }
    void UpdateSetting(int bannerPos, bool) override {
        ++updates;
        bannerPosition = bannerPos;
    }
    bool IsInterstitialAdsLoaded() override { return interstitialLoaded; }
    void ShowInterstitialAds() override { ++interstitialShows; }
    bool IsRewardedVideoLoaded() override { return rewardedLoaded; }
    void ShowRewardedVideo(Action success, Action failure) override {
        ++rewardedShows;
        rewardedSuccess = std::move(success);
        rewardedFailure = std::move(failure);
    }
    void ShowBanner() override { ++bannerShows; }
    void HideBanner() override { ++bannerHides; }
    int GetBannerHeight() override { return bannerHeight; }
    bool IsBannerShowing() override { return bannerShowing; }
    void ShowMRec() override { ++mrecShows; }
    int GetMRECHeight() override { return 250; }
    void ShowAppOpen() override { ++appOpenShows; }
    void LoadBannerCollapsible() override { ++collapsibleLoads; }
    bool IsBannerCollapsibleLoaded() override { return collapsibleLoaded; }
    void ShowBannerCollapsible() override { ++collapsibleShows; }
    void HideBannerCollapsible() override { ++collapsibleHides; }
    void DestroyBannerCollapsible() override { ++collapsibleDestroys; }

    bool interstitialLoaded = false;
    bool rewardedLoaded = false;
    bool collapsibleLoaded = false;
    bool bannerShowing = false;
    int bannerHeight = 150;
    int setups = 0, updates = 0, bannerPosition = -1;
    int interstitialShows = 0, rewardedShows = 0, bannerShows = 0, bannerHides = 0;
    int mrecShows = 0, appOpenShows = 0;
    int collapsibleLoads = 0, collapsibleShows = 0, collapsibleHides = 0, collapsibleDestroys = 0;
    Action rewardedSuccess, rewardedFailure, consentCompleted, consentShowing;
};

class AdsManagerTest : public TrackingTest {
  protected:
    void StartWorld() override {
        TrackingTest::StartWorld();
        MainThreadDispatcher::Instance().Initialize();
        AdsManager::SetControllerFactory([](engine::GameObject& object) -> Ads::AdsController* {
            return object.AddComponent<FakeController>();
        });
        for (HxEventID id : {HxEventID::AdsSDKInitSuccess, HxEventID::AdsStartWaitToShow,
                             HxEventID::AdsWaitCompleted}) {
            EventDispatcher::Instance().RegisterListener(
                id, EventCallback::Make(&posted, static_cast<int>(id),
                                        [this, id](const EventPayload&) { posted.push_back(id); }));
        }
        TrackingManager::Instance();
        // The song index and the player's level differ, so a report of the wrong one shows.
        ProfileManager::Instance().SetCurrentLevel(7);
        ProfileManager::Instance().SetLevel(4);
        StartAnalytics();
    }
    void ForgetLaunch() override { posted.clear(); }

    AdsManager& Ads() { return AdsManager::Instance(); }
    FakeController& Controller() {
        return *static_cast<FakeController*>(AdsManager::CurrentAdsController());
    }
    // Applies the record as the game manager does; the first time this runs Initialize.
    FakeController& Configure(
        const std::function<void(Gildrun::RemoteConfigDataModel&)>& edit = {}) {
        Gildrun::RemoteConfigDataModel& remote = Gildrun::RemoteConfig::Current();
        if (edit) edit(remote);
        Ads().SetupConfig(&remote);
        return Controller();
    }
    static void MarkFirstRequestDone() {
        engine::PlayerPrefs::SetInt(AdsManager::FIRST_TIME_JOINGAME_SHOW_ADS, 1);
    }

    static double Now() { return engine::Time::TimeSinceStart(); }
    // Moves engine time on in frames of at most `step` seconds.
    void Advance(double seconds, float step = 0.1f) {
        const double end = Now() + seconds;
        while (Now() < end) world->Tick(std::min(step, static_cast<float>(end - Now())) + 1e-6f);
    }
    // Closes an interstitial as the controller would and lets the main thread see it.
    void CloseInterstitial() {
        Ads::HxAdsEvent::Interstitial.OnAdClosed(Ads::HxAdInfo{});
        world->Tick(0.0f);
    }
    static void OnWorker(const std::function<void()>& work) { std::thread(work).join(); }

    std::vector<HxEventID> posted;
    // The loading overlay the ads manager puts up while a rewarded ad is fetched.
    static bool OverlayOn() {
        const UILoadingScreen* screen = UILoadingScreen::InstanceIfExists();
        return screen && screen->IsLoading();
    }
    static bool OverlayEverShown() {
        const UILoadingScreen* screen = UILoadingScreen::InstanceIfExists();
        return screen && screen->TimesShown() > 0;
    }
};

}  // namespace Harbix::testing
