/*
 * Answers the country question from an activity that is looked up once and then kept.
 * GetNetworkCountryISO asks CachedActivity, which calls the provider on the first question and
 * remembers its answer, even a null one. SetActivityProvider drops that answer so the next
 * question asks the new provider. Exceptions from the provider or the activity end here as a
 * warning and an empty result.
 */
#include "game/device/android_java_uti.h"

#include <exception>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/process_statics.h"

namespace Harbix {
namespace {

struct BridgeState {
    AndroidJavaUti::ActivityProvider provider;
    std::shared_ptr<AndroidJavaUti::Activity> m_activity;
    bool fetched = false;
};

BridgeState& State() {
    static BridgeState state;
    static const bool resetRegistered = [] {
        // Replaces the whole state, so the provider goes along with the activity it gave.
        engine::RegisterStaticReset([] { state = BridgeState{}; });
        return true;
    }();
    (void)resetRegistered;
    return state;
}

}  // namespace

std::shared_ptr<AndroidJavaUti::Activity> AndroidJavaUti::CachedActivity() {
    BridgeState& state = State();
    if (!state.fetched) {
        // Set before the provider runs: one that throws or gives null is not asked again on later
        // calls.
        state.fetched = true;
        try {
            state.m_activity = state.provider ? state.provider() : nullptr;
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("[AndroidJavaUti] no current activity: ") + e.what());
            state.m_activity = nullptr;
        }
    }
    return state.m_activity;
}

std::optional<std::string> AndroidJavaUti::GetNetworkCountryISO() {
    const std::shared_ptr<Activity> activity = CachedActivity();
    if (!activity) return std::nullopt;
    try {
        const std::optional<std::string> name = activity->TelephonyServiceName();
        // Without a service name there is nothing to look up, so the second call is skipped.
        if (!name) return std::nullopt;
        return activity->NetworkCountryIso(*name);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("[AndroidJavaUti] no network country: ") + e.what());
        return std::nullopt;
    }
}

void AndroidJavaUti::SetActivityProvider(ActivityProvider provider) {
    BridgeState& state = State();
    state.provider = std::move(provider);
    state.m_activity = nullptr;
    state.fetched = false;
}

}  // namespace Harbix
