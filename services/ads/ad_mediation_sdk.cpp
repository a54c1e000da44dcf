/*
 * Simulates the life of full-screen test ads: a load draws whether it fills, a filled unit can be
 * shown once, and the shown ad is displayed, clicked and closed. Public calls check and change the
 * shared state under its mutex, then post the answer to the worker, which runs client callbacks
 * later and outside the lock. The three formats share one path and differ in callback slot and
 * settings. A showing passes from ShowFullscreen through DisplayShowing to CloseShowing, tied
 * together by a token that lets tasks for an ended showing drop out. Loads need a successful
 * Initialize first.
 */
#include "services/ads/ad_mediation_sdk.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "services/ads/ad_mediation_state.h"
#include "services/ads/callback_worker.h"

namespace services {

using namespace mediation_detail;

const char* FormatLabel(MediationAdFormat format) {
    switch (format) {
        case MediationAdFormat::Interstitial:
            return "INTER";
        case MediationAdFormat::Rewarded:
            return "REWARDED";
        case MediationAdFormat::Banner:
            return "BANNER";
        case MediationAdFormat::MRec:
            return "MREC";
        case MediationAdFormat::AppOpen:
            return "APP_OPEN";
    }
    // Reached only by a value outside the enum, since each enumerator returns above.
    return "UNKNOWN";
}

const char* ErrorCodeName(MediationErrorCode code) {
    switch (code) {
        case MediationErrorCode::Unspecified:
            return "Unspecified";
        case MediationErrorCode::NoFill:
            return "NoFill";
        case MediationErrorCode::AdLoadFailed:
            return "AdLoadFailed";
        case MediationErrorCode::NotInitialized:
            return "NotInitialized";
        case MediationErrorCode::FullscreenAdAlreadyShowing:
            return "FullscreenAdAlreadyShowing";
        case MediationErrorCode::FullscreenAdNotReady:
            return "FullscreenAdNotReady";
        case MediationErrorCode::DisplayFailed:
            return "DisplayFailed";
    }
    return "Unspecified";
}

AdMediationSdk::AdMediationSdk() : AdMediationSdk(LoadAdsSettings().mediation) {}

AdMediationSdk::AdMediationSdk(MediationSettings settings)
    : m_settings(std::move(settings)), m_state(std::make_unique<State>()) {
    // SanitizeAdsSettings works on a whole AdsSettings, so the mediation part is moved into a
    // temporary one and back. Nothing here changes m_settings after this, which is why later code
    // reads it without the mutex.
    AdsSettings all;
    all.mediation = std::move(m_settings);
    SanitizeAdsSettings(all);
    m_settings = std::move(all.mediation);
    // Seeded from the engine's source, so a seeded run draws the same fills.
    m_state->random.seed(static_cast<std::uint64_t>(engine::Random::RangeInclusive(0, 1 << 30)));
    // Created last, when the state and settings that its tasks reach through `this` are ready.
    m_worker = std::make_unique<CallbackWorker>();
}

AdMediationSdk::~AdMediationSdk() {
    // Posted tasks capture a bare `this`, so the worker has to go while m_state and m_settings are
    // still alive.
    m_worker.reset();
}

void AdMediationSdk::SetSdkKey(std::string key) {
    std::lock_guard lock(m_state->mutex);
    m_state->sdkKey = std::move(key);
}

void AdMediationSdk::SetHasUserConsent(bool hasConsent) {
    std::lock_guard lock(m_state->mutex);
    m_state->hasConsent = hasConsent;
}

bool AdMediationSdk::HasUserConsent() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->hasConsent;
}

void AdMediationSdk::Initialize(std::function<void(const SdkConfiguration&)> onInitialized) {
    bool already = false;
    {
        std::lock_guard lock(m_state->mutex);
        already = m_state->initialized;
    }
    // A repeated call after success skips the simulated latency but is still answered through the
    // worker. Two calls made before the first one finishes both wait initSeconds, and each gets
    // its own answer.
    const double delay = already ? 0.0 : m_settings.initSeconds;
    m_worker->Post(delay, [this, onInitialized = std::move(onInitialized)] {
        SdkConfiguration configuration;
        {
            std::lock_guard lock(m_state->mutex);
            // The flag is only ever raised, never cleared. The result reported below is the flag
            // itself, so it agrees with what IsInitialized returns.
            if (m_settings.initSucceeds) m_state->initialized = true;
            configuration.isSuccessfullyInitialized = m_state->initialized;
        }
        configuration.countryCode = m_settings.countryCode;
        if (!configuration.isSuccessfullyInitialized) {
            engine::Log::Warning("Ads: mediation SDK initialisation failed");
        }
        // Called after the lock is released, so the handler may call straight back into the SDK,
        // for example to start a load; the mutex is not recursive.
        if (onInitialized) onInitialized(configuration);
    });
}

