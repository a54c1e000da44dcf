// Banners and medium rectangles of AdMediationSdk.
#include "services/ads/ad_mediation_sdk.h"

#include <utility>

#include "engine/core/log.h"
#include "services/ads/ad_mediation_state.h"
#include "services/ads/callback_worker.h"

namespace services {

using namespace mediation_detail;

// ---- banners and rectangles ----

void AdMediationSdk::CreateView(MediationAdFormat format, const std::string& unit,
                                AdViewPosition position) {
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(m_state->mutex);
        if (!m_state->initialized) {
            engine::Log::Warning(std::string("Ads: ") + FormatLabel(format) + " '" + unit +
                                 "' created before the SDK initialised");
            m_worker->Post(0.0, [this, format, unit] {
                auto callback = Copy(m_state->mutex, m_state->ViewCallbacks(format).onLoadFailed);
                if (callback) callback(unit, MakeError(MediationErrorCode::NotInitialized));
            });
            return;
        }
        // The generation is read from the old entry before that entry is reset. If the view being
        // replaced carries 4, the new one gets 5, and a load or refresh still queued for 4 finds
        // the mismatch in StartViewLoad and ends without a callback.
        State::AdView& view = m_state->views[{format, unit}];
        generation = view.generation + 1;
        view = State::AdView{};  // a new view replaces the old one
        view.generation = generation;
        view.view.position = position;
        // A rectangle has a fixed height, while a banner takes the configured one, the same value
        // GetAdaptiveBannerHeight reports.
        view.view.heightDp =
            format == MediationAdFormat::MRec ? MREC_HEIGHT_DP : m_settings.adaptiveBannerHeight;
    }
    // StartViewLoad takes the state mutex itself, so the block above has to end before this call.
    StartViewLoad(format, unit, generation, false);
}

// Runs one load for a view and keeps its refresh cycle going: each answer posts the next call with
// `refresh` set. The cycle ends when the view is gone or its generation has moved on. A first load
// passes false, so a paused view still gets its first ad.
void AdMediationSdk::StartViewLoad(MediationAdFormat format, const std::string& unit,
                                   std::uint64_t generation, bool refresh) {
    const AdUnitSettings& s = UnitSettings(m_settings, format, unit);
    std::lock_guard lock(m_state->mutex);
    auto found = m_state->views.find({format, unit});
    if (found == m_state->views.end() || found->second.generation != generation) return;
    // The pause only skips the load and keeps the timer alive, so switching auto-refresh back on
    // takes effect at the next look, at most one period later.
    if (refresh && !found->second.autoRefresh) {
        // Refresh paused: look again a period later.
        m_worker->Post(m_settings.bannerRefreshSeconds, [this, format, unit, generation] {
            StartViewLoad(format, unit, generation, true);
        });
        return;
    }
    // The outcome is drawn when the load starts, under the mutex because the random source belongs
    // to the shared state. The posted work only reports it.
    const bool fills = DrawFill(m_state->random, s.fillRate);
    m_worker->Post(s.loadSeconds, [this, format, unit, generation, fills] {
        AdViewCallbacks callbacks;
        bool payNow = false;
        {
            std::lock_guard lock(m_state->mutex);
            auto found = m_state->views.find({format, unit});
            // The view may have been destroyed or replaced while the load was running, so the
            // check is made again. A stale load reports nothing and posts no further refresh.
            if (found == m_state->views.end() || found->second.generation != generation) return;
            State::AdView& view = found->second;
            if (fills) {
                view.view.loaded = true;
                // Each filled ad pays once. If the view is visible it pays now; if hidden, the
                // flag stays false and the first SetViewVisible(true) pays. A load without fill
                // leaves the flag and the earlier ad as they were.
                view.revenuePaid = view.view.visible;
                payNow = view.view.visible;
            }
            callbacks = m_state->ViewCallbacks(format);
            // Posted after a fill and a failure alike, so one failed load does not stop the cycle.
            // The period counts from the answer: with a load time of 1 s and a period of 10 s,
            // loads start 11 s apart. A period of zero or less turns refreshing off.
            if (m_settings.bannerRefreshSeconds > 0.0f) {
                m_worker->Post(m_settings.bannerRefreshSeconds, [this, format, unit, generation] {
                    StartViewLoad(format, unit, generation, true);
                });
            }
        }
        const MediationAdInfo info = MakeInfo(m_settings, format, unit, {});
        // The handlers run after the mutex is released, so they may call back into methods such as
        // SetViewVisible that lock it. Loaded is reported before revenue.
        if (fills) {
            if (callbacks.onLoaded) callbacks.onLoaded(unit, info);
            if (payNow && callbacks.onRevenuePaid) callbacks.onRevenuePaid(unit, info);
        } else if (callbacks.onLoadFailed) {
            callbacks.onLoadFailed(unit, MakeError(MediationErrorCode::NoFill));
        }
    });
}

