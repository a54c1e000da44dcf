// The mediation formats of MAXAdsController: interstitial (main and backup), rewarded, banner and
// medium rectangle. Every handler here runs on the main thread (see HopToMainThread).
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/device_info.h"
#include "game/ads/ad_sdks.h"
#include "game/ads/hx_ads_event.h"
#include "game/ads/max_ads_controller.h"
#include "game/base/event_dispatcher.h"

namespace Harbix {

namespace {

using services::MediationAdInfo;
using services::MediationError;

void LogInfo(const std::string& text) {
    engine::Log::Info(std::string(MAXAdsController::LOG_TAG) + ": " + text);
}
void LogWarning(const std::string& text) {
    engine::Log::Warning(std::string(MAXAdsController::LOG_TAG) + ": " + text);
}

// Density-independent units to screen pixels, halves to even.
int ToScreenPixels(double dp) {
    return static_cast<int>(std::nearbyint(engine::DeviceInfo::Dpi() * dp / 160.0));
}

// Writes the showing flag on the shared event hub, so interstitials and rewarded ads set the same
// one. The displayed handlers raise it; after a close it is left to IEResetShowingAds.
void SetShowingAds(bool showing) {
    Ads::HxAdsEvent::Instance().SetIsShowingAds(showing);
}

}  // namespace

// ---- interstitial ----

void MAXAdsController::SetupInterstitial() {
    // One set of callbacks serves both the main and the backup unit, so the handlers tell them
    // apart by the unit id they receive. It is registered before the first request, so that no
    // load result can arrive without a handler.
    services::FullscreenAdCallbacks callbacks;
    callbacks.onLoaded = Ads::HopToMainThread(this, &MAXAdsController::OnInterstitialLoaded);
    callbacks.onLoadFailed =
        Ads::HopToMainThread(this, &MAXAdsController::OnInterstitialLoadFailed);
    callbacks.onDisplayFailed =
        Ads::HopToMainThread(this, &MAXAdsController::OnInterstitialDisplayFailed);
    callbacks.onDisplayed = Ads::HopToMainThread(this, &MAXAdsController::OnInterstitialDisplayed);
    callbacks.onHidden = Ads::HopToMainThread(this, &MAXAdsController::OnInterstitialHidden);
    callbacks.onRevenuePaid =
        Ads::HopToMainThread(this, &MAXAdsController::OnInterstitialRevenuePaid);
    // A click is not reported.
    Ads::AdSdks::Mediation().SetInterstitialCallbacks(std::move(callbacks));
    // One unit is requested here: the backup after a 1 s delay when it is enabled and has an id,
    // otherwise the main unit at once. In the first case the main unit is requested later, when an
    // interstitial closes or fails to display.
    if (m_allowLoadInterstitialBackup && !m_interstitialBackupID.empty()) {
        StartCoroutine(IERequestInterstitialBackup(BACKUP_REQUEST_DELAY_SECONDS));
    } else {
        RequestInterstitialAds();
    }
}

// A stored ad record doubles as the "loaded" flag of its unit. The backup's record counts only
// while the backup option is on, so one left over from before the option was turned off is
// ignored.
bool MAXAdsController::IsInterstitialAdsLoaded() {
    return m_interstitialInfor.has_value() ||
           (m_allowLoadInterstitialBackup && m_interstitialBackupInfor.has_value());
}

void MAXAdsController::ShowInterstitialAds() {
    if (!IsInterstitialAdsLoaded()) return;
    // The backup goes first when both units are loaded. The test must match the one in
    // IsInterstitialAdsLoaded, or the main id could be shown on the strength of a backup record
    // alone.
    const bool useBackup = m_allowLoadInterstitialBackup && m_interstitialBackupInfor.has_value();
    Ads::AdSdks::Mediation().ShowInterstitial(useBackup ? m_interstitialBackupID
                                                        : m_interstitialAdsID);
}

void MAXAdsController::RequestInterstitialAds() {
    // A load already in flight absorbs further requests, which lets the retry, the close handler
    // and outside callers all call this without coordinating.
    if (!m_isInitCompleted || m_isLoadingInterstitial) return;
    m_isLoadingInterstitial = true;
    // The main unit's record is dropped at request time. The hidden and display-failed handlers
    // rely on this: they clear the backup's record themselves but leave the main one to this call.
    m_interstitialInfor.reset();
    Ads::AdSdks::Mediation().LoadInterstitial(m_interstitialAdsID);
    Ads::HxAdsEvent::Interstitial.OnAdRequest();
}

void MAXAdsController::RequestInterstitialBackup() {
    // Initialization is not checked here, unlike in RequestInterstitialAds, so a caller has to
    // make sure of it first, as UpdateInterstitialConfig does.
    if (m_interstitialBackupID.empty() || m_isLoadingInterstitialBackup) return;
    m_isLoadingInterstitialBackup = true;
    m_interstitialBackupInfor.reset();
    Ads::AdSdks::Mediation().LoadInterstitial(m_interstitialBackupID);
    Ads::HxAdsEvent::Interstitial.OnAdRequest();
}

void MAXAdsController::UpdateInterstitialConfig(bool isLoadBackupID) {
    // An unchanged value must not start another delayed request. Before initialization a change is
    // just stored, and SetupInterstitial reads it when it picks the first unit to load. Turning
    // the option off unloads nothing; a loaded backup merely stops counting.
    if (isLoadBackupID == m_allowLoadInterstitialBackup) return;
    m_allowLoadInterstitialBackup = isLoadBackupID;
    if (isLoadBackupID && m_isInitCompleted) {
        StartCoroutine(IERequestInterstitialBackup(BACKUP_REQUEST_DELAY_SECONDS));
    }
}

engine::Routine MAXAdsController::IERequestInterstitial(float delay) {
    co_await engine::WaitForSeconds(delay);
    // The conditions are checked after the wait, not before it: if another caller started a load
    // in the meantime, this retry does nothing.
    RequestInterstitialAds();
}

engine::Routine MAXAdsController::IERequestInterstitialBackup(float delay) {
    co_await engine::WaitForSeconds(delay);
    RequestInterstitialBackup();
}

void MAXAdsController::OnInterstitialLoaded(const std::string& unit, const MediationAdInfo& info) {
    // Any unit other than the main one is taken to be the backup. Resetting the retry counter
    // makes the next failure start again from the shortest delay.
    if (unit == m_interstitialAdsID) {
        m_countRetryInterstitial = 0;
        m_isLoadingInterstitial = false;
        m_interstitialInfor = info;
    } else {
        m_countRetryInterstitialBackup = 0;
        m_isLoadingInterstitialBackup = false;
        m_interstitialBackupInfor = info;
    }
    Ads::HxAdsEvent::Interstitial.OnAdRequestSuccess(GetAdInfo(unit, info));
}

void MAXAdsController::OnInterstitialLoadFailed(const std::string& unit,
                                                const MediationError& error) {
    Ads::HxAdsEvent::Interstitial.OnAdRequestFailed(GetAdError(unit, error));
    if (unit == m_interstitialAdsID) {
        // The loading flag has to be cleared before the retry runs, or the request would be turned
        // away as already in flight. The counter goes up before the delay is computed: the first
        // failure waits 2 s, the second 4 s, the sixth 64 s, and later ones stay at 64 s.
        m_isLoadingInterstitial = false;
        ++m_countRetryInterstitial;
        StartCoroutine(IERequestInterstitial(GetRetryTime(m_countRetryInterstitial)));
    } else {
        m_isLoadingInterstitialBackup = false;
        ++m_countRetryInterstitialBackup;
        StartCoroutine(IERequestInterstitialBackup(GetRetryTime(m_countRetryInterstitialBackup)));
    }
}

void MAXAdsController::OnInterstitialDisplayed(const std::string& unit,
                                               const MediationAdInfo& info) {
    Ads::HxAdsEvent::Interstitial.OnAdShow(GetAdInfo(unit, info));
    // Raised when the SDK reports the ad as displayed, not when the show is asked for, so a show
    // that fails to display leaves the flag alone. Listeners of OnAdShow run before it is raised.
    SetShowingAds(true);
}

void MAXAdsController::OnInterstitialDisplayFailed(const std::string& unit,
                                                   const MediationError& error,
                                                   const MediationAdInfo& /*info*/) {
    Ads::HxAdsEvent::Interstitial.OnAdShowFailed(GetAdError(unit, error));
    // The SDK has used up or lost that ad: a kept backup record would be picked again and again
    // while a loaded main ad waits.
    if (unit != m_interstitialAdsID) m_interstitialBackupInfor.reset();
    // For the main unit this also clears the record of the ad that could not be shown, unless a
    // load is already running.
    RequestInterstitialAds();
}

void MAXAdsController::OnInterstitialHidden(const std::string& unit, const MediationAdInfo& info) {
    Ads::HxAdsEvent::Interstitial.OnAdClosed(GetAdInfo(unit, info));
    if (unit != m_interstitialAdsID) m_interstitialBackupInfor.reset();
    RequestInterstitialAds();
    // The showing flag is not cleared here but by a delayed step, so code that runs right after
    // the close still sees an ad as on screen.
    StartCoroutine(IEResetShowingAds());
}

void MAXAdsController::OnInterstitialRevenuePaid(const std::string& unit,
                                                 const MediationAdInfo& info) {
    // The same revenue record goes out twice: to the interstitial channel and to the channel
    // shared by all formats. A listener on both would count the payment twice.
    const Ads::HxAdImpressionData data = GetAdImpression(unit, info);
    Ads::HxAdsEvent::Interstitial.OnAdPaid(data);
    Ads::HxAdsEvent::OnAdPaid(data);
}

// ---- rewarded ----
//
// Each show reports exactly one outcome, whatever the order of "reward received" and "hidden".
// A show gets a serial; its two callbacks are taken out in one place (DeliverRewardedOutcome),
// so nothing can run them twice. A reward notice counts only for the pending show, and only once
// that show has been displayed; a notice with no such show (a late one, after the outcome) is
// dropped, so it cannot decide the next show. The outcome: display failed -> failure at once;
// reward then close -> success 0.1 s after the close; close then reward within 0.1 s -> success
// at the reward; close without a reward within 0.1 s -> failure.

void MAXAdsController::SetupRewarded() {
    services::FullscreenAdCallbacks callbacks;
    callbacks.onLoaded = Ads::HopToMainThread(this, &MAXAdsController::OnRewardedLoaded);
    callbacks.onLoadFailed = Ads::HopToMainThread(this, &MAXAdsController::OnRewardedLoadFailed);
    callbacks.onDisplayed = Ads::HopToMainThread(this, &MAXAdsController::OnRewardedDisplayed);
    callbacks.onDisplayFailed =
        Ads::HopToMainThread(this, &MAXAdsController::OnRewardedDisplayFailed);
    callbacks.onRevenuePaid = Ads::HopToMainThread(this, &MAXAdsController::OnRewardedRevenuePaid);
    callbacks.onHidden = Ads::HopToMainThread(this, &MAXAdsController::OnRewardedHidden);
    callbacks.onRewardReceived = Ads::HopToMainThread(this, &MAXAdsController::OnRewardedReceived);
    Ads::AdSdks::Mediation().SetRewardedCallbacks(std::move(callbacks));
    // Set once the callbacks are in place. ShowRewardedVideo refuses until then, because without
    // them no outcome could ever be reported and the show would stay pending.
    m_isRewardedSetUp = true;
    LoadRewardedAd();
}

void MAXAdsController::LoadRewardedAd() {
    // Several paths ask for a load after a show ends (display failure, late reward, end of the
    // wait); this check reduces overlapping calls to one request.
    if (!m_isInitCompleted || m_isLoadingRewarded) return;
    m_isLoadingRewarded = true;
    Ads::AdSdks::Mediation().LoadRewardedAd(m_rewardVideoID);
    Ads::HxAdsEvent::Rewarded.OnAdRequest();
}

engine::Routine MAXAdsController::IELoadRewarded(float delay) {
    co_await engine::WaitForSeconds(delay);
    LoadRewardedAd();
}

// Opens a show by storing the callbacks and a new serial, then leaves the outcome to the SDK
// handlers. It does not check that an ad is loaded; callers ask IsRewardedVideoLoaded first.
void MAXAdsController::ShowRewardedVideo(Action showSuccess, Action showFailed) {
    if (m_pendingRewardedShow != 0) {
        LogWarning("rewarded show asked while the last one has not ended; refused");
        // Runs the callback of the refused call. The stored callbacks belong to the show still
        // pending and must stay untouched.
        if (showFailed) showFailed();
        return;
    }
    if (!m_isInitCompleted || !m_isRewardedSetUp) {
        // Nothing would ever answer this show.
        LogWarning("rewarded show asked before the ad SDK is ready; refused");
        if (showFailed) showFailed();
        return;
    }
    // Incrementing first makes the first serial 1, which keeps 0 free to mean "no show pending".
    // The flags below are cleared so that nothing from the previous show counts towards this one.
    m_pendingRewardedShow = ++m_lastRewardedShow;
    m_showRewardVideoSuccess = std::move(showSuccess);
    m_showRewardVideoFailed = std::move(showFailed);
    m_isCompletedCloseRewardVideo = false;
    m_isCompletedReward = false;
    m_isRewardedDisplayed = false;
    Ads::AdSdks::Mediation().ShowRewardedAd(m_rewardVideoID);
}

// Closes the pending show: both callbacks are moved into locals and the state is reset before
// either can run. If the callback calls ShowRewardedVideo, that call finds no show pending, and
// the state it sets is not wiped afterwards. The callback not chosen is dropped with the locals.
void MAXAdsController::DeliverRewardedOutcome(bool success) {
    Action onSuccess = std::exchange(m_showRewardVideoSuccess, nullptr);
    Action onFailed = std::exchange(m_showRewardVideoFailed, nullptr);
    m_pendingRewardedShow = 0;
    m_isCompletedCloseRewardVideo = false;
    m_isCompletedReward = false;
    m_isRewardedDisplayed = false;
    // Last: a callback may start the next show.
    const Action& outcome = success ? onSuccess : onFailed;
    if (outcome) outcome();
}

void MAXAdsController::OnRewardedLoaded(const std::string& unit, const MediationAdInfo& info) {
    m_countRetryRewarded = 0;
    m_isLoadingRewarded = false;
    m_isRewardedLoaded = true;
    Ads::HxAdsEvent::Rewarded.OnAdRequestSuccess(GetAdInfo(unit, info));
}

void MAXAdsController::OnRewardedLoadFailed(const std::string& unit, const MediationError& error) {
    Ads::HxAdsEvent::Rewarded.OnAdRequestFailed(GetAdError(unit, error));
    m_isLoadingRewarded = false;
    ++m_countRetryRewarded;
    StartCoroutine(IELoadRewarded(GetRetryTime(m_countRetryRewarded)));
}

void MAXAdsController::OnRewardedDisplayed(const std::string& unit, const MediationAdInfo& info) {
    // Marks the pending show as really on screen; OnRewardedReceived accepts no reward without
    // this mark.
    if (m_pendingRewardedShow != 0) m_isRewardedDisplayed = true;
    Ads::HxAdsEvent::Rewarded.OnAdShow(GetAdInfo(unit, info));
    SetShowingAds(true);
}

void MAXAdsController::OnRewardedDisplayFailed(const std::string& unit, const MediationError& error,
                                               const MediationAdInfo& /*info*/) {
    // A display failure settles the show without any wait, since no reward can follow. The pending
    // check skips a failure that belongs to no open show.
    if (m_pendingRewardedShow != 0) DeliverRewardedOutcome(false);
    Ads::HxAdsEvent::Rewarded.OnAdShowFailed(GetAdError(unit, error));
    LoadRewardedAd();
}

void MAXAdsController::OnRewardedReceived(const std::string& /*unit*/,
                                          const services::MediationReward& /*reward*/,
                                          const MediationAdInfo& /*info*/) {
    // Example: show 1 closes, 0.1 s pass and failure is delivered. A reward for show 1 arriving
    // now finds the serial at 0 and is dropped. If show 2 has been requested but not yet
    // displayed, the serial is 2, but the displayed flag is still false, so the notice is dropped
    // as well.
    if (m_pendingRewardedShow == 0 || !m_isRewardedDisplayed) {
        LogInfo("reward notice for no open rewarded show; ignored");
        return;
    }
    m_isCompletedReward = true;
    // With the usual order, reward before close, the reward is merely noted and HandleRewardedAd
    // delivers it later. If the close came first, success is delivered here; the waiting step then
    // finds its serial gone and returns without loading, so the next load must be started here.
    if (m_isCompletedCloseRewardVideo) {
        DeliverRewardedOutcome(true);
        LoadRewardedAd();
    }
}

void MAXAdsController::OnRewardedHidden(const std::string& unit, const MediationAdInfo& info) {
    // LoadRewardedAd does not touch this flag, so the close has to withdraw the used ad; it stays
    // false until the next ad has loaded.
    m_isRewardedLoaded = false;
    // The close flag lets one wait start per show, so a repeated hidden notice has no further
    // effect on the outcome.
    if (m_pendingRewardedShow != 0 && !m_isCompletedCloseRewardVideo) {
        m_isCompletedCloseRewardVideo = true;
        // If the wait cannot be started, the outcome is settled at once from what is known so far.
        // Otherwise the show would stay pending and ShowRewardedVideo would refuse all later
        // calls.
        if (!StartCoroutine(HandleRewardedAd(m_pendingRewardedShow))) {
            DeliverRewardedOutcome(m_isCompletedReward);
        }
    }
    Ads::HxAdsEvent::Rewarded.OnAdClosed(GetAdInfo(unit, info));
    StartCoroutine(IEResetShowingAds());
}

// Takes the serial by value, so after the wait it can tell whether its own show is still the open
// one. Example: the reward arrives, the ad closes at 30.0 s, and success is delivered at about
// 30.1 s; without a reward the same step delivers failure.
engine::Routine MAXAdsController::HandleRewardedAd(std::uint64_t show) {
    // Real time rather than game time, so a paused or slowed game clock does not hold back the
    // outcome.
    co_await engine::WaitForSecondsRealtime(REWARD_OUTCOME_WAIT_SECONDS);
    // Already decided (a reward notice after the close) or a later show: not this step's call.
    if (m_pendingRewardedShow != show) co_return;
    DeliverRewardedOutcome(m_isCompletedReward && m_isCompletedCloseRewardVideo);
    LoadRewardedAd();
}

void MAXAdsController::OnRewardedRevenuePaid(const std::string& unit, const MediationAdInfo& info) {
    const Ads::HxAdImpressionData data = GetAdImpression(unit, info);
    Ads::HxAdsEvent::Rewarded.OnAdPaid(data);
    Ads::HxAdsEvent::OnAdPaid(data);
}

// ---- banner ----

void MAXAdsController::SetupBanner() {
    services::AdViewCallbacks callbacks;
    callbacks.onLoaded = Ads::HopToMainThread(this, &MAXAdsController::OnBannerLoaded);
    callbacks.onLoadFailed = Ads::HopToMainThread(this, &MAXAdsController::OnBannerLoadFailed);
    callbacks.onClicked = Ads::HopToMainThread(this, &MAXAdsController::OnBannerClicked);
    callbacks.onRevenuePaid = Ads::HopToMainThread(this, &MAXAdsController::OnBannerRevenuePaid);
    Ads::AdSdks::Mediation().SetBannerCallbacks(std::move(callbacks));
    LoadBanner();
}

// Creates the banner at the wanted position, replacing one that stands elsewhere or failed to
// load. Setup, ShowBanner, UpdateBannerOption and the retry all come through here. Target 0 means
// no banner is wanted, 1 means bottom, and other values mean top.
void MAXAdsController::LoadBanner() {
    if (!m_isInitCompleted || m_targetBannerPos == 0 || m_bannerID.empty()) return;
    // A banner already created at this position, loaded or still loading, is kept; repeated calls
    // would otherwise restart its load. The failure flag is what lets a retry past this check.
    if (m_currentBannerPos == m_targetBannerPos && !m_isBannerFailedLoad) return;
    services::AdMediationSdk& sdk = Ads::AdSdks::Mediation();
    // Must come before the position is overwritten: DestroyBanner uses the old value to see
    // whether a banner exists, and sets it to -1 itself.
    DestroyBanner();
    m_currentBannerPos = m_targetBannerPos;
    m_isBannerLoaded = false;
    m_isBannerFailedLoad = false;
    sdk.CreateBanner(m_bannerID, m_targetBannerPos == 1 ? services::AdViewPosition::BottomCenter
                                                        : services::AdViewPosition::TopCenter);
    sdk.SetBannerExtraParameter(m_bannerID, "adaptive_banner", "true");
    sdk.SetBannerBackgroundColor(m_bannerID, services::AdViewColor{1.0f, 1.0f, 1.0f, 1.0f});
    int heightDp = static_cast<int>(sdk.GetAdaptiveBannerHeight(-1.0f));
    // Fallback when the SDK gives no adaptive height, in dp: 90 on tablets, 50 on phones. The
    // result is stored at creation, so GetBannerHeight has a value before the ad has loaded.
    if (heightDp == 0) heightDp = sdk.IsTablet() ? 90 : 50;
    m_bannerHeight = ToScreenPixels(heightDp);
}

// Also a banner still loading goes, so that it cannot appear later at a position no longer
// wanted.
void MAXAdsController::DestroyBanner() {
    if (m_currentBannerPos == -1) return;
    Ads::AdSdks::Mediation().DestroyBanner(m_bannerID);
    // Both fields change before NoteBannerOnScreen, which derives visibility from them and so
    // reports a visible banner as hidden. Position -1 also makes OnBannerLoaded ignore a load
    // notice that arrives late.
    m_currentBannerPos = -1;
    m_isBannerLoaded = false;
    NoteBannerOnScreen();
}

void MAXAdsController::ShowBanner() {
    // The wish is remembered even before initialization or loading; OnBannerLoaded acts on it once
    // the ad is there.
    m_allowBannerShow = true;
    if (!m_isInitCompleted) return;
    if (m_isBannerLoaded) {
        Ads::AdSdks::Mediation().ShowBanner(m_bannerID);
    } else {
        // While a load is running this does nothing. After a failed load it creates the banner
        // again at once, without waiting for the back-off retry.
        LoadBanner();
    }
    NoteBannerOnScreen();
}

void MAXAdsController::HideBanner() {
    // Clearing the wish also covers a banner that is still loading: OnBannerLoaded will hide it
    // instead of showing it.
    m_allowBannerShow = false;
    if (m_isInitCompleted && !m_bannerID.empty()) Ads::AdSdks::Mediation().HideBanner(m_bannerID);
    NoteBannerOnScreen();
}

// Works out visibility from the fields rather than asking the SDK, and compares it with the last
// reported value, so repeated calls post no duplicate events.
void MAXAdsController::NoteBannerOnScreen() {
    const bool onScreen = m_isInitCompleted && m_allowBannerShow && m_isBannerLoaded &&
                          m_currentBannerPos != -1 && !m_bannerID.empty();
    if (onScreen == m_isBannerOnScreen) return;
    // Stored before the event goes out, so a listener that reads IsBannerShowing sees the new
    // state, and one that shows or hides the banner in response is compared against the right
    // value.
    m_isBannerOnScreen = onScreen;
    LogInfo(onScreen ? "banner on screen, " + std::to_string(m_bannerHeight) + " px tall"
                     : std::string("banner off screen"));
    // Without a bus nothing listens; a post must not make one.
    if (EventDispatcher* bus = EventDispatcher::InstanceIfExists()) {
        bus->PostEvent(onScreen ? HxEventID::BannerShown : HxEventID::BannerHidden);
    }
}

void MAXAdsController::UpdateBannerOption(int bannerPos) {
    // Kept even before initialization, so that the first LoadBanner uses the latest position.
    m_targetBannerPos = bannerPos;
    if (!m_isInitCompleted) return;
    if (bannerPos == 0) {
        DestroyBanner();
    } else if (bannerPos != m_currentBannerPos) {
        LoadBanner();
    }
}

engine::Routine MAXAdsController::IELoadBanner(float delay) {
    co_await engine::WaitForSeconds(delay);
    // The wanted position may have changed during the wait; LoadBanner reads the current one and
    // does nothing if it is now 0.
    LoadBanner();
}

void MAXAdsController::OnBannerLoaded(const std::string& unit, const MediationAdInfo& /*info*/) {
    if (unit != m_bannerID || m_currentBannerPos == -1) return;  // a banner since destroyed
    m_isBannerLoaded = true;
    m_countRetryBanner = 0;
    if (m_allowBannerShow) {
        // The SDK is told either way, so a banner that finishes loading after HideBanner does not
        // appear on its own.
        Ads::AdSdks::Mediation().ShowBanner(m_bannerID);
    } else {
        Ads::AdSdks::Mediation().HideBanner(m_bannerID);
    }
    NoteBannerOnScreen();
}

void MAXAdsController::OnBannerLoadFailed(const std::string& unit, const MediationError& error) {
    LogInfo("banner '" + unit + "' not loaded: " + GetAdError(unit, error).Message);
    // Without this flag the retry would find the banner already at its target position and return.
    // A failure is logged but not sent to the event hub, unlike those of interstitials and
    // rewarded ads.
    m_isBannerFailedLoad = true;
    ++m_countRetryBanner;
    StartCoroutine(IELoadBanner(GetRetryTime(m_countRetryBanner)));
}

void MAXAdsController::OnBannerClicked(const std::string& unit, const MediationAdInfo& info) {
    Ads::HxAdsEvent::Banner.OnAdClicked(GetAdInfo(unit, info));
}

void MAXAdsController::OnBannerRevenuePaid(const std::string& unit, const MediationAdInfo& info) {
    const Ads::HxAdImpressionData data = GetAdImpression(unit, info);
    Ads::HxAdsEvent::Banner.OnAdPaid(data);
    Ads::HxAdsEvent::OnAdPaid(data);
}

// ---- medium rectangle ----

void MAXAdsController::SetupMREC() {
    services::AdViewCallbacks callbacks;
    callbacks.onLoaded = Ads::HopToMainThread(this, &MAXAdsController::OnMRECLoaded);
    callbacks.onLoadFailed = Ads::HopToMainThread(this, &MAXAdsController::OnMRECLoadFailed);
    callbacks.onRevenuePaid = Ads::HopToMainThread(this, &MAXAdsController::OnMRECRevenuePaid);
    // Clicks, expansion and collapse of the rectangle are not reported.
    Ads::AdSdks::Mediation().SetMRecCallbacks(std::move(callbacks));
    LoadMREC();
}

void MAXAdsController::LoadMREC() {
    if (!m_isInitCompleted || m_MRECsID.empty()) return;
    services::AdMediationSdk& sdk = Ads::AdSdks::Mediation();
    // The old view is destroyed before a new one is created under the same id. Unlike LoadBanner,
    // there is no check for an existing view, so calling this on a loaded rectangle replaces it.
    if (m_isMRECLoaded) sdk.DestroyMRec(m_MRECsID);
    m_isMRECLoaded = false;
    sdk.CreateMRec(m_MRECsID, services::AdViewPosition::BottomCenter);
    sdk.StartMRecAutoRefresh(m_MRECsID);
    m_MRECHeight = ToScreenPixels(services::AdMediationSdk::MREC_HEIGHT_DP);
}

engine::Routine MAXAdsController::IELoadMREC(float delay) {
    co_await engine::WaitForSeconds(delay);
    LoadMREC();
}

void MAXAdsController::ShowMRec() {
    // No wish is remembered, unlike with the banner: a call before initialization is dropped and
    // has to be repeated later.
    if (m_isInitCompleted) Ads::AdSdks::Mediation().ShowMRec(m_MRECsID);
}

void MAXAdsController::HideMRec() {
    if (m_isInitCompleted) Ads::AdSdks::Mediation().HideMRec(m_MRECsID);
}

void MAXAdsController::OnMRECLoaded(const std::string& /*unit*/, const MediationAdInfo& /*info*/) {
    // Tells the next LoadMREC that there is a view to destroy first.
    m_isMRECLoaded = true;
    m_countRetryMREC = 0;
}

void MAXAdsController::OnMRECLoadFailed(const std::string& unit, const MediationError& error) {
    LogInfo("rectangle '" + unit + "' not loaded: " + GetAdError(unit, error).Message);
    ++m_countRetryMREC;
    // Same back-off as the other formats, with its own counter: 2 s after the first failure, 4 s
    // after the second.
    StartCoroutine(IELoadMREC(GetRetryTime(m_countRetryMREC)));
}

void MAXAdsController::OnMRECRevenuePaid(const std::string& unit, const MediationAdInfo& info) {
    // Rectangle revenue goes to the shared channel alone; the other formats here also report it on
    // a channel of their own.
    Ads::HxAdsEvent::OnAdPaid(GetAdImpression(unit, info));
}

}  // namespace Harbix
