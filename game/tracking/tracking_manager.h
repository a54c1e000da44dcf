#pragma once
// The one door through which the game sends analytics events. Events logged before the analytics
// service has started wait in memory, oldest first, and go out when it reports success; the
// "accumulated" events carry the connection state and a per-device running count kept in the
// preference store. Level and currency events are also forwarded to the attribution manager.
//
//   TrackingManager& tracking = TrackingManager::Instance();
//   tracking.LogEventAccumulated("level_start", {"level_name", "3"});
//   tracking.LogVirtualCurrencyEarn("coin", 250, "daily_reward", 7);
//
// Instance() is for the main thread. The sending operations may be called on that reference from
// any thread (ad SDK callbacks): an event from another thread joins the queue and is sent by the
// main thread at the next send or frame, so the service is only ever called from the main
// thread and the order in which events were logged is kept. The level, currency and user journey
// events also reach the attribution manager, and the song events keep the started song's play
// type and mode, so those belong to the main thread.
#include <atomic>
#include <concepts>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "game/base/event_payload.h"
#include "game/base/singleton_mono.h"
#include "game/rules/price_type.h"
#include "game/rules/song_data_model.h"

namespace Harbix {

class TrackingManager : public SingletonMono<TrackingManager> {
  public:
    static constexpr std::string_view kTypeName = "TrackingManager";
    static constexpr std::string_view AD_PLATFORM_ADMOB = "Admob";
    // Songs beyond this order still get a number but no order event.
    static constexpr int MAX_SONG_ORDER_EVENT = 50;
    static constexpr int MAX_CHECKPOINT = 20;

    // One event parameter: a text, a 64-bit integer or a double.
    struct Parameter {
        using Value = std::variant<std::string, std::int64_t, double>;

        Parameter(std::string name, std::string value)
            : Name(std::move(name)), ParamValue(std::move(value)) {}
        Parameter(std::string name, std::string_view value)
            : Name(std::move(name)), ParamValue(std::string(value)) {}
        Parameter(std::string name, const char* value)
            : Name(std::move(name)), ParamValue(std::string(value)) {}
        Parameter(std::string name, double value) : Name(std::move(name)), ParamValue(value) {}
        template <std::integral T>
        requires(!std::same_as<T, bool>) Parameter(std::string name, T value)
            : Name(std::move(name)), ParamValue(static_cast<std::int64_t>(value)) {}

        // The value as the service records it: integers in decimal, doubles in their shortest
        // exact form.
        std::string ValueText() const;

        std::string Name;
        Value ParamValue;
    };

    // Subscribers get the name of each lifetime-value event just sent (on the caller's thread).
    std::vector<std::function<void(std::string_view eventName)>> OnLogLTVCheckpoint;

    void LogEvent(std::string_view eventName);
    void LogEvent(std::string_view eventName, std::string_view parameterName,
                  std::string_view parameterValue);
    void LogEvent(std::string_view eventName, std::string_view parameterName,
                  double parameterValue);
    // One string parameter named "id".
    void LogEvent(std::string_view eventName, std::string_view parameterValue);
    // Read as name, value, name, value...; an unpaired last element is dropped.
    void LogEvent(std::string_view eventName, const std::vector<std::string>& parametersString);
    void LogEvent(std::string_view eventName, std::vector<Parameter> parameters);
    // The pairs, then "connection" and "accumulated_count" (this event's count before the call,
    // then counted). An odd-length list sends nothing and counts nothing.
    void LogEventAccumulated(std::string_view eventName,
                             const std::vector<std::string>& eventParams);

    // Holds `actionLog` until the service has started.
    void WaitLogEventFirebase(std::function<void()> actionLog);
    // The service has started: sends what waited, oldest first.
    void OnLogFirebaseQueueEvent(const EventPayload& sender);
    // Sends waiting for the service.
    std::size_t QueuedEventCount() const;

    // "online" when any internet reachability is reported, else "offline".
    static std::string GetConnectStatus();
    // The preference under `eventName` (0 when absent), stored back plus one.
    int GetEventAccumulatedCount(std::string_view eventName);
    void SetCurrentScreen(std::string_view screenName);

    void LogLevelStart(int levelName);
    void LogLevelFail(int levelName);
    // Also marks the level's checkpoint.
    void LogLevelCompleted(int levelName);
    // "checkpoint_05": once per install, for indices up to 20.
    void LogCheckpoint(int index);
    // A level of 0 or below means the profile's level.
    void LogEventUserJourney(std::string_view eventName, int level);
    // "hx_ad_impression", and "ad_impression" unless the platform is the second ad network.
    void LogAdImpression(std::string_view adPlatform, std::string_view adSource,
                         std::string_view adUnitName, std::string_view adFormat, double revenue,
                         std::string_view revenueCurrency);
    // "LTV_D3_010" for day 3 and checkpoint 0.1.
    void LogLTVCheckPoint(int day, double checkpoint);
    void LogAdsRewarded(std::string_view placement);
    void LogVirtualCurrencyEarn(std::string_view currencyName, long long value,
                                std::string_view source, int level);
    void LogVirtualCurrencySpend(std::string_view currencyName, long long value,
                                 std::string_view itemName, int level);

    // The order in which the song was first started on this device, assigning the next one if
    // it has none.
    std::string GetSongOrder(int songID);
    // Numbers a song the first time it is started; the first 50 also send
    // "y_play_song_with_order_<order>".
    void LogSongOrder(const SongDataModel& songData);
    // An empty mode reads as "normal"; the play type and mode are kept for the later events.
    void LogSongStart(const SongDataModel& songData, std::string_view songPlayType,
                      std::string_view songMode);
    void LogSongCompleted(const SongDataModel& songData);
    void LogSongFail(const SongDataModel& songData, int songPercent, int lastNoteID,
                     std::string_view reason);
    void LogSongEnd(const SongDataModel& songData, int songPercent, int lastNoteID,
                    std::string_view reason);
    void LogSongInformation(std::string_view eventName, int songID, std::string_view songName,
                            PriceType priceType, std::string_view playType,
                            std::string_view songMode);
    void LogSongInformation(std::string_view eventName, int songID, std::string_view songName,
                            PriceType priceType, std::string_view playType,
                            std::string_view songMode, int songProgress, int songLastNote,
                            std::string_view reason);

    std::string m_songPlayType;
    std::string m_songMode;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    // Sends what other threads logged once the service is up.
    void Update() override;

  private:
    // Sends now (after what waited) on the main thread once the service is up; queues otherwise.
    void Send(std::string eventName, std::vector<Parameter> parameters);
    void FlushQueue();
    bool OnMainThread() const { return std::this_thread::get_id() == m_mainThread; }
    // Main thread only: the analytics wrapper's ready flag is read there.
    bool IsServiceReady();
    // Reads the counter under `key` and stores it plus one, as one step across threads.
    static int NextCount(const std::string& key);
    int NextSongOrder(int songID);

    std::deque<std::function<void()>> m_queueActionFirebase;
    mutable std::mutex m_queueMutex;
    std::atomic<bool> m_hasQueued{false};
    std::atomic<bool> m_isServiceReady{false};
    const std::thread::id m_mainThread = std::this_thread::get_id();
};

}  // namespace Harbix
