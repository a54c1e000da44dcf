#pragma once
// The attribution layer: forwards the game's attribution events and ad revenue to the attribution
// SDK through an IMMPBridge. Sends made before the bridge exists wait in memory and go out, oldest
// first, half a second (scaled time) after it is set up. The manager can also start the SDK
// itself; the attribution it then receives is reported to analytics as "mmp_attribution".
//
//   Hx_MMPManager& mmp = Hx_MMPManager::Instance();
//   mmp.LogEvent("aj_inters_ad_eligible");
//   mmp.LogEventWithLevel(mmp.EventLevelStart, 3);
//   mmp.LogCurrencyEarn("coin", 250, "daily_reward", 7);
//   Hx_MMPManager::LogAdRevenue("AppLovin", 0.0042, "USD");  // any thread
//
// An empty event token (the default) makes that event silent. The queue and the ready flag are
// process-wide and guarded, so the static sends may come from an SDK thread; the flush runs on
// the main thread.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"
#include "game/attribution/i_mmp_bridge.h"
#include "game/base/event_payload.h"
#include "game/base/singleton_mono.h"

namespace services {
class AdjustConfig;
struct AdjustAttribution;
}  // namespace services

namespace Harbix {

class Hx_MMPManager : public SingletonMono<Hx_MMPManager> {
  public:
    static constexpr std::string_view kTypeName = "Hx_MMPManager";

    static constexpr std::string_view LOG_TAG = "[MMPManager] ";
    static constexpr std::string_view CURRENCY = "currency";
    static constexpr std::string_view VALUE = "value";
    static constexpr std::string_view ID = "id";
    static constexpr std::string_view LEVEL_NAME = "level_name";
    static constexpr std::string_view LEVEL_SUB = "level_sub";
    static constexpr std::string_view SOURCE = "source";

    Hx_MMPManager();
    ~Hx_MMPManager() override;

    // Scene settings; read by InitSingleton, so set them before the object wakes.
    bool m_isManualSetup = false;
    std::string m_appID;
    bool m_isWaitCallbackSetup = false;
    std::string EventInterstitialShow;
    std::string EventRewardedShow;
    std::string EventLevelStart;
    std::string EventLevelFail;
    std::string EventLevelCompleted;
    std::string EventUserJourney;
    std::string EventCurrencyEarn;
    std::string EventCurrencySpend;

    // The SDK's start-up configuration, once the manager has started the SDK itself.
    std::unique_ptr<services::AdjustConfig> m_adjustConfig;

    void SetupAdjust();
    void OnSetupAdjust(const EventPayload& sender = {});
    void SetupWrapper();
    void OnAttributionChanged(const services::AdjustAttribution& attribution);

    static void WaitLogEvent(std::function<void()> actionLog);
    static void LogAdRevenue(std::string_view monetizationNetwork, double eventRevenue,
                             std::string_view revenueCurrency);

    void LogEvent(std::string_view eventName);
    void LogEvent(std::string_view eventName, const std::vector<std::string>& parametersString);
    void LogEventWithLevel(std::string_view eventName, int level);
    void LogEventUserJourney(std::string_view eventName, int level);
    void LogEventAdsRewarded(int level, std::string_view source);
    void LogCurrencyEarn(std::string_view currency, int value, std::string_view source, int level);
    void LogCurrencySpend(std::string_view currency, int value, std::string_view source, int level);

    // The bridge is set up; sends go out directly.
    static bool IsInitCompleted();
    // Sends waiting for the bridge.
    static std::size_t QueuedEventCount();

  protected:
    void InitSingleton() override;

  private:
    engine::Routine IEFlushQueue();
};

}  // namespace Harbix