// Changes visibility and settles a payment left open by a load that finished while hidden. An
// unknown view is ignored.
void AdMediationSdk::SetViewVisible(MediationAdFormat format, const std::string& unit,
                                    bool visible) {
    std::lock_guard lock(m_state->mutex);
    auto found = m_state->views.find({format, unit});
    if (found == m_state->views.end()) return;
    State::AdView& view = found->second;
    view.view.visible = visible;
    if (visible && view.view.loaded && !view.revenuePaid) {
        // Set under the lock before the notice is posted, so show, hide, show in quick succession
        // pays once. The next fill sets the flag anew.
        view.revenuePaid = true;
        m_worker->Post(0.0, [this, format, unit, info = MakeInfo(m_settings, format, unit, {})] {
            auto callback = Copy(m_state->mutex, m_state->ViewCallbacks(format).onRevenuePaid);
            if (callback) callback(unit, info);
        });
    }
}

// A load or refresh that comes due while the entry is missing finds nothing and ends. Click and
// revenue notices already posted do not look the view up, so they are still delivered.
void AdMediationSdk::DestroyView(MediationAdFormat format, const std::string& unit) {
    std::lock_guard lock(m_state->mutex);
    m_state->views.erase({format, unit});
}

void AdMediationSdk::SetViewPosition(MediationAdFormat format, const std::string& unit,
                                     AdViewPosition position) {
    std::lock_guard lock(m_state->mutex);
    auto found = m_state->views.find({format, unit});
    if (found != m_state->views.end()) found->second.view.position = position;
}

// Only flips the flag that StartViewLoad reads when a refresh comes due. It neither starts a load
// nor cancels one that is running.
void AdMediationSdk::SetViewAutoRefresh(MediationAdFormat format, const std::string& unit,
                                        bool on) {
    std::lock_guard lock(m_state->mutex);
    auto found = m_state->views.find({format, unit});
    if (found != m_state->views.end()) found->second.autoRefresh = on;
}

// Returns a snapshot taken under the mutex, so later changes do not show in it. Empty means there
// is no entry for this format and unit.
std::optional<AdViewState> AdMediationSdk::ViewState(MediationAdFormat format,
                                                     const std::string& unit) const {
    std::lock_guard lock(m_state->mutex);
    auto found = m_state->views.find({format, unit});
    if (found == m_state->views.end()) return std::nullopt;
    return found->second.view;
}

// Writes over the first entries of `out` and never shrinks it, so a caller can pass the same
// vector each frame. Only the returned count is valid: with three old entries and one view on
// screen it returns 1, and the other two still hold earlier data.
std::size_t AdMediationSdk::AdViewsOnScreen(std::vector<AdViewOnScreen>& out) const {
    std::lock_guard lock(m_state->mutex);
    std::size_t count = 0;
    for (const auto& [key, view] : m_state->views) {
        if (!view.view.loaded || !view.view.visible) continue;
        if (count == out.size()) out.emplace_back();
        AdViewOnScreen& entry = out[count++];
        entry.format = key.first;
        entry.unit = key.second;  // keeps the entry's buffer when it fits
        entry.state = view.view;
    }
    return count;
}

void AdMediationSdk::CreateBanner(const std::string& unit, AdViewPosition position) {
    CreateView(MediationAdFormat::Banner, unit, position);
}

// The parameter lives in the view's entry, so the banner must exist first, and creating it again
// or destroying it drops the parameters. Setting the same key twice keeps the later value.
void AdMediationSdk::SetBannerExtraParameter(const std::string& unit, const std::string& key,
                                             const std::string& value) {
    std::lock_guard lock(m_state->mutex);
    auto found = m_state->views.find({MediationAdFormat::Banner, unit});
    if (found != m_state->views.end()) found->second.extras[key] = value;
}

