#pragma once
// What the second network SDK's source files share: its core and the state behind its ads.
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "services/ads/ad_network_sdk.h"
#include "services/ads/callback_worker.h"

namespace services {

struct NetworkAppOpenAd::Impl {
    std::weak_ptr<network_detail::Core> core;
    std::string unitId;
    AdUnitSettings unit;
    std::mutex mutex;
    NetworkAppOpenCallbacks callbacks;
    bool shown = false;
    bool destroyed = false;

    NetworkAppOpenCallbacks Callbacks() {
        std::lock_guard lock(mutex);
        return callbacks;
    }
};

struct NetworkBannerView::Impl {
    std::weak_ptr<network_detail::Core> core;
    AdUnitSettings unit;
    std::mutex mutex;
    NetworkBannerCallbacks callbacks;
    NetworkBannerState state;
    std::uint64_t generation = 0;
    bool destroyed = false;
    bool paid = false;  // for the ad loaded last

    NetworkBannerCallbacks Callbacks() {
        std::lock_guard lock(mutex);
        return callbacks;
    }
};

namespace network_detail {

inline constexpr const char* ERROR_DOMAIN = "gildrun.test.network";

struct Core {
    explicit Core(NetworkSettings s) : settings(std::move(s)) {}

    void Post(double delaySeconds, std::function<void()> work) {
        std::lock_guard lock(workerMutex);
        if (worker) worker->Post(delaySeconds, std::move(work));
    }

    const AdUnitSettings& Unit(const std::string& unit, bool appOpen) const {
        if (auto found = settings.units.find(unit); found != settings.units.end()) {
            return found->second;
        }
        return appOpen ? settings.appOpen : settings.banner;
    }

    bool Fills(float fillRate) {
        if (fillRate >= 1.0f) return true;
        if (fillRate <= 0.0f) return false;
        return std::uniform_real_distribution<float>(0.0f, 1.0f)(random) < fillRate;
    }

    const NetworkSettings settings;
    // Lock order: mutex, then an ad's own mutex; workerMutex is taken alone.
    mutable std::mutex mutex;
    std::mt19937_64 random;
    bool initialized = false;
    std::shared_ptr<NetworkAppOpenAd::Impl> showing;
    bool showingOpened = false;
    bool showingClosing = false;
    std::map<int, std::function<void(NetworkAppState)>> listeners;
    // Every banner view made, for a renderer; dropped ones are pruned as new ones come.
    std::vector<std::weak_ptr<NetworkBannerView>> bannerViews;
    int nextListener = 1;

    std::mutex workerMutex;
    std::unique_ptr<CallbackWorker> worker;
};

inline NetworkAdError Error(int code, std::string message) {
    return {code, ERROR_DOMAIN, std::move(message)};
}

inline NetworkAdValue Value(const AdUnitSettings& unit) {
    NetworkAdValue value;
    value.valueMicros = std::llround(unit.revenue * 1.0e6);
    value.currencyCode = "USD";
    value.precision = unit.revenuePrecision == "estimated" ? NetworkAdPrecision::Estimated
                      : unit.revenuePrecision == "publisher_defined"
                          ? NetworkAdPrecision::PublisherProvided
                      : unit.revenuePrecision == "exact" ? NetworkAdPrecision::Precise
                                                         : NetworkAdPrecision::Unknown;
    return value;
}

// Ends the app-open ad on screen, if it is `impl`; on the worker.
void CloseAppOpen(Core* core, const std::shared_ptr<NetworkAppOpenAd::Impl>& impl);

}  // namespace network_detail

}  // namespace services
