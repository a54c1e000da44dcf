// App-open ads and banner views of AdNetworkSdk.
#include "services/ads/ad_network_sdk.h"

#include <utility>

#include "engine/core/log.h"
#include "services/ads/ad_network_core.h"

namespace services {

using network_detail::Core;

NetworkAppOpenAd::NetworkAppOpenAd(std::string unit, std::shared_ptr<Impl> impl)
    : m_unit(std::move(unit)), m_impl(std::move(impl)) {}

// Impl::Callbacks copies under the same mutex, so a notification on the worker sees either the
// whole old set or the whole new one.
void NetworkAppOpenAd::SetCallbacks(NetworkAppOpenCallbacks callbacks) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->callbacks = std::move(callbacks);
}

bool NetworkAppOpenAd::IsDestroyed() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->destroyed;
}

// Only marks the ad, which makes a later Show fail. An ad already on screen stays there until
// CloseAppOpen runs for it.
void NetworkAppOpenAd::Destroy() {
    std::lock_guard lock(m_impl->mutex);
    m_impl->destroyed = true;
}

// Both the auto-close timer and the close button end here. Whichever comes first clears `showing`;
// the other then fails the identity check, so onClosed is called once. The slot is freed before
// the callback, so the handler can show another ad at once.
void network_detail::CloseAppOpen(Core* core, const std::shared_ptr<NetworkAppOpenAd::Impl>& impl) {
    {
        std::lock_guard lock(core->mutex);
        if (core->showing != impl) return;
        core->showing.reset();
    }
    auto callbacks = impl->Callbacks();
    if (callbacks.onClosed) callbacks.onClosed();
}

namespace {

using network_detail::CloseAppOpen;

// Second half of Show, on the worker. Setting `showingOpened` is what lets CurrentFullscreenAd,
// Close and Click see the ad. Opened is reported before paid, and the auto-close time starts after
// both handlers return.
void OpenAppOpen(Core* core, const std::shared_ptr<NetworkAppOpenAd::Impl>& impl) {
    {
        std::lock_guard lock(core->mutex);
        if (core->showing != impl) return;
        core->showingOpened = true;
    }
    auto callbacks = impl->Callbacks();
    if (callbacks.onOpened) callbacks.onOpened();
    if (callbacks.onPaid) callbacks.onPaid(network_detail::Value(impl->unit));
    if (core->settings.autoClose) {
        core->Post(core->settings.autoCloseSeconds, [core, impl] { CloseAppOpen(core, impl); });
    }
}

}  // namespace

void NetworkAppOpenAd::Show() {
    auto core = m_impl->core.lock();
    if (!core) return;
    std::string problem;
    {
        // The core's mutex is taken before the ad's, as the lock order demands. Both are held so
        // that checking the ad and taking the single screen slot are one step.
        std::lock_guard coreLock(core->mutex);
        std::lock_guard lock(m_impl->mutex);
        if (m_impl->destroyed) {
            problem = "The ad has been destroyed.";
        } else if (m_impl->shown) {
            problem = "The ad has already been shown.";
        } else if (core->showing) {
            problem = "Another ad is showing.";
        } else {
            // Set before the display can fail, so a failed display uses the ad up as well. A
            // refusal because another ad is showing leaves the flag alone, and this ad can be
            // tried again.
            m_impl->shown = true;
            if (m_impl->unit.displayFails) {
                problem = "The ad failed to show.";
            } else {
                // The slot is taken now, not when the ad opens, so another Show before the worker
                // runs is refused. The flags left by the previous ad are cleared with it.
                core->showing = m_impl;
                core->showingOpened = false;
                core->showingClosing = false;
            }
        }
    }
    // Queued work holds a plain pointer because the core owns the worker: a shared pointer in the
    // queue would make the core keep itself alive. The SDK's destructor joins the worker before it
    // releases the core.
    Core* raw = core.get();
    if (!problem.empty()) {
        engine::Log::Warning("Ads: network app-open '" + m_unit + "' not shown: " + problem);
        core->Post(0.0, [impl = m_impl, problem] {
            auto callbacks = impl->Callbacks();
            if (callbacks.onShowFailed) callbacks.onShowFailed(network_detail::Error(0, problem));
        });
        return;
    }
    core->Post(0.0, [raw, impl = m_impl] { OpenAppOpen(raw, impl); });
}

NetworkBannerView::NetworkBannerView(std::string unit, std::shared_ptr<Impl> impl)
    : m_unit(std::move(unit)), m_impl(std::move(impl)) {}

void NetworkBannerView::SetCallbacks(NetworkBannerCallbacks callbacks) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->callbacks = std::move(callbacks);
}