bool AdMediationSdk::IsInitialized() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->initialized;
}

void AdMediationSdk::SetInterstitialCallbacks(FullscreenAdCallbacks callbacks) {
    std::lock_guard lock(m_state->mutex);
    // The slot numbers here and in the next two setters must match FullscreenIndex. Tasks read the
    // slot when they run, so a replaced set also receives answers that were already queued.
    m_state->fullscreenCallbacks[0] = std::move(callbacks);
}

void AdMediationSdk::SetRewardedCallbacks(FullscreenAdCallbacks callbacks) {
    std::lock_guard lock(m_state->mutex);
    m_state->fullscreenCallbacks[1] = std::move(callbacks);
}

void AdMediationSdk::SetAppOpenCallbacks(FullscreenAdCallbacks callbacks) {
    std::lock_guard lock(m_state->mutex);
    m_state->fullscreenCallbacks[2] = std::move(callbacks);
}

void AdMediationSdk::SetBannerCallbacks(AdViewCallbacks callbacks) {
    std::lock_guard lock(m_state->mutex);
    m_state->bannerCallbacks = std::move(callbacks);
}

void AdMediationSdk::SetMRecCallbacks(AdViewCallbacks callbacks) {
    std::lock_guard lock(m_state->mutex);
    m_state->mrecCallbacks = std::move(callbacks);
}

// ---- full-screen formats ----

void AdMediationSdk::LoadFullscreen(MediationAdFormat format, const std::string& unit) {
    const int index = FullscreenIndex(format);
    // A reference into m_settings, used only during this call; the tasks below capture the values
    // they need instead.
    const AdUnitSettings& s = UnitSettings(m_settings, format, unit);
    std::lock_guard lock(m_state->mutex);
    if (!m_state->initialized) {
        engine::Log::Warning(std::string("Ads: ") + FormatLabel(format) + " load of '" + unit +
                             "' before the SDK initialised");
        // Post is called with the mutex held, here and further down. The task locks the same
        // mutex, which works because it runs later on the worker and not inside Post.
        m_worker->Post(0.0, [this, index, unit] {
            auto callback = Copy(m_state->mutex, m_state->fullscreenCallbacks[index].onLoadFailed);
            if (callback) callback(unit, MakeError(MediationErrorCode::NotInitialized));
        });
        return;
    }
    // Creates an idle entry on the first load of this format and unit.
    State::FullscreenUnit& state = m_state->fullscreen[{format, unit}];
    if (state.loading) return;  // that load answers
    const MediationAdInfo info = MakeInfo(m_settings, format, unit, {});
    // The ad already held is kept and no new fill is drawn, so a repeated load cannot lose it. The
    // answer still takes the usual load time.
    if (state.ready) {
        m_worker->Post(s.loadSeconds, [this, index, unit, info] {
            auto callback = Copy(m_state->mutex, m_state->fullscreenCallbacks[index].onLoaded);
            if (callback) callback(unit, info);
        });
        return;
    }
    state.loading = true;
    // Drawn at request time, because the mutex held here also guards the random generator. The
    // outcome travels with the task and stays hidden until the load time has passed.
    const bool fills = DrawFill(m_state->random, s.fillRate);
    m_worker->Post(s.loadSeconds, [this, format, index, unit, info, fills] {
        std::function<void(const std::string&, const MediationAdInfo&)> onLoaded;
        std::function<void(const std::string&, const MediationError&)> onFailed;
        {
            std::lock_guard lock(m_state->mutex);
            // Looked up again by key, since the reference taken by the request belongs to that
            // call's locked section.
            State::FullscreenUnit& state = m_state->fullscreen[{format, unit}];
            // The unit is settled before the client hears of it, so an onLoaded handler can show
            // the ad at once and an onLoadFailed handler can start another load.
            state.loading = false;
            state.ready = fills;
            if (fills) {
                onLoaded = m_state->fullscreenCallbacks[index].onLoaded;
            } else {
                onFailed = m_state->fullscreenCallbacks[index].onLoadFailed;
            }
        }
        // At most one of the two was filled in above, so a load gives one answer, or none when
        // that callback is unset.
        if (onLoaded) onLoaded(unit, info);
        if (onFailed) onFailed(unit, MakeError(MediationErrorCode::NoFill));
    });
}

