/*
 * Decides when advertising may run and hands the actual work to one controller component, held in
 * a process-wide handle and made on demand. Interstitials pass a chain of install, launch and
 * spacing gates before the controller is called; rewarded requests are wrapped so that one outcome
 * comes back through the main-thread queue, directly or after a polling wait for a load.
 * Initialize must run before the spacing gates mean much, since it copies the remote values and
 * subscribes the handlers that stamp close times. Banner calls read the current remote record
 * instead of that copy.
 */
#include "game/ads_manager/ads_manager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/process_statics.h"
#include "engine/core/time.h"
#include "engine/io/player_prefs.h"
#include "engine/platform/network.h"
#include "game/ads/ads_controller.h"
#include "game/ads/hx_ads_event.h"
#include "game/ads/hx_ads_settings.h"
#include "game/ads/max_ads_controller.h"
#include "game/attribution/hx_mmp_manager.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/base/main_thread_dispatcher.h"
#include "game/content/hx_game_config.h"
#include "game/content/remote_config.h"
#include "game/ports/ports.h"
#include "game/tracking/tracking_manager.h"
#include "game/ui/ui_loading_screen.h"
#include "game/ui/ui_pop_up_manager.h"

namespace Harbix {
namespace {

using Gildrun::RemoteConfig;
using Gildrun::RemoteConfigDataModel;

AdsManager::ControllerFactory DefaultFactory() {
    return [](engine::GameObject& object) -> Ads::AdsController* {
        return object.AddComponent<MAXAdsController>();
    };
}

// The handle does not own the controller: it belongs to its game object, and the handle reads as
// null once that object is gone, which lets DetectAdsMediation make another.
struct ControllerState {
    engine::Handle<Ads::AdsController> current;
    AdsManager::ControllerFactory factory = DefaultFactory();
};

// The first call also registers a reset that puts back an empty handle and the default factory, so
// a relaunch within the same process does not start with the old controller state.
ControllerState& Controllers() {
    static ControllerState state;
    static const bool registered = [] {
        engine::RegisterStaticReset([] { Controllers() = ControllerState{}; });
        return true;
    }();
    (void)registered;
    return state;
}

// The same clock stamps the interstitial close in the reporting handlers, so differences between
// the two are valid.
double Now() {
    return engine::Time::TimeSinceStart();
}

void Warn(std::string_view what) {
    engine::Log::Warning(std::string(AdsManager::LOG_TAG) + std::string(what));
}

}  // namespace

Ads::AdsController* AdsManager::CurrentAdsController() {
    return Controllers().current.Get();
}

// An empty factory selects the default. A controller that already exists stays in use, as the
// factory is consulted only when the handle is null.
void AdsManager::SetControllerFactory(ControllerFactory factory) {
    Controllers().factory = factory ? std::move(factory) : DefaultFactory();
}

// --- Set-up ---

void AdsManager::InitConsent(bool /*skipConsent*/) {
    // Consent comes before SetupConfig in the start-up order, so the controller has to be made
    // here already. Without one, neither consent flag is ever set by this call.
    DetectAdsMediation();
    Ads::AdsController* controller = CurrentAdsController();
    if (!controller) return;
    // The consent callbacks may outlive this manager, so they hold a handle and do nothing once it
    // is gone.
    engine::Handle<AdsManager> self(this);
    controller->InitializeConsent(
        [self] {
            if (AdsManager* ads = self.Get()) ads->m_isConsentCompleted.store(true);
        },
        [self] {
            if (AdsManager* ads = self.Get()) ads->m_isConsentShowing.store(true);
        },
        false);
}

// The first call configures the controller in full through Initialize. Later calls pass on only
// the banner position and the app-open switch; a changed InterstitialLoadBackup does not reach the
// controller that way, though the pacing values in m_remoteData are replaced each time.
void AdsManager::SetupConfig(const RemoteConfigDataModel* remoteConfigData) {
    const RemoteConfigDataModel record =
        remoteConfigData ? *remoteConfigData : RemoteConfigDataModel{};
    m_remoteData = record;
    if (Initialize(record)) return;
    if (Ads::AdsController* controller = CurrentAdsController()) {
        controller->UpdateSetting(record.BannerPosition, record.AppOpenEnable);
    }
}

bool AdsManager::Initialize(const RemoteConfigDataModel& remoteConfigData) {
    if (m_isInit) return false;
    // Set before any work so that a second call cannot subscribe the hub handlers again, which
    // would log each ad event twice.
    m_isInit = true;
    m_remoteData = remoteConfigData;
    DetectAdsMediation();
    if (Ads::AdsController* controller = CurrentAdsController()) {
        controller->SetupSetting(HxAdsSettings::Instance(), m_remoteData.BannerPosition,
                                 m_remoteData.AppOpenEnable, m_remoteData.InterstitialLoadBackup);
    } else {
        Warn("Initialize: no ad controller");
    }
    SubscribeSdkReady();
    SubscribeReporting();
    return true;
}

// Can be called repeatedly: a live controller is kept, and a failed creation leaves the handle
// null so that the next call tries again.
void AdsManager::DetectAdsMediation() {
    if (CurrentAdsController()) return;
    ControllerState& state = Controllers();
    state.current = state.factory ? state.factory(gameObject()) : nullptr;
    if (!state.current) Warn("DetectAdsMediation: the ad controller could not be made");
}

// Tells whether ads are wanted, not whether one is loaded. A missing game config counts as wanted.
bool AdsManager::IsAdsAvailable() const {
    const HxGameConfig* config = HxGameConfig::InstanceIfExists();
    return !(config && config->IsSkipAds());
}

bool AdsManager::IsNetworkNotAvailable() {
    return !engine::Network::IsReachable();
}

// --- Interstitials ---

bool AdsManager::IsInterstitialAdsLoaded() {
    Ads::AdsController* controller = CurrentAdsController();
    return controller && controller->IsInterstitialAdsLoaded();
}

// On a fresh install the stored value is 0, so the first writing call stores 1 and returns
// IsFirstUserShowInterstitial. With that set to false, the first request is refused and the second
// passes. The query path passes false for `write` so that merely asking does not use up the first
// request.
bool AdsManager::PassFirstRequestGate(bool write) {
    if (engine::PlayerPrefs::GetInt(FIRST_TIME_JOINGAME_SHOW_ADS, 0) != 0) return true;
    if (write) engine::PlayerPrefs::SetInt(FIRST_TIME_JOINGAME_SHOW_ADS, 1);
    return m_remoteData.IsFirstUserShowInterstitial;
}

// Until an interstitial has closed the stored time is 0, so the wait counts from the engine's
// start: with InterstitialFirstTimeShow at 60, a request at 59 s is refused and one at 60 s
// passes.
bool AdsManager::IsEnoughTimeFirstAfterLaunch() const {
    return Now() - m_countTimeInterstitialAds >= m_remoteData.InterstitialFirstTimeShow;
}

// Force or enough plays bypasses both clocks; otherwise both must have run out. With limits of 30
// s after an interstitial and 20 s after a rewarded video, a close at 100 s and a rewarded end at
// 115 s refuse a request at 130 s (only 15 s since the rewarded) and allow it from 135 s.
bool AdsManager::IsEnoughTimeBetween(bool forceShowAds) const {
    if (forceShowAds || CountGamePlayAds >= m_remoteData.InterstitialMaxTimePlay) return true;
    const double now = Now();
    return now - m_countTimeInterstitialAds >= m_remoteData.InterstitialTimeShow &&
           now - m_countTimeRewardedAds >= m_remoteData.RewardedTimeShow;
}

bool AdsManager::IsEnoughTimeShowInterstitial() {
    if (!IsAdsAvailable()) return false;
    if (!PassFirstRequestGate(false)) return false;
    if (!m_wasShowAsdFirstTime) return IsEnoughTimeFirstAfterLaunch();
    return IsEnoughTimeBetween(false);
}

// Returns true only when the controller was asked to show. Forcing skips just the spacing test:
// the first-install gate and the first wait after launch still apply.
bool AdsManager::ShowInterstitialAds(bool forceShowAds, std::string placement) {
    if (!IsAdsAvailable()) return false;
    // Kept for the close handler, which reports it after this call has returned.
    m_interstitialPlacement = std::move(placement);
    if (!PassFirstRequestGate(true)) return false;
    const bool firstAfterLaunch = !m_wasShowAsdFirstTime;
    if (firstAfterLaunch ? !IsEnoughTimeFirstAfterLaunch() : !IsEnoughTimeBetween(forceShowAds)) {
        return false;
    }

    Hx_MMPManager& mmp = Hx_MMPManager::Instance();
    // Logged before the load check, so it also counts requests that passed the gates but found no
    // ad ready.
    mmp.LogEvent("aj_inters_ad_eligible");
    if (!IsInterstitialAdsLoaded()) {
        TrackingManager::Instance().LogEventAccumulated("ads_interstitial_show_notready", {});
        return false;
    }
    mmp.LogEvent("aj_inters_api_called");
    // The play count restarts when the ad starts, whereas the interstitial clock restarts only
    // when the ad closes.
    CountGamePlayAds = 0;
    // The controller cannot be null here, because IsInterstitialAdsLoaded returned true just
    // above.
    CurrentAdsController()->ShowInterstitialAds();
    // Set only after a real show: a request that found no ad loaded leaves the launch gate in
    // force for the next one.
    if (firstAfterLaunch) m_wasShowAsdFirstTime = true;
    return true;
}

// --- Rewarded video ---

bool AdsManager::HasVideoRewawrded() {
    Ads::AdsController* controller = CurrentAdsController();
    return controller && controller->IsRewardedVideoLoaded();
}

// Both callbacks of a request share `ended`, so the first outcome to arrive wins and the other is
// dropped. The flag is atomic because a controller may report from any thread.
AdsManager::Action AdsManager::WrapRewarded(Action callback,
                                            std::shared_ptr<std::atomic<bool>> ended) {
    engine::Handle<AdsManager> self(this);
    return [self, callback = std::move(callback), ended = std::move(ended)] {
        // A controller that reports twice, or both outcomes, must not pay out twice.
        if (ended->exchange(true)) return;
        // Queued even when already on the main thread, so the caller's callback runs after the
        // request has returned, not inside it.
        MainThreadDispatcher::Enqueue([self, callback] {
            UILoadingScreen::Instance().OffLoadingScreen(false, false);
            if (AdsManager* ads = self.Get()) {
                // The request is over: a load failure from now on concerns no waiting player.
                ads->m_isWaitingAdsRewardedShow.store(false);
                ads->m_isRewardedLoadFailed.store(false);
            }
            // Runs even if the manager has been destroyed meanwhile; the player's outcome does not
            // depend on it.
            if (callback) callback();
            // The handle is read again because the callback may have destroyed the manager. The
            // time is stamped for failure as well as success, so either outcome delays the next
            // unforced interstitial by RewardedTimeShow.
            if (AdsManager* ads = self.Get()) ads->m_countTimeRewardedAds = Now();
        });
    };
}

void AdsManager::ViewRewardedVideo(Action viewAdsSuccess, Action viewAdsFailure,
                                   std::string placement, bool showAdsNotAvailable) {
    m_rewardedPlacement = std::move(placement);
    auto ended = std::make_shared<std::atomic<bool>>(false);
    Action success = WrapRewarded(std::move(viewAdsSuccess), ended);
    Action failure = WrapRewarded(std::move(viewAdsFailure), ended);

    // With ads switched off the reward is granted without a video, through the same wrapper and
    // therefore still later on the main thread.
    if (!IsAdsAvailable()) {
        success();
        return;
    }
    // Being offline matters only when nothing is loaded; a video already held is still shown. The
    // empty success callback keeps NoAdsToShow from granting the reward under RewardedCanSkip.
    if (!HasVideoRewawrded() && IsNetworkNotAvailable()) {
        NoAdsToShow({}, failure, showAdsNotAvailable);
        return;
    }
    // Must be set before the wait begins: the load-failure handler records a failure only while
    // this flag is true.
    m_isWaitingAdsRewardedShow.store(true);
    UILoadingScreen::Instance().OnLoadingScreen(true, false);
    if (!HasVideoRewawrded()) {
        // The coroutine takes the callbacks by value, so they live in its frame after this
        // function returns.
        StartCoroutine(
            WaitToShowRewarded(std::move(success), std::move(failure), showAdsNotAvailable));
        return;
    }
    CurrentAdsController()->ShowRewardedVideo(std::move(success), std::move(failure));
    TrackingManager::Instance().LogEventAccumulated("ads_rewarded_show_ready", {});
}

// Ends a rewarded request that has no video. When skipping is permitted and a success callback was
// given, the player gets the reward; otherwise the failure callback runs and a notice may follow.
void AdsManager::NoAdsToShow(Action showAdsSuccess, Action showAdsFailed,
                             bool showAdsNotAvailable) {
    const RemoteConfigDataModel& remote = RemoteConfig::Current();
    if (showAdsSuccess && remote.RewardedCanSkip) {
        if (IsInterstitialAdsLoaded()) ShowInterstitialAds(false, std::string(REWARDED));
        showAdsSuccess();
        return;
    }
    if (showAdsFailed) showAdsFailed();
    TrackingManager::Instance().LogEventAccumulated("ads_rewarded_show_notready", {});
    if (!showAdsNotAvailable) return;

    Gildrun::ILocalization& texts = Gildrun::Ports::Localization();
    std::string title = texts.Text(TERM_FAILED);
    // An empty translation falls back to the built-in English text.
    if (title.empty()) title = TEXT_FAILED;
    std::string description;
    if (IsNetworkNotAvailable()) {
        description = TEXT_NO_NETWORK;
    } else {
        description = texts.Text(TERM_NO_ADS_AVAILABLE);
        if (description.empty()) description = TEXT_NO_ADS_AVAILABLE;
    }
    if (Gildrun::UIPopUpManager* popups = Gildrun::UIPopUpManager::Instance()) {
        popups->CreateNotificationPopUp(std::move(title), std::move(description));
    } else {
        engine::Log::Info(std::string(LOG_TAG) + "Notification: " + title + ": " + description);
    }
}

// Polls until a video is ready, a load failure is flagged or the time limit passes. Both exits
// post AdsWaitCompleted to match the start event, so listeners can pair them.
engine::Routine AdsManager::WaitToShowRewarded(Action onViewAdsSuccess, Action onViewAdsFailure,
                                               bool showAdsNotAvailable) {
    PostEvent(this, HxEventID::AdsStartWaitToShow);
    // Both values are read once, so a remote record applied during the wait does not change its
    // limit.
    const float maxTime = m_remoteData.RewardedAdsTimeWaitLoad;
    const bool keepLoading = m_remoteData.RewardedAdsKeepLoading;
    float timeCount = 0.0f;
    while (true) {
        timeCount += STEP_TIME_WAIT;
        co_await engine::WaitForSecondsRealtime(STEP_TIME_WAIT);
        // Readiness is tested before failure, so an ad that arrives in the same step as a failed
        // load is still shown.
        if (HasVideoRewawrded()) {
            CurrentAdsController()->ShowRewardedVideo(std::move(onViewAdsSuccess),
                                                      std::move(onViewAdsFailure));
            PostEvent(this, HxEventID::AdsWaitCompleted);
            TrackingManager::Instance().LogEventAccumulated("ads_rewarded_show_ready", {});
            co_return;
        }
        // The exchange consumes the failure, so it ends one wait and is not seen again by the
        // next.
        if (m_isRewardedLoadFailed.exchange(false)) break;
        // The count advances in steps of 0.2, so a limit of 0.5 ends the wait at the third check,
        // after about 0.6 s. With keepLoading set there is no limit: only a ready ad or a load
        // failure ends the loop.
        if (!keepLoading && timeCount > maxTime) break;
    }
    NoAdsToShow(std::move(onViewAdsSuccess), std::move(onViewAdsFailure), showAdsNotAvailable);
    UILoadingScreen::Instance().OffLoadingScreen(false, false);
    PostEvent(this, HxEventID::AdsWaitCompleted);
}

// --- Banners and the medium rectangle ---

void AdsManager::ShowBanner() {
    if (!IsAdsAvailable() || RemoteConfig::Current().BannerPosition == 0) return;
    if (Ads::AdsController* controller = CurrentAdsController()) controller->ShowBanner();
}

// Hiding skips the availability and position checks, so a banner can still be taken down after ads
// are turned off.
void AdsManager::HideBanner() {
    if (Ads::AdsController* controller = CurrentAdsController()) controller->HideBanner();
}

bool AdsManager::IsBannerAvailable() const {
    return RemoteConfig::Current().BannerPosition != 0;
}

bool AdsManager::IsBannerShowing() const {
    Ads::AdsController* controller = CurrentAdsController();
    return IsAdsAvailable() && controller && controller->IsBannerShowing();
}

// Negative heights from the controller are clamped to 0, so layout code can subtract the result
// directly.
int AdsManager::VisibleBannerHeight() const {
    return IsBannerShowing() ? std::max(CurrentAdsController()->GetBannerHeight(), 0) : 0;
}

// Position 0 means no banner and 1 means the bottom, so neither counts as top.
bool AdsManager::IsBannerAtTop() const {
    const int position = RemoteConfig::Current().BannerPosition;
    return position != 0 && position != 1;
}

// Unlike VisibleBannerHeight, this reports the controller's height even while the banner is
// hidden.
int AdsManager::GetBannerHeight() {
    Ads::AdsController* controller = CurrentAdsController();
    return IsAdsAvailable() && controller ? controller->GetBannerHeight() : 0;
}

// The rectangle has no switch of its own: a BannerPosition of 0 turns it off together with the
// banner.
void AdsManager::ShowMREC() {
    if (!IsAdsAvailable() || RemoteConfig::Current().BannerPosition == 0) return;
    if (Ads::AdsController* controller = CurrentAdsController()) controller->ShowMRec();
}

void AdsManager::HideMREC() {
    if (Ads::AdsController* controller = CurrentAdsController()) controller->HideMRec();
}

bool AdsManager::IsMRECLoaded() {
    Ads::AdsController* controller = CurrentAdsController();
    return controller && controller->IsMRECLoaded();
}

int AdsManager::GetMRECHeight() {
    Ads::AdsController* controller = CurrentAdsController();
    return IsAdsAvailable() && controller ? controller->GetMRECHeight() : 0;
}

// --- The collapsible banner ---

bool AdsManager::IsBannerCollapsibleAvailable() {
    Ads::AdsController* controller = CurrentAdsController();
    return RemoteConfig::Current().BannerPosition == 1 && controller &&
           controller->IsBannerCollapsibleLoaded();
}

bool AdsManager::IsBannerCollapsibleShowing() {
    Ads::AdsController* controller = CurrentAdsController();
    return controller && controller->IsBannerCollapsibleShowing();
}

void AdsManager::ShowBannerCollapsible() {
    if (!IsAdsAvailable() || RemoteConfig::Current().BannerPosition != 1) return;
    if (Ads::AdsController* controller = CurrentAdsController()) {
        controller->ShowBannerCollapsible();
    }
}

void AdsManager::HideBannerCollapsible() {
    if (Ads::AdsController* controller = CurrentAdsController()) {
        controller->HideBannerCollapsible();
    }
}

void AdsManager::DestroyBannerCollapsible() {
    if (Ads::AdsController* controller = CurrentAdsController()) {
        controller->DestroyBannerCollapsible();
    }
}

// Has no availability or position check, unlike the show call; callers decide whether a load is
// wanted.
void AdsManager::LoadBannerCollapsible() {
    if (Ads::AdsController* controller = CurrentAdsController()) {
        controller->LoadBannerCollapsible();
    }
}

// The first call in a process puts up the normal banner and requests the collapsible one; later
// calls show it only if it has loaded. The flag is static, so a recreated manager does not repeat
// the first step.
void AdsManager::MR_ShowBannerCollapsible() {
    if (!m_wasRequestBannerCollapsible) {
        m_wasRequestBannerCollapsible = true;
        static const bool resetRegistered = [] {
            engine::RegisterStaticReset([] { m_wasRequestBannerCollapsible = false; });
            return true;
        }();
        (void)resetRegistered;
        ShowBanner();
        LoadBannerCollapsible();
        return;
    }
    if (IsBannerCollapsibleAvailable()) ShowBannerCollapsible();
}

void AdsManager::SetupBannerCollapsibleEvent() {
    // A second subscription would start two close cycles for each close.
    if (m_isBannerCollapsibleEventSet) return;
    m_isBannerCollapsibleEventSet = true;
    // The cycle touches the controller and starts routines, so it runs on the main thread.
    engine::Handle<AdsManager> self(this);
    Watch(Ads::HxAdsEvent::BannerCollapsible.OnAdClosedEvent, [self](const Ads::HxAdInfo&) {
        MainThreadDispatcher::Enqueue([self] {
            if (AdsManager* ads = self.Get()) ads->OnBannerCollapsibleClosed();
        });
    });
    Watch(Ads::HxAdsEvent::BannerCollapsible.OnAdRequestSuccessEvent, [self](const Ads::HxAdInfo&) {
        MainThreadDispatcher::Enqueue([self] {
            if (AdsManager* ads = self.Get()) ads->OnBannerCollapsibleLoaded();
        });
    });
}

void AdsManager::OnBannerCollapsibleLoaded() {
    // The collapsible banner is on screen once loaded and takes the normal banner's place.
    HideBannerCollapsible();
    HideBanner();
}

void AdsManager::OnBannerCollapsibleClosed() {
    StartCoroutine(IEBannerCollapsibleClosed());
}

// After a close at 0 s, the old banner is destroyed and the normal one shown at 5 s, and a new
// load is requested at 6 s. A successful load then hides the normal banner, and the next close
// starts the cycle again.
engine::Routine AdsManager::IEBannerCollapsibleClosed() {
    co_await engine::WaitForSeconds(5.0f);
    DestroyBannerCollapsible();
    ShowBanner();
    co_await engine::WaitForSeconds(1.0f);
    LoadBannerCollapsible();
}

// --- App-open ---

void AdsManager::ShowAppOpenAds() {
    if (!IsAdsAvailable()) return;
    if (Ads::AdsController* controller = CurrentAdsController()) controller->ShowAppOpen();
}

// --- Life cycle ---

void AdsManager::OnAdsStatusChange(const EventPayload& /*payload*/) {
    // Has an effect only when the controller is missing; the payload is not needed.
    DetectAdsMediation();
}

void AdsManager::OnEnable() {
    RegisterListener(this, HxEventID::AdsStatusChange,
                     EventCallback::Make(this, &AdsManager::OnAdsStatusChange));
}

// Mirrors OnEnable with the same event, object and method, so a disabled manager gets no status
// changes.
void AdsManager::OnDisable() {
    RemoveListener(this, HxEventID::AdsStatusChange,
                   EventCallback::Make(this, &AdsManager::OnAdsStatusChange));
}

// Several reporting handlers capture this manager as a raw pointer, so they have to leave the hub
// before its memory is released.
void AdsManager::OnDestroy() {
    // A relaunched world must never reach this manager through the process-wide hub.
    UnsubscribeAll();
}

}  // namespace Harbix