namespace {

// The generation keeps the timer of an earlier load from closing a newer ad's part. The `expanded`
// test lets the button and the timer both arrive while onClosed is reported once.
void CollapseBanner(const std::shared_ptr<NetworkBannerView::Impl>& impl,
                    std::uint64_t generation) {
    {
        std::lock_guard lock(impl->mutex);
        if (impl->generation != generation || !impl->state.expanded) return;
        impl->state.expanded = false;
    }
    auto callbacks = impl->Callbacks();
    if (callbacks.onClosed) callbacks.onClosed();
}

// Delivers the answer of the latest LoadAd only. Without a fill the loaded and paid flags stay as
// they were, so an earlier ad remains.
void FinishBannerLoad(Core* core, const std::shared_ptr<NetworkBannerView::Impl>& impl,
                      std::uint64_t generation, bool fills, bool collapsible) {
    bool pay = false;
    {
        std::lock_guard lock(impl->mutex);
        if (impl->generation != generation || impl->destroyed) return;
        if (fills) {
            impl->state.loaded = true;
            // A visible view pays with this load. A hidden one stays unpaid until Show finds it
            // loaded.
            impl->paid = pay = impl->state.visible;
            impl->state.expanded = collapsible;
        }
    }
    auto callbacks = impl->Callbacks();
    if (!fills) {
        if (callbacks.onLoadFailed) callbacks.onLoadFailed(network_detail::Error(3, "No fill."));
        return;
    }
    if (callbacks.onLoaded) callbacks.onLoaded();
    if (pay && callbacks.onPaid) callbacks.onPaid(network_detail::Value(impl->unit));
    if (!collapsible) return;
    if (callbacks.onOpened) callbacks.onOpened();
    if (core->settings.autoCollapse) {
        core->Post(core->settings.collapseSeconds,
                   [impl, generation] { CollapseBanner(impl, generation); });
    }
}

}  // namespace

void NetworkBannerView::LoadAd(NetworkAdRequest request) {
    auto core = m_impl->core.lock();
    if (!core) return;
    // Only the presence of the key counts; its value is not read.
    const bool collapsible = request.extras.count(AdNetworkSdk::COLLAPSIBLE_EXTRA) > 0;
    bool initialized = false;
    bool fills = false;
    std::uint64_t generation = 0;
    {
        std::lock_guard coreLock(core->mutex);
        std::lock_guard lock(m_impl->mutex);
        if (m_impl->destroyed) return;
        initialized = core->initialized;
        if (initialized) fills = core->Fills(m_impl->unit.fillRate);
        // Each load outdates the ones before it. Two calls on a new view get 1 and 2, and when the
        // answer for 1 arrives, FinishBannerLoad drops it.
        generation = ++m_impl->generation;
        m_impl->state.expanded = false;
    }
    if (!initialized) {
        engine::Log::Warning("Ads: network banner '" + m_unit + "' loaded before initialisation");
        core->Post(0.0, [impl = m_impl] {
            auto callbacks = impl->Callbacks();
            if (callbacks.onLoadFailed) {
                callbacks.onLoadFailed(network_detail::Error(0, "The SDK is not initialised."));
            }
        });
        return;
    }
    Core* raw = core.get();
    core->Post(m_impl->unit.loadSeconds, [raw, impl = m_impl, generation, fills, collapsible] {
        FinishBannerLoad(raw, impl, generation, fills, collapsible);
    });
}

// Visibility changes even when the core is gone; only the payment needs it. Views start visible,
// so this pays only for an ad that loaded while hidden.
void NetworkBannerView::Show() {
    auto core = m_impl->core.lock();
    std::lock_guard lock(m_impl->mutex);
    if (m_impl->destroyed) return;
    m_impl->state.visible = true;
    if (core && m_impl->state.loaded && !m_impl->paid) {
        m_impl->paid = true;
        core->Post(0.0, [impl = m_impl] {
            auto callbacks = impl->Callbacks();
            if (callbacks.onPaid) callbacks.onPaid(network_detail::Value(impl->unit));
        });
    }
}

void NetworkBannerView::Hide() {
    std::lock_guard lock(m_impl->mutex);
    m_impl->state.visible = false;
}

void NetworkBannerView::Destroy() {
    std::lock_guard lock(m_impl->mutex);
    m_impl->destroyed = true;
    ++m_impl->generation;  // answers still on their way are dropped
    m_impl->state.loaded = m_impl->state.visible = m_impl->state.expanded = false;
}

NetworkBannerState NetworkBannerView::State() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->state;
}

// The state changes later on the worker, so State may still say expanded right after this returns
// true. Two quick calls can both return true, yet onClosed comes once.
bool NetworkBannerView::Collapse() {
    auto core = m_impl->core.lock();
    if (!core) return false;
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(m_impl->mutex);
        if (!m_impl->state.expanded) return false;
        generation = m_impl->generation;
    }
    core->Post(0.0, [impl = m_impl, generation] { CollapseBanner(impl, generation); });
    return true;
}

// The check is made at the call; hiding the view afterwards does not withdraw the queued notice.
bool NetworkBannerView::Click() {
    auto core = m_impl->core.lock();
    if (!core) return false;
    {
        std::lock_guard lock(m_impl->mutex);
        if (!m_impl->state.loaded || !m_impl->state.visible) return false;
    }
    core->Post(0.0, [impl = m_impl] {
        auto callbacks = impl->Callbacks();
        if (callbacks.onClicked) callbacks.onClicked();
    });
    return true;
}

}  // namespace services
