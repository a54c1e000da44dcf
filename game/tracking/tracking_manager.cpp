/*
 * Builds analytics events and delivers them in order once the service is ready. The LogEvent
 * overloads all end in Send, which wraps the event in an action and runs it at once on the main
 * thread when the service is up, or else queues it. The queue is emptied by the
 * FirebaseInitSuccess event, by Update, or by the next direct send. Event counters and checkpoint
 * flags live in PlayerPrefs under the event's name, guarded by CounterMutex. Level, journey and
 * currency events also go to Hx_MMPManager.
 */
#include "game/tracking/tracking_manager.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/io/player_prefs.h"
#include "engine/platform/network.h"
#include "game/attribution/hx_mmp_manager.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/content/hx_game_config.h"
#include "game/manager/firebase_manager.h"
#include "game/profile/profile_manager.h"
#include "game/rules/hx_event_id.h"
#include "game/tracking/tracking_event_name.h"
#include "game/tracking/tracking_event_parameter_name.h"
#include "game/tracking/tracking_event_parameter_value.h"
#include "services/analytics/analytics_service.h"

namespace Harbix {
namespace {

using Name = TrackingEventName;
using Param = TrackingEventParameterName;

// Counters are read and written back as one step, whichever thread logs.
std::mutex& CounterMutex() {
    static std::mutex mutex;
    return mutex;
}

// Used for the amounts handed to Hx_MMPManager; the analytics event keeps the full value.
// 3000000000 becomes 2147483647 instead of wrapping to a negative number.
int ClampToInt(long long value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// The whole number written with at least `digits` digits, sign first: (5, 3) is "005".
std::string Padded(long long value, std::size_t digits) {
    // The negation is done on the unsigned type because the lowest long long has no positive
    // counterpart and negating it directly would overflow. The sign is not counted as a digit:
    // (-5, 3) gives "-005".
    std::string magnitude = std::to_string(value < 0 ? -static_cast<unsigned long long>(value)
                                                     : static_cast<unsigned long long>(value));
    if (magnitude.size() < digits) magnitude.insert(0, digits - magnitude.size(), '0');
    return value < 0 ? "-" + magnitude : magnitude;
}

void PrintIfDebug(std::string_view eventName,
                  const std::vector<TrackingManager::Parameter>& parameters) {
    // Runs inside the queued action, so an event is printed when it is sent, not when it was
    // logged.
    const HxGameConfig* config = HxGameConfig::InstanceIfExists();
    if (!config || !config->IsDebugMode) return;
    std::string text = "[Tracking] LogEvent: " + std::string(eventName);
    for (const TrackingManager::Parameter& parameter : parameters) {
        text += "\n " + parameter.Name + " - " + parameter.ValueText();
    }
    engine::Log::Info(text);
}

}  // namespace

std::string TrackingManager::Parameter::ValueText() const {
    if (const std::string* text = std::get_if<std::string>(&ParamValue)) return *text;
    if (const std::int64_t* number = std::get_if<std::int64_t>(&ParamValue)) {
        return std::to_string(*number);
    }
    // to_chars writes the shortest text that reads back as the same double, at most 24 characters,
    // and ignores the locale, so the decimal sign is a point everywhere.
    char buffer[32];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, std::get<double>(ParamValue));
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

// --- Sending core ---

void TrackingManager::LogEvent(std::string_view eventName) {
    Send(std::string(eventName), {});
}

void TrackingManager::LogEvent(std::string_view eventName, std::string_view parameterName,
                               std::string_view parameterValue) {
    Send(std::string(eventName), {Parameter(std::string(parameterName), parameterValue)});
}

void TrackingManager::LogEvent(std::string_view eventName, std::string_view parameterName,
                               double parameterValue) {
    Send(std::string(eventName), {Parameter(std::string(parameterName), parameterValue)});
}

// With just two strings the second is a value, not a parameter name; it is sent under Param::ID.
void TrackingManager::LogEvent(std::string_view eventName, std::string_view parameterValue) {
    Send(std::string(eventName), {Parameter(std::string(Param::ID), parameterValue)});
}

void TrackingManager::LogEvent(std::string_view eventName,
                               const std::vector<std::string>& parametersString) {
    std::vector<Parameter> parameters;
    parameters.reserve(parametersString.size() / 2);
    // The bound i + 1 drops a last name that has no value: a, 1, b sends only a = 1.
    // LogEventAccumulated rejects such a list as a whole.
    for (std::size_t i = 0; i + 1 < parametersString.size(); i += 2) {
        parameters.emplace_back(parametersString[i], parametersString[i + 1]);
    }
    Send(std::string(eventName), std::move(parameters));
}

void TrackingManager::LogEvent(std::string_view eventName, std::vector<Parameter> parameters) {
    Send(std::string(eventName), std::move(parameters));
}

void TrackingManager::LogEventAccumulated(std::string_view eventName,
                                          const std::vector<std::string>& eventParams) {
    // Leaving before NextCount means a rejected list does not use up a number of the counter.
    if (eventParams.size() % 2 != 0) return;
    std::vector<Parameter> parameters;
    parameters.reserve(eventParams.size() / 2 + 2);
    for (std::size_t i = 0; i < eventParams.size(); i += 2) {
        parameters.emplace_back(eventParams[i], eventParams[i + 1]);
    }
    // Connection state and count are taken now, not at sending, so an event that waits in the
    // queue still tells how things stood when it was logged. The first event of a name carries
    // count 0.
    parameters.emplace_back(std::string(Param::CONNECTION), GetConnectStatus());
    parameters.emplace_back(std::string(Param::ACCUMULATED_COUNT),
                            NextCount(std::string(eventName)));
    Send(std::string(eventName), std::move(parameters));
}

void TrackingManager::Send(std::string eventName, std::vector<Parameter> parameters) {
    // The action owns its name and parameters, since it may run long after the caller's data is
    // gone.
    auto action = [eventName = std::move(eventName), parameters = std::move(parameters)] {
        PrintIfDebug(eventName, parameters);
        std::vector<std::pair<std::string, std::string>> fields;
        fields.reserve(parameters.size());
        for (const Parameter& parameter : parameters) {
            fields.emplace_back(parameter.Name, parameter.ValueText());
        }
        services::AnalyticsService::Instance().LogEvent(eventName, fields);
    };
    if (OnMainThread() && IsServiceReady()) {
        // Older events go out first; without this flush a new event would overtake those still
        // waiting for Update.
        FlushQueue();
        action();
        return;
    }
    WaitLogEventFirebase(std::move(action));
}

void TrackingManager::WaitLogEventFirebase(std::function<void()> actionLog) {
    // The flag is raised under the same lock as the push. FlushQueue lowers it under that lock
    // too, so it cannot wipe out the signal for an event that was just added.
    std::lock_guard lock(m_queueMutex);
    m_queueActionFirebase.push_back(std::move(actionLog));
    m_hasQueued.store(true);
}

void TrackingManager::FlushQueue() {
    for (;;) {
        std::function<void()> action;
        {
            std::lock_guard lock(m_queueMutex);
            if (m_queueActionFirebase.empty()) {
                m_hasQueued.store(false);
                return;
            }
            // The entry is moved out and removed before it runs, so an action that leads back into
            // FlushQueue does not meet itself again. Events queued meanwhile are picked up by this
            // same loop.
            action = std::move(m_queueActionFirebase.front());
            m_queueActionFirebase.pop_front();
        }
        // Outside the lock: other threads keep queueing while these go out.
        action();
    }
}

void TrackingManager::OnLogFirebaseQueueEvent(const EventPayload& /*sender*/) {
    FlushQueue();
}

std::size_t TrackingManager::QueuedEventCount() const {
    std::lock_guard lock(m_queueMutex);
    return m_queueActionFirebase.size();
}

bool TrackingManager::IsServiceReady() {
    // The answer is kept once it is true, and FirebaseManager is not asked again after that.
    if (!m_isServiceReady.load() && FirebaseManager::IsInitSuccess()) {
        m_isServiceReady.store(true);
    }
    return m_isServiceReady.load();
}

void TrackingManager::OnEnable() {
    RegisterListener(this, HxEventID::FirebaseInitSuccess,
                     EventCallback::Make(this, &TrackingManager::OnLogFirebaseQueueEvent));
}

// The callback is built from the same object and method as in OnEnable; change the two together.
void TrackingManager::OnDisable() {
    RemoveListener(this, HxEventID::FirebaseInitSuccess,
                   EventCallback::Make(this, &TrackingManager::OnLogFirebaseQueueEvent));
}

void TrackingManager::Update() {
    // Picks up events logged on other threads after the service came up, when no init event
    // follows to flush them. The atomic flag is tested first, so a frame with nothing queued takes
    // no lock.
    if (m_hasQueued.load() && IsServiceReady()) FlushQueue();
}

// --- Counters and state ---

std::string TrackingManager::GetConnectStatus() {
    return std::string(engine::Network::IsReachable() ? TrackingEventParameterValue::ONLINE
                                                      : TrackingEventParameterValue::OFFLINE);
}

// Returns the count before this call: a new key gives 0, then 1, then 2. The lock spans the read
// and the write, so two threads cannot be given the same number.
int TrackingManager::NextCount(const std::string& key) {
    std::lock_guard lock(CounterMutex());
    const int count = engine::PlayerPrefs::GetInt(key, 0);
    // A counter at the top of its range stays there rather than wrapping.
    if (count < std::numeric_limits<int>::max()) engine::PlayerPrefs::SetInt(key, count + 1);
    return count;
}

// Not a plain read: each call moves the stored counter on, the same one that LogEventAccumulated
// uses for this event name.
int TrackingManager::GetEventAccumulatedCount(std::string_view eventName) {
    return NextCount(std::string(eventName));
}

void TrackingManager::SetCurrentScreen(std::string_view screenName) {
    // A screen name set before the manager exists is lost; it is not queued as events are.
    if (FirebaseManager* firebase = FirebaseManager::InstanceIfExists()) {
        firebase->SetCurrentScreen(screenName);
    }
}

// --- Game events ---

void TrackingManager::LogLevelStart(int levelName) {
    LogEvent(Name::LEVEL_START, Param::LEVEL, std::to_string(levelName));
    Hx_MMPManager& mmp = Hx_MMPManager::Instance();
    mmp.LogEventWithLevel(mmp.EventLevelStart, levelName);
}

void TrackingManager::LogLevelFail(int levelName) {
    LogEvent(Name::LEVEL_FAIL, Param::LEVEL, std::to_string(levelName));
    Hx_MMPManager& mmp = Hx_MMPManager::Instance();
    mmp.LogEventWithLevel(mmp.EventLevelFail, levelName);
}

void TrackingManager::LogLevelCompleted(int levelName) {
    LogEvent(Name::LEVEL_COMPLETED, Param::LEVEL, std::to_string(levelName));
    Hx_MMPManager& mmp = Hx_MMPManager::Instance();
    mmp.LogEventWithLevel(mmp.EventLevelCompleted, levelName);
    LogCheckpoint(levelName);
}

// Sends each checkpoint once per stored preferences, with at least two digits: 7 ends in "_07", 12
// in "_12". An index above MAX_CHECKPOINT is neither sent nor stored.
void TrackingManager::LogCheckpoint(int index) {
    if (index > MAX_CHECKPOINT) return;
    const std::string eventName = std::string(Name::CHECKPOINT) + "_" + Padded(index, 2);
    {
        // Test and mark happen under one lock, so two threads cannot both send the checkpoint. The
        // block ends before LogEvent, which may flush the whole queue and should not do so while
        // holding the mutex.
        std::lock_guard lock(CounterMutex());
        if (engine::PlayerPrefs::GetInt(eventName, 0) != 0) return;
        engine::PlayerPrefs::SetInt(eventName, 1);
    }
    LogEvent(eventName);
}

void TrackingManager::LogEventUserJourney(std::string_view eventName, int level) {
    LogEvent(eventName);
    // A level of 0 or less stands for the profile's current level. Only the attribution call
    // receives it; the analytics event has no parameters.
    if (level <= 0) level = ProfileManager::Instance().UserData().Level;
    Hx_MMPManager::Instance().LogEventUserJourney(eventName, level);
}

void TrackingManager::LogAdImpression(std::string_view adPlatform, std::string_view adSource,
                                      std::string_view adUnitName, std::string_view adFormat,
                                      double revenue, std::string_view revenueCurrency) {
    std::vector<Parameter> parameters{
        {std::string(Param::AD_PLATFORM), adPlatform},
        {std::string(Param::AD_SOURCE), adSource},
        {std::string(Param::AD_UNIT_NAME), adUnitName},
        {std::string(Param::AD_FORMAT), adFormat},
        {std::string(Param::VALUE), revenue},
        {std::string(Param::CURRENCY), revenueCurrency},
    };
    // The second ad network's revenue is reported only under the game's own name.
    if (adPlatform != AD_PLATFORM_ADMOB) {
        // Passed by copy here because the next call still needs the list; only the last use may
        // move it.
        LogEvent(Name::HX_AD_IMPRESSION, parameters);
        LogEvent(Name::AD_IMPRESSION, std::move(parameters));
    } else {
        LogEvent(Name::HX_AD_IMPRESSION, std::move(parameters));
    }
}

void TrackingManager::LogLTVCheckPoint(int day, double checkpoint) {
    const double hundredths = checkpoint * 100.0;
    // Beyond this a whole number no longer names a checkpoint (and would not convert).
    if (!std::isfinite(hundredths) || std::fabs(hundredths) > 1e15) {
        engine::Log::Warning("[Tracking] LTV checkpoint " + std::to_string(checkpoint) +
                             " is not a usable value; not sent");
        return;
    }
    // The name carries the value in hundredths, at least three digits: day 7 with 0.5 gives
    // "LTV_D7_050", with 1.25 "LTV_D7_125". Rounding matters, as 0.29 * 100 comes out just below
    // 29 and would be cut to 28.
    const std::string eventName =
        "LTV_D" + std::to_string(day) + "_" + Padded(std::llround(hundredths), 3);
    LogEvent(eventName);
    // Subscribers get the finished event name, on the calling thread, even if the event itself is
    // still queued. A value refused above does not reach them.
    for (const auto& subscriber : OnLogLTVCheckpoint) {
        if (subscriber) subscriber(eventName);
    }
}

void TrackingManager::LogAdsRewarded(std::string_view placement) {
    // The placement becomes part of the event name, not a parameter, so each placement counts as
    // an event of its own. No separator is added between the two.
    LogEvent(std::string(Name::VIEW_ADS_TO) + std::string(placement));
}

void TrackingManager::LogVirtualCurrencyEarn(std::string_view currencyName, long long value,
                                             std::string_view source, int level) {
    LogEvent(Name::EARN_VIRTUAL_CURRENCY,
             std::vector<Parameter>{{std::string(Param::VIRTUAL_CURRENCY_NAME), currencyName},
                                    {std::string(Param::VALUE), value},
                                    {std::string(Param::SOURCE), source},
                                    {std::string(Param::LEVEL), level}});
    // Analytics has been given the unclamped value above; only this call is limited to the int
    // range.
    Hx_MMPManager::Instance().LogCurrencyEarn(currencyName, ClampToInt(value), source, level);
}

void TrackingManager::LogVirtualCurrencySpend(std::string_view currencyName, long long value,
                                              std::string_view itemName, int level) {
    LogEvent(Name::SPEND_VIRTUAL_CURRENCY,
             std::vector<Parameter>{{std::string(Param::VIRTUAL_CURRENCY_NAME), currencyName},
                                    {std::string(Param::VALUE), value},
                                    {std::string(Param::ITEM_NAME), itemName},
                                    {std::string(Param::LEVEL), level}});
    Hx_MMPManager::Instance().LogCurrencySpend(currencyName, ClampToInt(value), itemName, level);
}

}  // namespace Harbix
