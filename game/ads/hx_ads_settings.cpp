/*
 * Maps the ad settings asset from JSON and keeps one parsed copy behind a mutex. Instance returns
 * that copy, or loads and parses the resource when there is none yet; a failure logs a warning and
 * stores nothing. A static reset drops the copy, so the next call reads the asset again.
 */
#include "game/ads/hx_ads_settings.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/process_statics.h"
#include "engine/io/json_mapping.h"
#include "engine/io/resources.h"

namespace Harbix {

// Member names are the keys of the settings asset, in their order.
GILDRUN_JSON_RECORD(HxAdsSettings, IsTestID, PublisherID, ApplovinSDKKey, AndroidAppID,
                    AndroidInterstitialID, AndroidRewardedID, AndroidBannerID, AndroidAppOpenID,
                    AM_AndroidBannerCollapsibleID, IOSAppID, IOSInterstitialID, IOSRewardedID,
                    IOSBannerID, IOSAppOpenID, AM_IOSBannerCollapsibleID, IronsourceAppID,
                    IronsourceAdmobAppID, MAX_AdInterstitialID, MAX_AdRewardedID, MAX_AdBannerID,
                    MAX_AdInterstitialBackupID, MAX_AppOpenID, MAX_MRECsID, MAX_IOSInterstitialID,
                    MAX_IOSRewardedID, MAX_IOSBannerID, MAX_IOSInterstitialBackupID,
                    MAX_IOSAppOpenID, MAX_IOSMRECsID, TestDeviceIDs)

namespace {

// The mutex guards the pointer, not the settings read through it after Instance returns.
struct Cache {
    std::mutex mutex;
    std::unique_ptr<HxAdsSettings> instance;
};

// Built on first use, which also registers the reset exactly once, however many calls follow.
Cache& TheCache() {
    static Cache cache;
    static const bool registered = [] {
        engine::RegisterStaticReset([] {
            std::lock_guard lock(cache.mutex);
            cache.instance.reset();
        });
        return true;
    }();
    (void)registered;
    return cache;
}

}  // namespace

const std::vector<std::string> HxAdsSettings::AdsNetworkID;

// The cache keeps ownership: callers must not delete the result or use it after a static reset.
const HxAdsSettings* HxAdsSettings::Instance() {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    if (cache.instance) return cache.instance.get();

    // Loading happens under the lock, so threads making the first call together wait for one parse
    // and share its result.
    const std::optional<std::string> text = engine::Resources::LoadText(MobileAdsName);
    if (!text) {
        engine::Log::Warning("HxAdsSettings: resource '" + std::string(MobileAdsName) +
                             "' not found; no ad units");
        return nullptr;
    }
    // Parsed into a separate object, so a record left half filled by a parse error is discarded
    // and never reaches the cache.
    auto settings = std::make_unique<HxAdsSettings>();
    std::string error;
    if (!engine::FromJsonText(*text, *settings, &error)) {
        engine::Log::Warning("HxAdsSettings: resource '" + std::string(MobileAdsName) +
                             "' is not readable (" + error + "); no ad units");
        return nullptr;
    }
    cache.instance = std::move(settings);
    return cache.instance.get();
}

}  // namespace Harbix
