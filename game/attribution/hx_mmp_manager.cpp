/*
 * Carries events and ad revenue to an IMMPBridge and queues them while there is none.
 * InitSingleton goes straight to SetupWrapper, or through SetupAdjust and OnSetupAdjust, which
 * start the SDK first; SetupWrapper then publishes the bridge, sets the ready flag and starts the
 * delayed flush. The level, currency and reward helpers build name and value lists for LogEvent,
 * which, like LogAdRevenue, goes through SendOrQueue. Bridge, flag and queue belong to the process
 * and not to a manager object.
 */
#include "game/attribution/hx_mmp_manager.h"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/process_statics.h"
#include "game/attribution/mmp_adjust.h"
#include "game/base/event_callback.h"
#include "game/base/event_dispatcher.h"
#include "game/base/main_thread_dispatcher.h"
#include "game/ports/ports.h"
#include "game/rules/hx_event_id.h"
#include "services/analytics/analytics_service.h"
#include "services/attribution/attribution_sdk.h"

namespace Harbix {
namespace {

constexpr float FLUSH_DELAY_SECONDS = 0.5f;
constexpr std::string_view ATTRIBUTION_EVENT = "mmp_attribution";
constexpr std::string_view UNKNOWN_CAMPAIGN = "unknown";

// Process-wide: the ad SDK may report revenue from its own thread, so the bridge, the ready flag
// and the queue are only touched under the lock. Sends run outside it, so a queued action may
// itself send.
struct MMPState {
    std::mutex mutex;
    std::shared_ptr<IMMPBridge> m_mmpBridge;
    bool m_initCompleted = false;
    std::deque<std::function<void()>> m_queueEvents;
};

MMPState& State() {
    static MMPState state;
    static const bool registered = [] {
        // The reset empties the state but keeps the object, so references to it stay valid. The
        // static flag makes the registration happen once, on the first call of State.
        engine::RegisterStaticReset([] {
            const std::lock_guard lock(state.mutex);
            state.m_mmpBridge.reset();
            state.m_initCompleted = false;
            state.m_queueEvents.clear();
        });
        return true;
    }();
    (void)registered;
    return state;
}

std::shared_ptr<IMMPBridge> ReadyBridge() {
    MMPState& state = State();
    const std::lock_guard lock(state.mutex);
    // The returned copy shares ownership, so the bridge outlives a reset that happens during a
    // send. It is null until setup is complete.
    return state.m_initCompleted ? state.m_mmpBridge : nullptr;
}

// Sends at once when the bridge is ready, else queues the send for the flush.
void SendOrQueue(std::function<void(IMMPBridge&)> send) {
    MMPState& state = State();
    std::shared_ptr<IMMPBridge> bridge;
    {
        const std::lock_guard lock(state.mutex);
        if (!state.m_initCompleted || !state.m_mmpBridge) {
            // The bridge is looked up again when the action runs, since none exists yet. If a
            // reset has removed it by then, the send is dropped and not queued again.
            state.m_queueEvents.push_back([send = std::move(send)] {
                if (std::shared_ptr<IMMPBridge> ready = ReadyBridge()) send(*ready);
            });
            return;
        }
        bridge = state.m_mmpBridge;
    }
    // Between the ready flag and the flush a new send goes out here directly, ahead of older ones
    // still in the queue.
    send(*bridge);
}

std::string Number(int value) {
    return std::to_string(value);
}

}  // namespace

Hx_MMPManager::Hx_MMPManager() = default;
Hx_MMPManager::~Hx_MMPManager() = default;

void Hx_MMPManager::InitSingleton() {
    if (m_isManualSetup) {
        SetupAdjust();
    } else {
        SetupWrapper();
    }
}

void Hx_MMPManager::SetupAdjust() {
    if (m_isWaitCallbackSetup) {
        // Until this event arrives there is no bridge, so sends keep collecting in the queue.
        EventDispatcher::Instance().RegisterListener(
            HxEventID::AdsSDKInitSuccess, EventCallback::Make(this, &Hx_MMPManager::OnSetupAdjust));
        return;
    }
    OnSetupAdjust();
}

void Hx_MMPManager::OnSetupAdjust(const EventPayload& /*sender*/) {
    // The ad SDK's ready event may come again (a re-initialisation); the SDK starts once.
    if (m_adjustConfig) {
        engine::Log::Info(std::string(LOG_TAG) + "attribution SDK already started");
        return;
    }
    // From here on m_adjustConfig also marks the start as done. It is set before the result of
    // Start is known, so a repeated event does not retry a failed start, nor does it build a
    // second bridge.
    m_adjustConfig = std::make_unique<services::AdjustConfig>(
        m_appID, services::AdjustEnvironment::Production, true);
    m_adjustConfig->SetLogLevel(services::AdjustLogLevel::Suppress);
    m_adjustConfig->SetLaunchDeferredDeeplink(true);
    // The SDK calls back on its own thread; the report is made on the main thread.
    engine::Handle<Hx_MMPManager> self(this);
    // The task may run after the callback has returned and the manager has gone, so it holds a
    // handle in place of a bare pointer, and its own copy of the attribution.
    m_adjustConfig->SetAttributionChangedDelegate(
        [self](const services::AdjustAttribution& attribution) {
            MainThreadDispatcher::Enqueue([self, attribution] {
                if (Hx_MMPManager* manager = self.Get()) {
                    manager->OnAttributionChanged(attribution);
                } else {
                    engine::Log::Info(std::string(LOG_TAG) +
                                      "attribution arrived after the manager ended; not reported");
                }
            });
        });
    if (!services::Adjust::Start(*m_adjustConfig)) {
        engine::Log::Warning(std::string(LOG_TAG) + "attribution SDK did not start");
    }
    // Reached even when Start failed: the bridge is still set up and the queue still flushed.
    SetupWrapper();
}

void Hx_MMPManager::SetupWrapper() {
    auto bridge = std::make_shared<MMPAdjust>();
    // Initialized before it is published, so that no other thread can pick up a bridge that is not
    // ready. Bridge and flag then change under one lock and are never seen half set.
    bridge->Initialize();
    {
        MMPState& state = State();
        const std::lock_guard lock(state.mutex);
        state.m_mmpBridge = std::move(bridge);
        state.m_initCompleted = true;
    }
    if (!StartCoroutine(IEFlushQueue())) {
        engine::Log::Warning(std::string(LOG_TAG) +
                             "queued events not sent (manager inactive); they stay queued");
    }
}

engine::Routine Hx_MMPManager::IEFlushQueue() {
    co_await engine::WaitForSeconds(FLUSH_DELAY_SECONDS);
    MMPState& state = State();
    // Each pass takes one action under the lock and runs it after the lock is released. A queued
    // send calls ReadyBridge, which locks the same non-recursive mutex and would deadlock
    // otherwise. Actions added meanwhile are picked up by this loop, which ends once the queue is
    // empty.
    while (true) {
        std::function<void()> action;
        {
            const std::lock_guard lock(state.mutex);
            if (state.m_queueEvents.empty()) break;
            action = std::move(state.m_queueEvents.front());
            state.m_queueEvents.pop_front();
        }
        // WaitLogEvent accepts an empty function, and calling one would throw.
        if (action) action();
    }
}

void Hx_MMPManager::OnAttributionChanged(const services::AdjustAttribution& attribution) {
    // An empty campaign is reported as id = "unknown", so the event still carries a value.
    const std::string campaign =
        attribution.campaign.empty() ? std::string(UNKNOWN_CAMPAIGN) : attribution.campaign;
    // Through the tracking manager, so it waits for the analytics service like every event.
    Gildrun::Ports::Analytics().LogEvent(ATTRIBUTION_EVENT, {{std::string(ID), campaign}});
}

void Hx_MMPManager::WaitLogEvent(std::function<void()> actionLog) {
    MMPState& state = State();
    const std::lock_guard lock(state.mutex);
    // Queues whatever the ready flag says. Only IEFlushQueue runs queued actions, so one added
    // after a flush has ended waits for the next flush.
    state.m_queueEvents.push_back(std::move(actionLog));
}

void Hx_MMPManager::LogAdRevenue(std::string_view monetizationNetwork, double eventRevenue,
                                 std::string_view revenueCurrency) {
    // The views are copied into strings because the send may run long after the caller's text is
    // gone.
    SendOrQueue([network = std::string(monetizationNetwork), eventRevenue,
                 currency = std::string(revenueCurrency)](IMMPBridge& bridge) {
        bridge.LogAdRevenue(network, eventRevenue, currency);
    });
}

void Hx_MMPManager::LogEvent(std::string_view eventName) {
    if (eventName.empty()) return;
    SendOrQueue([name = std::string(eventName)](IMMPBridge& bridge) { bridge.LogEvent(name); });
}

void Hx_MMPManager::LogEvent(std::string_view eventName,
                             const std::vector<std::string>& parametersString) {
    if (eventName.empty()) return;
    SendOrQueue([name = std::string(eventName), parametersString](IMMPBridge& bridge) {
        bridge.LogEvent(name, parametersString);
    });
}

void Hx_MMPManager::LogEventWithLevel(std::string_view eventName, int level) {
    LogEvent(eventName, {std::string(LEVEL_NAME), Number(level)});
}

void Hx_MMPManager::LogEventUserJourney(std::string_view eventName, int level) {
    // The configured journey token is the event, and the given name travels as its id:
    // ("shop_open", 4) sends id = shop_open, level_name = 4.
    LogEvent(EventUserJourney,
             {std::string(ID), std::string(eventName), std::string(LEVEL_NAME), Number(level)});
}

void Hx_MMPManager::LogEventAdsRewarded(int level, std::string_view source) {
    LogEvent(EventRewardedShow,
             {std::string(LEVEL_NAME), Number(level), std::string(SOURCE), std::string(source)});
}

void Hx_MMPManager::LogCurrencyEarn(std::string_view currency, int value, std::string_view source,
                                    int level) {
    // Names and values must alternate, as the bridge pairs them by position: ("coin", 250,
    // "daily_reward", 7) gives currency = coin, value = 250, level_name = 7, source =
    // daily_reward.
    LogEvent(EventCurrencyEarn,
             {std::string(CURRENCY), std::string(currency), std::string(VALUE), Number(value),
              std::string(LEVEL_NAME), Number(level), std::string(SOURCE), std::string(source)});
}

void Hx_MMPManager::LogCurrencySpend(std::string_view currency, int value, std::string_view source,
                                     int level) {
    // The amount is passed on as given, without a change of sign; only the event token sets
    // spending apart from earning.
    LogEvent(EventCurrencySpend,
             {std::string(CURRENCY), std::string(currency), std::string(VALUE), Number(value),
              std::string(LEVEL_NAME), Number(level), std::string(SOURCE), std::string(source)});
}

bool Hx_MMPManager::IsInitCompleted() {
    MMPState& state = State();
    const std::lock_guard lock(state.mutex);
    return state.m_initCompleted;
}

std::size_t Hx_MMPManager::QueuedEventCount() {
    MMPState& state = State();
    const std::lock_guard lock(state.mutex);
    // The count holds only for the moment of the lock; another thread may queue a send right
    // after.
    return state.m_queueEvents.size();
}

}  // namespace Harbix