// Like the extras, the colour belongs to the current entry and is lost when CreateView replaces
// it.
void AdMediationSdk::SetBannerBackgroundColor(const std::string& unit, AdViewColor color) {
    std::lock_guard lock(m_state->mutex);
    auto found = m_state->views.find({MediationAdFormat::Banner, unit});
    if (found != m_state->views.end()) found->second.view.background = color;
}

void AdMediationSdk::ShowBanner(const std::string& unit) {
    SetViewVisible(MediationAdFormat::Banner, unit, true);
}
void AdMediationSdk::HideBanner(const std::string& unit) {
    SetViewVisible(MediationAdFormat::Banner, unit, false);
}
void AdMediationSdk::DestroyBanner(const std::string& unit) {
    DestroyView(MediationAdFormat::Banner, unit);
}
void AdMediationSdk::UpdateBannerPosition(const std::string& unit, AdViewPosition position) {
    SetViewPosition(MediationAdFormat::Banner, unit, position);
}

// The width has no influence; every call gives the configured height.
float AdMediationSdk::GetAdaptiveBannerHeight(float /*width*/) const {
    return m_settings.adaptiveBannerHeight;
}

bool AdMediationSdk::IsTablet() const {
    return m_settings.isTablet;
}

void AdMediationSdk::CreateMRec(const std::string& unit, AdViewPosition position) {
    CreateView(MediationAdFormat::MRec, unit, position);
}
void AdMediationSdk::StartMRecAutoRefresh(const std::string& unit) {
    SetViewAutoRefresh(MediationAdFormat::MRec, unit, true);
}
void AdMediationSdk::StopMRecAutoRefresh(const std::string& unit) {
    SetViewAutoRefresh(MediationAdFormat::MRec, unit, false);
}
void AdMediationSdk::ShowMRec(const std::string& unit) {
    SetViewVisible(MediationAdFormat::MRec, unit, true);
}
void AdMediationSdk::HideMRec(const std::string& unit) {
    SetViewVisible(MediationAdFormat::MRec, unit, false);
}
void AdMediationSdk::DestroyMRec(const std::string& unit) {
    DestroyView(MediationAdFormat::MRec, unit);
}
void AdMediationSdk::UpdateMRecPosition(const std::string& unit, AdViewPosition position) {
    SetViewPosition(MediationAdFormat::MRec, unit, position);
}

std::optional<AdViewState> AdMediationSdk::BannerState(const std::string& unit) const {
    return ViewState(MediationAdFormat::Banner, unit);
}

std::optional<AdViewState> AdMediationSdk::MRecState(const std::string& unit) const {
    return ViewState(MediationAdFormat::MRec, unit);
}

// An empty result covers both a missing banner and a key that was not set. A key set to an empty
// string still returns a value.
std::optional<std::string> AdMediationSdk::BannerExtraParameter(const std::string& unit,
                                                                const std::string& key) const {
    std::lock_guard lock(m_state->mutex);
    auto found = m_state->views.find({MediationAdFormat::Banner, unit});
    if (found == m_state->views.end()) return std::nullopt;
    auto extra = found->second.extras.find(key);
    if (extra == found->second.extras.end()) return std::nullopt;
    return extra->second;
}

// True means the ad was loaded and visible and the notices were queued, not that they have been
// delivered.
bool AdMediationSdk::ClickAdView(MediationAdFormat format, const std::string& unit) {
    std::lock_guard lock(m_state->mutex);
    auto found = m_state->views.find({format, unit});
    if (found == m_state->views.end() || !found->second.view.loaded ||
        !found->second.view.visible) {
        return false;
    }
    m_worker->Post(0.0, [this, format, unit, info = MakeInfo(m_settings, format, unit, {})] {
        // The callbacks are fetched when the work runs, so a set installed after the click is the
        // one used. One click reports clicked, expanded and collapsed, in that order.
        auto callbacks = Copy(m_state->mutex, m_state->ViewCallbacks(format));
        if (callbacks.onClicked) callbacks.onClicked(unit, info);
        if (callbacks.onExpanded) callbacks.onExpanded(unit, info);
        if (callbacks.onCollapsed) callbacks.onCollapsed(unit, info);
    });
    return true;
}

}  // namespace services
