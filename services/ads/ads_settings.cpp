#include "services/ads/ads_settings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/io/json_mapping.h"
#include "engine/io/resources.h"

namespace services {

// The members listed here are the ones that take part in the JSON, so a member added to a struct
// in the header has to be added to its list as well.
GILDRUN_JSON_RECORD(AdUnitSettings, loadSeconds, fillRate, displayFails, revenue, revenuePrecision,
                    networkName, networkPlacement, creativeId, grantsReward, rewardAfterHidden,
                    rewardLabel, rewardAmount)
GILDRUN_JSON_RECORD(AdFormatSettings, interstitial, rewarded, banner, mrec, appOpen)
GILDRUN_JSON_RECORD(MediationSettings, initSucceeds, initSeconds, countryCode, autoClose,
                    autoCloseSeconds, closeButtonSeconds, adaptiveBannerHeight, isTablet,
                    bannerRefreshSeconds, formats, units)
GILDRUN_JSON_RECORD(NetworkSettings, initSucceeds, initSeconds, autoClose, autoCloseSeconds,
                    autoCollapse, collapseSeconds, bannerHeight, appOpen, banner, units)
GILDRUN_JSON_RECORD(ConsentSettings, requestSucceeds, requestSeconds, formRequired,
                    formLoadSucceeds, formLoadSeconds, autoComplete, formCompleteSeconds)
GILDRUN_JSON_RECORD(AdsSettings, mediation, network, consent)

namespace {

constexpr std::string_view SETTINGS_RESOURCE = "Services/Ads";
// One day, the same bound as CallbackWorker::MAX_DELAY_SECONDS.
constexpr float MAX_SECONDS = 24.0f * 3600.0f;
constexpr float MAX_HEIGHT = 1000.0f;

// T is deduced from the value and both bounds together, so the bounds must have the value's exact
// type: 0.0f for a float, 0.0 for a double.
template <class T>
void Clamp(T& value, T low, T high, const std::string& name) {
    // The finite test comes first because clamping cannot repair a NaN. Infinity also becomes the
    // low bound, not the high one: for a time, 1e9 gives 86400 but infinity gives 0.
    T fixed = std::isfinite(value) ? std::clamp(value, low, high) : low;
    // NaN differs from everything, so it is replaced here too; a value already in range stays
    // untouched and logs nothing.
    if (fixed != value) {
        engine::Log::Warning("Ads: setting " + name + " out of range; using " +
                             std::to_string(fixed));
        value = fixed;
    }
}

void Seconds(float& value, const std::string& name) {
    Clamp(value, 0.0f, MAX_SECONDS, name);
}

void SanitizeUnit(AdUnitSettings& unit, const std::string& name) {
    Seconds(unit.loadSeconds, name + ".loadSeconds");
    Clamp(unit.fillRate, 0.0f, 1.0f, name + ".fillRate");
    // The upper bound also keeps the conversion to micros in range: 1.0e6 times 1.0e6 is 1.0e12,
    // which fits a 64-bit integer.
    Clamp(unit.revenue, 0.0, 1.0e6, name + ".revenue");
    if (unit.rewardAmount < 0) {
        engine::Log::Warning("Ads: setting " + name + ".rewardAmount is negative; using 0");
        unit.rewardAmount = 0;
    }
}

}  // namespace

void SanitizeAdsSettings(AdsSettings& settings) {
    MediationSettings& m = settings.mediation;
    Seconds(m.initSeconds, "mediation.initSeconds");
    Seconds(m.autoCloseSeconds, "mediation.autoCloseSeconds");
    Seconds(m.closeButtonSeconds, "mediation.closeButtonSeconds");
    Seconds(m.bannerRefreshSeconds, "mediation.bannerRefreshSeconds");
    Clamp(m.adaptiveBannerHeight, 0.0f, MAX_HEIGHT, std::string("mediation.adaptiveBannerHeight"));
    SanitizeUnit(m.formats.interstitial, "mediation.formats.interstitial");
    SanitizeUnit(m.formats.rewarded, "mediation.formats.rewarded");
    SanitizeUnit(m.formats.banner, "mediation.formats.banner");
    SanitizeUnit(m.formats.mrec, "mediation.formats.mrec");
    SanitizeUnit(m.formats.appOpen, "mediation.formats.appOpen");
    // Bound by reference, so the corrections land in the map itself; the identifier completes the
    // path in the warning.
    for (auto& [id, unit] : m.units) SanitizeUnit(unit, "mediation.units." + id);

    NetworkSettings& n = settings.network;
    Seconds(n.initSeconds, "network.initSeconds");
    Seconds(n.autoCloseSeconds, "network.autoCloseSeconds");
    Seconds(n.collapseSeconds, "network.collapseSeconds");
    Clamp(n.bannerHeight, 0.0f, MAX_HEIGHT, std::string("network.bannerHeight"));
    SanitizeUnit(n.appOpen, "network.appOpen");
    SanitizeUnit(n.banner, "network.banner");
    for (auto& [id, unit] : n.units) SanitizeUnit(unit, "network.units." + id);

    ConsentSettings& c = settings.consent;
    Seconds(c.requestSeconds, "consent.requestSeconds");
    Seconds(c.formLoadSeconds, "consent.formLoadSeconds");
    Seconds(c.formCompleteSeconds, "consent.formCompleteSeconds");
}

std::string AdsSettingsToJsonText(const AdsSettings& settings) {
    return engine::ToJsonText(settings);
}

// Values arrive as written in the text; a caller that needs them in range runs SanitizeAdsSettings
// afterwards.
bool AdsSettingsFromJsonText(std::string_view text, AdsSettings& settings, std::string* error) {
    return engine::FromJsonText(text, settings, error);
}

AdsSettings LoadAdsSettings() {
    AdsSettings settings;
    const auto text = engine::Resources::LoadText(SETTINGS_RESOURCE);
    if (!text) {
        engine::Log::Warning("Ads: settings resource '" + std::string(SETTINGS_RESOURCE) +
                             "' not found; using the defaults");
        // The defaults already lie within the bounds, so they skip the range check.
        return settings;
    }
    if (!engine::FromJsonText(*text, settings)) {
        engine::Log::Warning("Ads: settings resource '" + std::string(SETTINGS_RESOURCE) +
                             "' unreadable; using the defaults");
        // A fresh object, so nothing a failed read may have left in `settings` gets out.
        return AdsSettings{};
    }
    SanitizeAdsSettings(settings);
    return settings;
}

}  // namespace services
