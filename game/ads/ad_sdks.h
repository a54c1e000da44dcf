#pragma once
// The running game's ad SDK stand-ins: one mediation SDK, one second ad network and one consent
// SDK for the process, made on first use from the settings resource "Services/Ads" (or from
// settings installed before). The controllers and formats reach them here; the window's ad
// overlay reads what is on screen from them. Dropped on a process restart, as a relaunch drops
// the real SDKs.
//
//   services::AdMediationSdk& sdk = AdSdks::Mediation();
//   AdSdks::Install(settings);  // tests, the window: replaces all three
//
// Main thread for Install and Reset; the SDKs themselves may be used from any thread.
#include <optional>

#include "services/ads/ad_mediation_sdk.h"
#include "services/ads/ad_network_sdk.h"
#include "services/ads/ads_settings.h"
#include "services/ads/consent_sdk.h"

namespace Harbix::Ads {

struct AdSdks {
    static services::AdMediationSdk& Mediation();
    static services::AdNetworkSdk& Network();
    static services::ConsentSdk& Consent();

    // Null until made by first use or Install.
    static services::AdMediationSdk* MediationIfExists();
    static services::AdNetworkSdk* NetworkIfExists();

    // Replaces the three SDKs with new ones built from `settings` (drops the current ones; no
    // callback of theirs runs afterwards).
    static void Install(const services::AdsSettings& settings);
    // Settings every later first use starts from, in place of the resource (the window turns
    // the automatic close off); no value: the resource again.
    static void SetDefaultSettings(std::optional<services::AdsSettings> settings);
    // Drops the three; the next use makes new ones.
    static void Reset();
};

}  // namespace Harbix::Ads
