/*
 * Simulates an ad network: loads and initialisation are answered after configured delays, with
 * fills drawn at random. The shared core holds the settings, the initialised flag, the app-open ad
 * on screen and the worker that delivers notifications. Calls check or change the core under its
 * mutex, then post work that copies the callbacks and runs them with no lock held. Ads and banner
 * views refer back to the core weakly, so they do not keep it alive. A separate queue, emptied by
 * Pump, carries work to the thread that calls it.
 */
#include "services/ads/ad_network_sdk.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "services/ads/ad_network_core.h"

namespace services {

using network_detail::Core;

// ---- the SDK ----

AdNetworkSdk::AdNetworkSdk() : AdNetworkSdk(LoadAdsSettings().network) {}

AdNetworkSdk::AdNetworkSdk(NetworkSettings settings) {
    AdsSettings all;
    all.network = std::move(settings);
    // The sanitiser takes the complete settings, so the network part is wrapped first. It has to
    // run before the core is built, because the core's copy is const; that also lets other methods
    // read it without a lock.
    SanitizeAdsSettings(all);
    m_core = std::make_shared<Core>(std::move(all.network));
    // Seeded from the engine's source, so a seeded run draws the same fills.
    m_core->random.seed(static_cast<std::uint64_t>(engine::Random::RangeInclusive(0, 1 << 30)));
    m_core->worker = std::make_unique<CallbackWorker>();
}

// The worker is moved out under its mutex, after which Core::Post finds none and drops new work.
// The join happens with the mutex released, since a notification still running may itself post and
// would otherwise wait forever.
AdNetworkSdk::~AdNetworkSdk() {
    std::unique_ptr<CallbackWorker> worker;
    {
        std::lock_guard lock(m_core->workerMutex);
        worker = std::move(m_core->worker);
    }
    worker.reset();  // joins; ads the game still holds go quiet
}

const NetworkSettings& AdNetworkSdk::Settings() const {
    return m_core->settings;
}

// Repeated calls are fine: once initialised, the answer comes without the delay and stays
// successful, as nothing clears the flag. `onDone` may be empty.
void AdNetworkSdk::Initialize(std::function<void(const NetworkInitStatus&)> onDone) {
    Core* core = m_core.get();
    bool already = false;
    {
        std::lock_guard lock(core->mutex);
        already = core->initialized;
    }
    core->Post(already ? 0.0 : core->settings.initSeconds, [core, onDone = std::move(onDone)] {
        NetworkInitStatus status;
        {
            std::lock_guard lock(core->mutex);
            if (core->settings.initSucceeds) core->initialized = true;
            status.succeeded = core->initialized;
        }
        if (!status.succeeded) engine::Log::Warning("Ads: network SDK initialisation failed");
        if (onDone) onDone(status);
    });
}

bool AdNetworkSdk::IsInitialized() const {
    std::lock_guard lock(m_core->mutex);
    return m_core->initialized;
}

void AdNetworkSdk::LoadAppOpenAd(
    const std::string& unit, const NetworkAdRequest& /*request*/,
    std::function<void(std::shared_ptr<NetworkAppOpenAd>, std::optional<NetworkAdError>)> onDone) {
    Core* core = m_core.get();
    const AdUnitSettings& settings = core->Unit(unit, true);
    bool initialized = false;
    bool fills = false;
    {
        // Readiness and fill are both settled at the call. A load made too early fails even if
        // initialisation completes before the answer is delivered, and it skips the load time.
        std::lock_guard lock(core->mutex);
        initialized = core->initialized;
        if (initialized) fills = core->Fills(settings.fillRate);
    }
    if (!initialized) {
        engine::Log::Warning("Ads: network app-open '" + unit + "' loaded before initialisation");
    }
    const double delay = initialized ? settings.loadSeconds : 0.0;
    // The ad gets a weak reference, so one the game keeps does not hold the core after the SDK is
    // gone; its Show then finds no core and returns.
    std::weak_ptr<Core> weak = m_core;
    core->Post(delay, [weak, unit, settings, initialized, fills, onDone = std::move(onDone)] {
        if (!onDone) return;
        if (!initialized) {
            onDone(nullptr, network_detail::Error(0, "The SDK is not initialised."));
        } else if (!fills) {
            onDone(nullptr, network_detail::Error(3, "No fill."));
        } else {
            auto impl = std::make_shared<NetworkAppOpenAd::Impl>();
            impl->core = weak;
            impl->unitId = unit;
            impl->unit = settings;
            onDone(std::make_shared<NetworkAppOpenAd>(unit, std::move(impl)), std::nullopt);
        }
    });
}

// The caller owns the view and the list only observes it. Expired entries are removed here, so the
// list does not grow with views long dropped.
std::shared_ptr<NetworkBannerView> AdNetworkSdk::CreateBannerView(const std::string& unit,
                                                                  NetworkAdPosition position) {
    auto impl = std::make_shared<NetworkBannerView::Impl>();
    impl->core = m_core;
    impl->unit = m_core->Unit(unit, false);
    impl->state.position = position;
    impl->state.heightDp = m_core->settings.bannerHeight;
    auto view = std::make_shared<NetworkBannerView>(unit, std::move(impl));
    std::lock_guard lock(m_core->mutex);
    std::erase_if(m_core->bannerViews, [](const auto& weak) { return weak.expired(); });
    m_core->bannerViews.push_back(view);
    return view;
}

std::size_t AdNetworkSdk::BannerViewsOnScreen(
    std::vector<std::shared_ptr<NetworkBannerView>>& out) const {
    std::lock_guard lock(m_core->mutex);
    std::size_t count = 0;
    for (const auto& weak : m_core->bannerViews) {
        std::shared_ptr<NetworkBannerView> view = weak.lock();
        if (!view) continue;
        // State takes the view's own mutex while the core's is held, which follows the lock order.
        const NetworkBannerState state = view->State();
        if (!state.loaded || !state.visible) continue;
        if (count == out.size()) out.emplace_back();
        out[count++] = std::move(view);
    }
    return count;
}

// Empty between Show and the opening on the worker, and again as soon as Close is accepted, before
// onClosed is reported.
std::optional<NetworkFullscreenState> AdNetworkSdk::CurrentFullscreenAd() const {
    std::lock_guard lock(m_core->mutex);
    if (!m_core->showing || !m_core->showingOpened || m_core->showingClosing) return std::nullopt;
    return NetworkFullscreenState{m_core->showing->unitId};
}

bool AdNetworkSdk::Close() {
    Core* core = m_core.get();
    std::shared_ptr<NetworkAppOpenAd::Impl> impl;
    {
        std::lock_guard lock(core->mutex);
        if (!core->showing || !core->showingOpened || core->showingClosing) return false;
        // Makes a second press return false while the first is still queued. The next successful
        // Show clears it.
        core->showingClosing = true;
        impl = core->showing;
    }
    core->Post(0.0, [core, impl] { network_detail::CloseAppOpen(core, impl); });
    return true;
}

// Leaves the ad on screen, so it can be clicked again until it closes.
bool AdNetworkSdk::Click() {
    Core* core = m_core.get();
    std::shared_ptr<NetworkAppOpenAd::Impl> impl;
    {
        std::lock_guard lock(core->mutex);
        if (!core->showing || !core->showingOpened || core->showingClosing) return false;
        impl = core->showing;
    }
    core->Post(0.0, [impl] {
        auto callbacks = impl->Callbacks();
        if (callbacks.onClicked) callbacks.onClicked();
    });
    return true;
}

void AdNetworkSdk::ExecuteInUpdate(std::function<void()> work) {
    // An empty function is dropped here, because calling one in Pump would throw.
    if (!work) return;
    std::lock_guard lock(m_executorMutex);
    m_queued.push_back(std::move(work));
}

void AdNetworkSdk::Pump() {
    if (m_pumping) return;  // work that pumps again waits for the next frame
    {
        std::lock_guard lock(m_executorMutex);
        if (m_queued.empty()) return;
        // Swapping lets the work run without the mutex, so it can call ExecuteInUpdate. If A and B
        // are queued and A adds C, this call runs A and B and the next one runs C. `m_running` is
        // empty before the swap because each run clears it.
        m_running.swap(m_queued);
    }
    m_pumping = true;
    for (auto& work : m_running) work();
    m_running.clear();
    m_pumping = false;
}

// Identifiers start at 1 and are not reused. The map is ordered by them, so listeners are called
// in the order they were added.
int AdNetworkSdk::AddAppStateListener(std::function<void(NetworkAppState)> listener) {
    std::lock_guard lock(m_core->mutex);
    const int id = m_core->nextListener++;
    m_core->listeners.emplace(id, std::move(listener));
    return id;
}

void AdNetworkSdk::RemoveAppStateListener(int id) {
    std::lock_guard lock(m_core->mutex);
    m_core->listeners.erase(id);
}

void AdNetworkSdk::ReportAppState(NetworkAppState state) {
    Core* core = m_core.get();
    core->Post(0.0, [core, state] {
        std::map<int, std::function<void(NetworkAppState)>> listeners;
        {
            std::lock_guard lock(core->mutex);
            // The list is copied when the report is delivered, so a listener may add or remove
            // listeners without blocking on the mutex. A removal made during delivery applies from
            // the next report.
            listeners = core->listeners;
        }
        for (auto& [id, listener] : listeners) {
            if (listener) listener(state);
        }
    });
}

}  // namespace services