bool AdMediationSdk::IsFullscreenReady(MediationAdFormat format, const std::string& unit) const {
    std::lock_guard lock(m_state->mutex);
    // Uses find rather than indexing, so asking about a unit that was never loaded adds no entry.
    auto found = m_state->fullscreen.find({format, unit});
    return found != m_state->fullscreen.end() && found->second.ready;
}

void AdMediationSdk::ShowFullscreen(MediationAdFormat format, const std::string& unit,
                                    const std::string& placement) {
    const int index = FullscreenIndex(format);
    const AdUnitSettings& s = UnitSettings(m_settings, format, unit);
    const MediationAdInfo info = MakeInfo(m_settings, format, unit, placement);
    std::lock_guard lock(m_state->mutex);
    // Runs with the mutex held and only queues the failure. The inner task copies what it needs,
    // because the locals seen by the outer lambda are gone when it runs.
    auto failLater = [&](MediationErrorCode code) {
        engine::Log::Warning(std::string("Ads: ") + FormatLabel(format) + " '" + unit +
                             "' not shown: " + ErrorCodeName(code));
        m_worker->Post(0.0, [this, index, unit, info, code] {
            auto callback =
                Copy(m_state->mutex, m_state->fullscreenCallbacks[index].onDisplayFailed);
            if (callback) callback(unit, MakeError(code), info);
        });
    };
    // Tested before the unit's readiness, so a ready ad refused because another is showing stays
    // ready for a later try.
    if (m_state->showing) return failLater(MediationErrorCode::FullscreenAdAlreadyShowing);
    auto found = m_state->fullscreen.find({format, unit});
    if (found == m_state->fullscreen.end() || !found->second.ready) {
        return failLater(MediationErrorCode::FullscreenAdNotReady);
    }
    // Cleared before the display failure test, so an ad that fails to display is used up as well
    // and needs a new load.
    found->second.ready = false;  // an ad is shown once
    if (s.displayFails) return failLater(MediationErrorCode::DisplayFailed);
    State::Showing showing;
    showing.format = format;
    showing.unit = unit;
    // Each accepted show gets a new number. Delayed display and close tasks carry it and do
    // nothing once another showing, or none, is current.
    showing.token = m_state->nextToken++;
    showing.info = info;
    showing.unitSettings = s;
    const std::uint64_t token = showing.token;
    // Set already here, before the ad is displayed, so a second show arriving in between is
    // refused.
    m_state->showing = std::move(showing);
    m_worker->Post(0.0, [this, token] { DisplayShowing(token); });
}

void AdMediationSdk::DisplayShowing(std::uint64_t token) {
    FullscreenAdCallbacks callbacks;
    MediationAdInfo info;
    {
        std::lock_guard lock(m_state->mutex);
        // The showing may have ended or been replaced since the task was posted.
        if (!m_state->showing || m_state->showing->token != token) return;
        m_state->showing->displayed = true;
        // Start of the countdown that CurrentFullscreenAd reports for the close button.
        m_state->showing->displayedAt = Clock::now();
        info = m_state->showing->info;
        callbacks = m_state->fullscreenCallbacks[FullscreenIndex(m_state->showing->format)];
    }
    if (callbacks.onDisplayed) callbacks.onDisplayed(info.adUnitIdentifier, info);
    if (callbacks.onRevenuePaid) callbacks.onRevenuePaid(info.adUnitIdentifier, info);
    if (m_settings.autoClose) {
        // Posted after the displayed and revenue callbacks have returned, so autoCloseSeconds
        // counts from then. If Close ended the ad earlier, the token no longer matches and this
        // task does nothing.
        m_worker->Post(m_settings.autoCloseSeconds, [this, token] { CloseShowing(token); });
    }
}

