/*
 * Holds the mutable state behind the mediation SDK and the small helpers that turn settings into
 * ad records, errors and fill results. The state is plain data under one mutex: code locks it,
 * changes the entry for a format and unit, and copies out callbacks to call after unlocking. The
 * helpers keep no state of their own, though DrawFill advances the generator it is given, so that
 * call belongs under the lock too.
 */
#pragma once
// What the mediation SDK's source files share: its state and the helpers that build its records.
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include "services/ads/ad_mediation_sdk.h"

namespace services {

namespace mediation_detail {

using Clock = std::chrono::steady_clock;
using UnitKey = std::pair<MediationAdFormat, std::string>;

inline int FullscreenIndex(MediationAdFormat format) {
    switch (format) {
        case MediationAdFormat::Rewarded:
            return 1;
        case MediationAdFormat::AppOpen:
            return 2;
        default:
            // Interstitial lands here, and so would the banner formats, so pass only full-screen
            // formats. The result indexes State::fullscreenCallbacks and must stay below its size
            // of 3.
            return 0;
    }
}

inline const AdUnitSettings& UnitSettings(const MediationSettings& settings,
                                          MediationAdFormat format, const std::string& unit) {
    // An entry for the unit wins whatever the format, and replaces the format's settings as a
    // whole; the two are not merged. The returned reference points into `settings` and lives only
    // as long as they do.
    if (auto found = settings.units.find(unit); found != settings.units.end()) {
        return found->second;
    }
    switch (format) {
        case MediationAdFormat::Interstitial:
            return settings.formats.interstitial;
        case MediationAdFormat::Rewarded:
            return settings.formats.rewarded;
        case MediationAdFormat::Banner:
            return settings.formats.banner;
        case MediationAdFormat::MRec:
            return settings.formats.mrec;
        case MediationAdFormat::AppOpen:
            return settings.formats.appOpen;
    }
    return settings.formats.interstitial;
}

inline MediationAdInfo MakeInfo(const MediationSettings& settings, MediationAdFormat format,
                                const std::string& unit, const std::string& placement) {
    const AdUnitSettings& s = UnitSettings(settings, format, unit);
    MediationAdInfo info;
    info.adUnitIdentifier = unit;
    info.format = FormatLabel(format);
    info.networkName = s.networkName;
    info.networkPlacement = s.networkPlacement;
    info.placement = placement;
    info.creativeIdentifier = s.creativeId;
    info.revenue = s.revenue;
    info.revenuePrecision = s.revenuePrecision;
    // The country belongs to the settings as a whole, not to the unit.
    info.countryCode = settings.countryCode;
    return info;
}

inline MediationError MakeError(MediationErrorCode code) {
    return {code, ErrorCodeName(code)};
}

inline bool DrawFill(std::mt19937_64& random, float fillRate) {
    // Rates at or beyond the ends are decided without a draw, so they are exact and leave the
    // random sequence untouched. In between, a rate of 0.25 fills on a draw of 0.1 and not on 0.6.
    if (fillRate >= 1.0f) return true;
    if (fillRate <= 0.0f) return false;
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(random) < fillRate;
}

// Copies a callback under the lock, so that it is called outside it.
template <class Callback>
Callback Copy(std::mutex& mutex, const Callback& callback) {
    // The callback comes in by reference, so it is first read here, with the lock held. The caller
    // must not hold this mutex already, or it would deadlock.
    std::lock_guard lock(mutex);
    return callback;
}

}  // namespace mediation_detail

struct AdMediationSdk::State {
    // Both false means nothing is loaded. The two are not true together: a load starts only when
    // no ad is ready, and finishing it clears `loading` as `ready` is set.
    struct FullscreenUnit {
        bool loading = false;
        bool ready = false;
    };
    struct AdView {
        AdViewState view;
        std::map<std::string, std::string> extras;
        std::uint64_t generation = 0;
        bool autoRefresh = true;
        bool revenuePaid = false;  // for the ad loaded last
    };
    // One accepted show, from request to close: first waiting, then `displayed`, then `closing` if
    // Close was called. It carries its own copies of info and settings, so it can be moved out and
    // used without the lock.
    struct Showing {
        MediationAdFormat format = MediationAdFormat::Interstitial;
        std::string unit;
        std::uint64_t token = 0;
        bool displayed = false;
        bool closing = false;
        mediation_detail::Clock::time_point displayedAt;
        MediationAdInfo info;
        AdUnitSettings unitSettings;
    };

    mutable std::mutex mutex;
    std::mt19937_64 random;
    std::string sdkKey;
    bool hasConsent = false;
    bool initialized = false;
    FullscreenAdCallbacks fullscreenCallbacks[3];
    AdViewCallbacks bannerCallbacks;
    AdViewCallbacks mrecCallbacks;
    // Keyed by format and unit together, so the same unit name under two formats has two separate
    // entries.
    std::map<mediation_detail::UnitKey, FullscreenUnit> fullscreen;
    std::map<mediation_detail::UnitKey, AdView> views;
    // One slot for all full-screen formats, which is what keeps two such ads from overlapping.
    std::optional<Showing> showing;
    // Starts at 1, so the 0 of a default Showing is not a number handed out first.
    std::uint64_t nextToken = 1;

    // Formats other than MRec get the banner set. It returns a reference into the guarded state,
    // so hold the mutex until the needed callback is copied.
    const AdViewCallbacks& ViewCallbacks(MediationAdFormat format) const {
        return format == MediationAdFormat::MRec ? mrecCallbacks : bannerCallbacks;
    }
};

}  // namespace services
