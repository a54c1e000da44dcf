#pragma once
// The one door through which the game asks for advertising: whether an interstitial may be shown
// now, the rewarded-video request with its waiting overlay and its no-ads fallback, banners, the
// medium rectangle, the collapsible banner and the app-open ad. All SDK work is done by the ad
// controller, a component on this manager's object; the manager keeps the pacing state, reads its
// pacing values from the remote configuration and turns every ad event of the hub into analytics
// and attribution events (wired by Initialize).
//
//   AdsManager& ads = AdsManager::Instance();
//   ads.InitConsent(false);
//   ads.SetupConfig(&RemoteConfig::Current());  // every time a record is applied
//   if (ads.ShowInterstitialAds(false)) { ... }
//   ads.ViewRewardedVideo([] { Reward(); }, [] { Sorry(); });
//
// Main thread only. Hub events may arrive on any thread: the handlers that touch the screen, the
// pacing times or a caller's callback move to the main thread; the others only set flags or log.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/routine.h"
#include "game/base/event_payload.h"
#include "game/base/singleton_mono.h"
#include "game/content/remote_config_data_model.h"

namespace engine {
class GameObject;
}

namespace Harbix {

namespace Ads {
class AdsController;
}

class AdsManager : public SingletonMono<AdsManager> {
  public:
    using Action = std::function<void()>;
    // Makes the ad controller as a component of the given object.
    using ControllerFactory = std::function<Ads::AdsController*(engine::GameObject&)>;

    static constexpr std::string_view kTypeName = "AdsManager";
    static constexpr std::string_view LOG_TAG = "[AdsManager] ";
    // Placement of an interstitial that stands in for a rewarded video.
    static constexpr std::string_view REWARDED = "rewarded";
    static constexpr float STEP_TIME_WAIT = 0.2f;
    // 0 until the first interstitial request of the install, then 1.
    static constexpr std::string_view FIRST_TIME_JOINGAME_SHOW_ADS = "first_time_joingame_show_ads";
    static constexpr std::string_view TERM_FAILED = "FAILED";
    static constexpr std::string_view TERM_NO_ADS_AVAILABLE = "NO_ADS_AVAILABLE";
    static constexpr std::string_view TEXT_FAILED = "Failed";
    static constexpr std::string_view TEXT_NO_ADS_AVAILABLE = "No ads available";
    static constexpr std::string_view TEXT_NO_NETWORK =
        "No network available, please connect to the network and try again!";

    // The active controller, or null before detection (or once its object is gone).
    static Ads::AdsController* CurrentAdsController();
    // Replaces how DetectAdsMediation makes the controller (MAXAdsController by default); back to
    // the default on a process restart.
    static void SetControllerFactory(ControllerFactory factory);

    // Set-up, in the order the game manager calls it.
    void InitConsent(bool skipConsent);
    // Null stands for an absent record and is replaced by a default one.
    void SetupConfig(const Gildrun::RemoteConfigDataModel* remoteConfigData);
    // Runs once: true if it ran now.
    bool Initialize(const Gildrun::RemoteConfigDataModel& remoteConfigData);
    void DetectAdsMediation();

    bool IsAdsAvailable() const;
    static bool IsNetworkNotAvailable();

    // Interstitials: the caller gets no callback.
    bool IsInterstitialAdsLoaded();
    // The gates of ShowInterstitialAds, without writing anything.
    virtual bool IsEnoughTimeShowInterstitial();
    virtual bool ShowInterstitialAds(bool forceShowAds, std::string placement = {});

    // Rewarded video: exactly one of the two callbacks (either may be empty) runs later on the
    // main thread.
    bool HasVideoRewawrded();
    void ViewRewardedVideo(Action viewAdsSuccess, Action viewAdsFailure, std::string placement = {},
                           bool showAdsNotAvailable = true);
    void NoAdsToShow(Action showAdsSuccess, Action showAdsFailed, bool showAdsNotAvailable);
    engine::Routine WaitToShowRewarded(Action onViewAdsSuccess, Action onViewAdsFailure,
                                       bool showAdsNotAvailable);

