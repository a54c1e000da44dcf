/*
 * Starts the analytics service once, fetches the remote configuration when there is a network, and
 * copies the values that fit onto the game's configuration record. Initialize leads to a
 * dependency check, whose answer runs InitializeRemoteConfig, whose answer runs
 * HandleRemoteConfigData, which hands the record to GameManager and posts the completion event.
 * The success flag behind IsInitSuccess is process-wide, and IESetUserProperti waits on it. Update
 * has to keep running, since polling there is what brings the service's answers in.
 */
#include "game/manager/firebase_manager.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/process_statics.h"
#include "engine/io/json_record.h"
#include "engine/io/json_text.h"
#include "engine/platform/network.h"
#include "game/base/event_dispatcher.h"
#include "game/content/launch_addresses.h"
#include "game/content/remote_config.h"
#include "game/manager/game_manager.h"
#include "services/analytics/analytics_service.h"

namespace Harbix {
namespace {

using Json = nlohmann::ordered_json;

constexpr int USER_PROPERTY_TRIES = 10;

bool& InitSuccessFlag() {
    static bool success = false;
    // The initialiser of a local static runs once, so the reset is registered on the first access
    // and not again on later ones.
    static const bool registered = [] {
        engine::RegisterStaticReset([] { success = false; });
        return true;
    }();
    (void)registered;
    return success;
}

void Post(HxEventID eventID) {
    EventDispatcher::Instance().PostEvent(eventID);
}

// The service's value in the JSON type the field is written as; none when the service holds
// no such parameter or its value does not fit the field.
std::optional<Json> ConvertedValue(const services::ConfigValue& value, const Json& field) {
    if (!value.HasValue()) return std::nullopt;
    if (field.is_string()) {
        if (auto text = value.StringValue()) return Json(*text);
    } else if (field.is_boolean()) {
        if (auto truth = value.BooleanValue()) return Json(*truth);
    } else if (field.is_number_integer()) {
        auto number = value.LongValue();
        // The 32-bit check drops numbers an int field could not hold: 3000000000 gives none, and
        // the field keeps its value.
        if (number && std::in_range<std::int32_t>(*number)) return Json(*number);
    } else if (field.is_number_float()) {
        auto number = value.DoubleValue();
        // NaN and infinity have no JSON number, and a double such as 1e39 is beyond float's
        // largest value of about 3.4e38, so both are refused before they reach a float field.
        if (number && std::isfinite(*number) &&
            std::fabs(*number) <= std::numeric_limits<float>::max()) {
            return Json(*number);
        }
    }
    return std::nullopt;
}

}  // namespace

bool FirebaseManager::IsInitSuccess() {
    return InitSuccessFlag();
}

bool FirebaseManager::IsNetworkAvaiable() const {
    return engine::Network::IsReachable();
}

void FirebaseManager::Initialize() {
    // Start and GameManager::Initialize both call this; the flag, set before any work, makes the
    // second call do nothing.
    if (m_isInit) return;
    m_isInit = true;
    // Offline, the remote configuration cannot come, but the analytics service still starts:
    // it records locally, and otherwise every event of the session would wait in memory for
    // a start that never comes.
    const bool fetchRemote = IsNetworkAvaiable();
    if (!fetchRemote) {
        engine::Log::Info("FirebaseManager: no network; the local configuration stays");
        // Nothing will be fetched, so whoever waits for the configuration is released now, before
        // the service has answered.
        IsLoadRemoteCompleted = true;
        Post(HxEventID::FirebaseLoadRemoteCompleted);
    }
    engine::Handle<FirebaseManager> self(this);
    services::AnalyticsService::Instance().CheckAndFixDependencies(
        [self, fetchRemote](services::DependencyStatus status) {
            // The answer can come after the manager is destroyed; the handle then gives null and
            // nothing is touched.
            FirebaseManager* manager = self.Get();
            if (!manager) return;
            if (status != services::DependencyStatus::Available) {
                engine::Log::Warning("FirebaseManager: the service is not available");
                // Offline the event went out above already; posting it here too would give
                // listeners a second one.
                if (fetchRemote) Post(HxEventID::FirebaseLoadRemoteCompleted);
                return;
            }
            services::AnalyticsService::Instance().SetAnalyticsCollectionEnabled(true);
            if (fetchRemote) manager->InitializeRemoteConfig();
            // Set before the event, so a listener that asks IsInitSuccess gets true.
            InitSuccessFlag() = true;
            Post(HxEventID::FirebaseInitSuccess);
        });
}

void FirebaseManager::InitializeRemoteConfig() {
    services::AnalyticsService& service = services::AnalyticsService::Instance();
    if (const std::string& url = LaunchAddresses::RemoteConfigUrl(); !url.empty()) {
        services::AnalyticsSettings settings = service.Settings();
        settings.remoteConfigUrl = url;
        service.Configure(std::move(settings));
    }
    engine::Handle<FirebaseManager> self(this);
    service.DefaultRemoteConfig().FetchAndActivate([self](services::TaskStatus status) {
        FirebaseManager* manager = self.Get();
        if (!manager) return;
        if (status != services::TaskStatus::Success) {
            engine::Log::Warning(
                "FirebaseManager: remote configuration fetch did not succeed; "
                "the local configuration stays");
            return;
        }
        manager->HandleRemoteConfigData();
    });
}

void FirebaseManager::HandleRemoteConfigData() {
    GameManager& game = GameManager::Instance();
    Gildrun::RemoteConfigDataModel& config = game.RemoteConfigData();
    const services::RemoteConfigService& remote =
        services::AnalyticsService::Instance().DefaultRemoteConfig();

    // The record's own JSON gives every field's name, order and type; the values that convert
    // are mapped back onto it, so a missing or unusable one leaves its field as it was.
    Json fields;
    engine::ParseJsonText(engine::ToJsonText(config), fields);
    Json changes = Json::object();
    int skipped = 0;
    for (const auto& [name, field] : fields.items()) {
        if (std::optional<Json> value = ConvertedValue(remote.GetValue(name), field)) {
            changes[name] = std::move(*value);
        } else {
            ++skipped;
        }
    }
    engine::FromJsonText(engine::DumpJsonText(changes), config);
    engine::Log::Info("FirebaseManager: remote configuration applied (" +
                      std::to_string(changes.size()) + " values, " + std::to_string(skipped) +
                      " fields kept)");

    IsLoadRemoteCompleted = true;
    // config is already the record in effect, so this call copies nothing; it passes the new
    // values on to the ads, sound and regional table and saves them for the next launch.
    game.UpdateNewRemoteconfig(&Gildrun::RemoteConfig::Current(), true);
    Post(HxEventID::FirebaseLoadRemoteCompleted);
}

void FirebaseManager::SetUserProperti(std::string_view segmentValue) {
    std::string value = segmentValue.empty() ? std::string("unknow") : std::string(segmentValue);
    // The routine outlives this call, so it gets its own string; segmentValue may point at text
    // that is gone by the first wait.
    if (!StartCoroutine(IESetUserProperti(std::move(value)))) {
        engine::Log::Warning("FirebaseManager: user property not set (manager inactive)");
    }
}

engine::Routine FirebaseManager::IESetUserProperti(std::string value) {
    for (int attempt = 0; attempt < USER_PROPERTY_TRIES; ++attempt) {
        if (IsInitSuccess()) {
            services::AnalyticsService::Instance().SetUserProperty(AB_SEGMENT, value);
            co_return;
        }
        // Ten tries with no wait after the last give nine waits, about nine seconds of real time,
        // which a paused game clock does not stretch.
        if (attempt + 1 < USER_PROPERTY_TRIES) co_await engine::WaitForSecondsRealtime(1.0f);
    }
    engine::Log::Warning("FirebaseManager: the service never became usable; user property " +
                         std::string(AB_SEGMENT) + " not set");
}

void FirebaseManager::Update() {
    services::AnalyticsService::Instance().Poll();
}

}  // namespace Harbix
