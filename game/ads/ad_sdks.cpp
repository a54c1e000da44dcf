/*
 * Holds the process's three ad SDK objects as one set, made on first use and dropped together.
 * Mediation, Network and Consent go through Made(), which builds the set under the mutex when
 * there is none; the IfExists forms only look, so they can return null and never cause an SDK to
 * be made. Install swaps in a set built from the settings it is given, and Reset leaves the set
 * empty for the next use to fill.
 */
#include "game/ads/ad_sdks.h"

#include <memory>
#include <mutex>

#include "engine/core/process_statics.h"

namespace Harbix::Ads {
namespace {

struct Sdks {
    std::unique_ptr<services::AdMediationSdk> mediation;
    std::unique_ptr<services::AdNetworkSdk> network;
    std::unique_ptr<services::ConsentSdk> consent;
};

// The default settings belong to the device (the window's choice), not to one launch, so they
// survive a restart; the SDKs do not.
std::optional<services::AdsSettings>& DefaultSettings() {
    static std::optional<services::AdsSettings> settings;
    return settings;
}

// Recursive, so code that runs while it is held, such as an SDK's constructor or destructor, can
// lock it again on the same thread without a deadlock.
std::recursive_mutex& Mutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

Sdks& Current() {
    static Sdks sdks;
    static const bool resetRegistered = [] {
        engine::RegisterStaticReset([] { AdSdks::Reset(); });
        return true;
    }();
    (void)resetRegistered;
    return sdks;
}

// The caller must hold Mutex(), since this reads the default settings and fills the shared set.
void Make(Sdks& sdks) {
    const services::AdsSettings settings =
        DefaultSettings() ? *DefaultSettings() : services::LoadAdsSettings();
    sdks.mediation = std::make_unique<services::AdMediationSdk>(settings.mediation);
    sdks.network = std::make_unique<services::AdNetworkSdk>(settings.network);
    sdks.consent = std::make_unique<services::ConsentSdk>(settings.consent);
}

Sdks& Made() {
    std::lock_guard lock(Mutex());
    Sdks& sdks = Current();
    // The three are made and dropped together, so the mediation pointer stands for the whole set.
    if (!sdks.mediation) Make(sdks);
    return sdks;
}

}  // namespace

services::AdMediationSdk& AdSdks::Mediation() {
    return *Made().mediation;
}
services::AdNetworkSdk& AdSdks::Network() {
    return *Made().network;
}
services::ConsentSdk& AdSdks::Consent() {
    return *Made().consent;
}

services::AdMediationSdk* AdSdks::MediationIfExists() {
    std::lock_guard lock(Mutex());
    return Current().mediation.get();
}

services::AdNetworkSdk* AdSdks::NetworkIfExists() {
    std::lock_guard lock(Mutex());
    return Current().network.get();
}

void AdSdks::Install(const services::AdsSettings& settings) {
    std::lock_guard lock(Mutex());
    Sdks& sdks = Current();
    // Drop in reverse order of use so no callback reaches a half-made set.
    sdks = Sdks{};
    sdks.mediation = std::make_unique<services::AdMediationSdk>(settings.mediation);
    sdks.network = std::make_unique<services::AdNetworkSdk>(settings.network);
    sdks.consent = std::make_unique<services::ConsentSdk>(settings.consent);
}

// A set that already exists keeps the settings it was built with; the new defaults count from the
// next Make, for instance after a Reset.
void AdSdks::SetDefaultSettings(std::optional<services::AdsSettings> settings) {
    std::lock_guard lock(Mutex());
    DefaultSettings() = std::move(settings);
}

void AdSdks::Reset() {
    std::lock_guard lock(Mutex());
    Current() = Sdks{};
}

}  // namespace Harbix::Ads