    // Banners and the medium rectangle.
    void ShowBanner();
    void HideBanner();
    bool IsBannerAvailable() const;
    int GetBannerHeight();
    // The banner is on screen now (HxEventID::BannerShown and BannerHidden tell each change);
    // its height in screen pixels then, else 0. At the top for a BannerPosition other than 1.
    bool IsBannerShowing() const;
    int VisibleBannerHeight() const;
    bool IsBannerAtTop() const;
    void ShowMREC();
    void HideMREC();
    bool IsMRECLoaded();
    int GetMRECHeight();

    // The collapsible banner (bottom position only).
    bool IsBannerCollapsibleAvailable();
    bool IsBannerCollapsibleShowing();
    void ShowBannerCollapsible();
    void HideBannerCollapsible();
    void DestroyBannerCollapsible();
    void LoadBannerCollapsible();
    void MR_ShowBannerCollapsible();
    // Once, by the start-up controller: the load and close of the collapsible banner drive its
    // cycle.
    void SetupBannerCollapsibleEvent();

    void ShowAppOpenAds();

    bool IsAppOpenAdsLoaded() const { return m_isAppOpenAdsLoaded.load(); }
    bool IsInitSDKSuccess() const { return m_isInitSDKSuccess.load(); }
    bool IsConsentCompleted() const { return m_isConsentCompleted.load(); }
    bool IsConsentShowing() const { return m_isConsentShowing.load(); }

    // Pacing state, for the debug tool.
    double LastInterstitialCloseTime() const { return m_countTimeInterstitialAds; }
    double LastRewardedEndTime() const { return m_countTimeRewardedAds; }
    bool IsRewardedLoadFailed() const { return m_isRewardedLoadFailed.load(); }
    bool IsWaitingAdsRewardedShow() const { return m_isWaitingAdsRewardedShow.load(); }

    void OnAdsStatusChange(const EventPayload& payload);
    void OnBannerCollapsibleLoaded();
    void OnBannerCollapsibleClosed();

    // Plays counted since the last interstitial; reset whenever one is started.
    int CountGamePlayAds = 0;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    // Passes the first-install gate; `write` records the first request.
    bool PassFirstRequestGate(bool write);
    // Step-4 and step-5 tests of the interstitial gates.
    bool IsEnoughTimeFirstAfterLaunch() const;
    bool IsEnoughTimeBetween(bool forceShowAds) const;
    // A wrapped rewarded callback: at most one of a pair reaches the main thread.
    Action WrapRewarded(Action callback, std::shared_ptr<std::atomic<bool>> ended);
    engine::Routine IEBannerCollapsibleClosed();

    // Reporting onto the hub (ads_manager_reporting.cpp).
    void SubscribeReporting();
    void SubscribeSdkReady();
    void UnsubscribeAll();
    int Level() const;
    bool OnMainThread() const { return std::this_thread::get_id() == m_mainThread; }
    template <class Event, class Callback>
    void Watch(Event& event, Callback callback) {
        const int id = event.Subscribe(std::move(callback));
        m_unsubscribe.push_back([&event, id] { event.Unsubscribe(id); });
    }

    static inline bool m_wasRequestBannerCollapsible = false;

    bool m_isInit = false;
    std::atomic<bool> m_isAppOpenAdsLoaded{false};
    double m_countTimeInterstitialAds = 0.0;  // engine time of the last interstitial close
    double m_countTimeRewardedAds = 0.0;      // engine time at which the last rewarded ended
    bool m_wasShowAsdFirstTime = false;
    Gildrun::RemoteConfigDataModel m_remoteData;
    std::atomic<bool> m_isWaitingAdsRewardedShow{false};
    std::atomic<bool> m_isRewardedLoadFailed{false};
    std::string m_rewardedPlacement;
    std::string m_interstitialPlacement;
    std::atomic<bool> m_isInitSDKSuccess{false};
    std::atomic<bool> m_isConsentCompleted{false};
    std::atomic<bool> m_isConsentShowing{false};

    bool m_isBannerCollapsibleEventSet = false;
    std::vector<std::function<void()>> m_unsubscribe;
    const std::thread::id m_mainThread = std::this_thread::get_id();
};

}  // namespace Harbix
