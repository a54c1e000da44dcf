#pragma once
// Stand-in for the analytics service with its remote configuration: a dependency check, event
// logging (appended to "analytics.jsonl" in the data folder), user properties, and a remote
// configuration fetched over HTTP from a configured address (a JSON object of parameter values)
// with fetch-and-activate and typed reads. Answers are asynchronous, as the real service's are,
// and are delivered by Poll() on the caller's thread. With a collector address set, the event lines
// are also posted there in batches from the HTTP client's worker; a batch that fails is kept for
// the next try. Its behaviour comes from the JSON settings
// resource "Services/Analytics", so tests can make it fail, time out or succeed.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace services {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableMissing,
    UnavailableOther
};
enum class TaskStatus { Success, Cancelled, Faulted };
// Static: the service holds no value under that name; Remote: an activated fetched value.
enum class ValueSource { StaticValue, DefaultValue, RemoteValue };

struct AnalyticsSettings {
    bool dependenciesAvailable = true;
    float dependencyCheckSeconds = 0.05f;  // real time until the check answers
    std::string remoteConfigUrl;           // empty: a fetch fails
    int fetchTimeoutMs = 5000;
    // Where event lines are posted in batches (a JSON array of the lines); empty: nowhere. Only
    // http:// and https:// addresses are used.
    std::string collectorUrl;
    int collectorBatchSize = 20;          // lines per post
    float collectorFlushSeconds = 10.0f;  // a partial batch waits this long; also the retry wait
    int collectorMaxBuffered = 1000;      // lines kept for the collector; the oldest go first
};

class ConfigValue {
  public:
    ConfigValue() = default;
    ConfigValue(ValueSource source, std::string json);  // one JSON scalar as text

    ValueSource Source() const { return m_source; }
    bool HasValue() const { return m_source != ValueSource::StaticValue; }
    // None when the value is missing or cannot be read as that type (a string "12" reads as a
    // number; true/false and "true"/"false" as truth values; numbers outside the type's range,
    // non-finite numbers, objects and arrays as nothing).
    std::optional<std::string> StringValue() const;
    std::optional<bool> BooleanValue() const;
    std::optional<std::int64_t> LongValue() const;
    std::optional<double> DoubleValue() const;

  private:
    ValueSource m_source = ValueSource::StaticValue;
    std::string m_json;
};

class RemoteConfigService {
  public:
    // GET of the settings' address; Success once a JSON object arrived and was activated.
    // Anything else (no address, time-out, HTTP error, not an object) is Faulted and keeps the
    // previous values. The answer comes in a later Poll().
    void FetchAndActivate(std::function<void(TaskStatus)> onDone);
    ConfigValue GetValue(std::string_view name) const;
    std::vector<std::string> Keys() const;

  private:
    friend class AnalyticsService;
    struct Impl;
    std::shared_ptr<Impl> m_impl;
};

class AnalyticsService {
  public:
    // Process-wide; back to the settings resource on a process restart.
    static AnalyticsService& Instance();

    void Configure(AnalyticsSettings settings);
    const AnalyticsSettings& Settings() const;

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone);
    void SetAnalyticsCollectionEnabled(bool enabled);
    // One line {"event": name, "params": {...}} appended to analytics.jsonl while collection is
    // enabled (the default).
    void LogEvent(std::string_view name,
                  const std::vector<std::pair<std::string, std::string>>& params = {});
    void SetUserProperty(std::string_view name, std::string_view value);
    RemoteConfigService& DefaultRemoteConfig();

    // Delivers the answers that are due and posts a batch to the collector when one is due.
    // Main thread, once a frame.
    void Poll();

    // Called with the name and parameters of every event logged while collection is enabled, on
    // the logging thread, for tools that report a session. Kept across process restarts; an
    // empty function removes it.
    using EventObserver = std::function<void(
        std::string_view name, const std::vector<std::pair<std::string, std::string>>& params)>;
    static void SetEventObserver(EventObserver observer);

    // Lines waiting for the collector, the batch being posted included.
    std::size_t CollectorBacklog() const;

  private:
    AnalyticsService();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    // Kept until the Poll that was running when the process restarted has returned.
    std::unique_ptr<Impl> m_retired;
    int m_pollDepth = 0;
    // A member so that references to it stay valid across a process restart.
    RemoteConfigService m_remoteConfig;
};

}  // namespace services