// Ends a showing for both Close and the automatic close. Whichever task runs first takes the
// record; the other finds no matching token and returns, so reward and hidden are not delivered
// twice.
void AdMediationSdk::CloseShowing(std::uint64_t token) {
    State::Showing showing;
    FullscreenAdCallbacks callbacks;
    {
        std::lock_guard lock(m_state->mutex);
        if (!m_state->showing || m_state->showing->token != token) return;
        showing = std::move(*m_state->showing);
        // Cleared before the callbacks run, so a handler for the reward or for hidden can show
        // another ready ad without getting FullscreenAdAlreadyShowing.
        m_state->showing.reset();
        callbacks = m_state->fullscreenCallbacks[FullscreenIndex(showing.format)];
    }
    const std::string& unit = showing.unit;
    const bool rewards =
        showing.format == MediationAdFormat::Rewarded && showing.unitSettings.grantsReward;
    const MediationReward reward{showing.unitSettings.rewardLabel,
                                 showing.unitSettings.rewardAmount};
    auto rewardNow = [&] {
        if (rewards && callbacks.onRewardReceived) {
            callbacks.onRewardReceived(unit, reward, showing.info);
        }
    };
    // The reward goes out on exactly one side of onHidden. With rewardAfterHidden false the order
    // is reward, hidden; with true it is hidden, reward. Clients must cope with both.
    if (!showing.unitSettings.rewardAfterHidden) rewardNow();
    if (callbacks.onHidden) callbacks.onHidden(unit, showing.info);
    if (showing.unitSettings.rewardAfterHidden) rewardNow();
}

void AdMediationSdk::LoadInterstitial(const std::string& unit) {
    LoadFullscreen(MediationAdFormat::Interstitial, unit);
}
void AdMediationSdk::LoadRewardedAd(const std::string& unit) {
    LoadFullscreen(MediationAdFormat::Rewarded, unit);
}
void AdMediationSdk::LoadAppOpenAd(const std::string& unit) {
    LoadFullscreen(MediationAdFormat::AppOpen, unit);
}
bool AdMediationSdk::IsInterstitialReady(const std::string& unit) const {
    return IsFullscreenReady(MediationAdFormat::Interstitial, unit);
}
bool AdMediationSdk::IsRewardedAdReady(const std::string& unit) const {
    return IsFullscreenReady(MediationAdFormat::Rewarded, unit);
}
bool AdMediationSdk::IsAppOpenAdReady(const std::string& unit) const {
    return IsFullscreenReady(MediationAdFormat::AppOpen, unit);
}
void AdMediationSdk::ShowInterstitial(const std::string& unit, const std::string& placement) {
    ShowFullscreen(MediationAdFormat::Interstitial, unit, placement);
}
void AdMediationSdk::ShowRewardedAd(const std::string& unit, const std::string& placement) {
    ShowFullscreen(MediationAdFormat::Rewarded, unit, placement);
}
void AdMediationSdk::ShowAppOpenAd(const std::string& unit, const std::string& placement) {
    ShowFullscreen(MediationAdFormat::AppOpen, unit, placement);
}

std::optional<FullscreenAdState> AdMediationSdk::CurrentFullscreenAd() const {
    std::lock_guard lock(m_state->mutex);
    const auto& showing = m_state->showing;
    // An ad that is accepted but not yet displayed, or already asked to close, is not reported, so
    // a renderer stops drawing it as soon as Close returns.
    if (!showing || !showing->displayed || showing->closing) return std::nullopt;
    FullscreenAdState state;
    state.format = showing->format;
    state.unit = showing->unit;
    state.placement = showing->info.placement;
    const double shown = std::chrono::duration<double>(Clock::now() - showing->displayedAt).count();
    // With closeButtonSeconds at 5, an ad shown for 2 seconds gives 3, and one shown for 7 gives 0
    // instead of -2.
    state.secondsUntilCloseButton = std::max(0.0, m_settings.closeButtonSeconds - shown);
    return state;
}

bool AdMediationSdk::Close() {
    std::lock_guard lock(m_state->mutex);
    auto& showing = m_state->showing;
    if (!showing || !showing->displayed || showing->closing) return false;
    // Makes a second press return false and hides the ad from the renderer. The record itself
    // stays until CloseShowing runs, so new shows are refused until then.
    showing->closing = true;
    const std::uint64_t token = showing->token;
    m_worker->Post(0.0, [this, token] { CloseShowing(token); });
    return true;
}

bool AdMediationSdk::Click() {
    std::lock_guard lock(m_state->mutex);
    const auto& showing = m_state->showing;
    if (!showing || !showing->displayed || showing->closing) return false;
    const int index = FullscreenIndex(showing->format);
    // The info is copied into the task because the showing may be gone when it runs. A click
    // leaves the ad open and may be repeated.
    m_worker->Post(0.0, [this, index, info = showing->info] {
        auto callback = Copy(m_state->mutex, m_state->fullscreenCallbacks[index].onClicked);
        if (callback) callback(info.adUnitIdentifier, info);
    });
    return true;
}

}  // namespace services
