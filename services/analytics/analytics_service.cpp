#include "services/analytics/analytics_service.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/process_statics.h"
#include "engine/io/app_paths.h"
#include "engine/io/json_mapping.h"
#include "engine/io/json_text.h"
#include "engine/io/resources.h"
#include "engine/net/http_client.h"
#include "engine/platform/wall_clock.h"

namespace services {

GILDRUN_JSON_RECORD(AnalyticsSettings, dependenciesAvailable, dependencyCheckSeconds,
                    remoteConfigUrl, fetchTimeoutMs, collectorUrl, collectorBatchSize,
                    collectorFlushSeconds, collectorMaxBuffered)

namespace {

constexpr std::string_view SETTINGS_RESOURCE = "Services/Analytics";
constexpr std::string_view EVENT_FILE = "analytics.jsonl";
// A parameter table is a few kilobytes; anything far larger is not one.
constexpr std::size_t MAX_CONFIG_BYTES = 256u * 1024u;
constexpr int DEFAULT_FETCH_TIMEOUT_MS = 5000;
// Bounds of the collector settings; outside them the default is used.
constexpr int MAX_COLLECTOR_BATCH = 1000;
constexpr int MAX_COLLECTOR_BUFFERED = 100000;
constexpr float MAX_COLLECTOR_FLUSH_SECONDS = 3600.0f;
// The collector only acknowledges; its answer is not read.
constexpr std::size_t MAX_COLLECTOR_ANSWER_BYTES = 64u * 1024u;

using Clock = std::chrono::steady_clock;
using OrderedJson = nlohmann::ordered_json;

// Collector settings outside their bounds fall back to the defaults, and an address that is not
// http(s) turns the collector off, each with a warning. The address itself is not logged: it may
// carry a key.
AnalyticsSettings CheckedCollector(AnalyticsSettings settings) {
    const AnalyticsSettings defaults;
    if (!settings.collectorUrl.empty() &&
        !engine::HttpClient::IsAllowedUrl(settings.collectorUrl)) {
        engine::Log::Warning("Analytics: collector address is not an http(s) address; not posting");
        settings.collectorUrl.clear();
    }
    if (settings.collectorBatchSize < 1 || settings.collectorBatchSize > MAX_COLLECTOR_BATCH) {
        engine::Log::Warning("Analytics: collectorBatchSize " +
                             std::to_string(settings.collectorBatchSize) + " is outside 1.." +
                             std::to_string(MAX_COLLECTOR_BATCH) + "; using " +
                             std::to_string(defaults.collectorBatchSize));
        settings.collectorBatchSize = defaults.collectorBatchSize;
    }
    const float flush = settings.collectorFlushSeconds;
    if (!std::isfinite(flush) || flush < 0.0f || flush > MAX_COLLECTOR_FLUSH_SECONDS) {
        engine::Log::Warning("Analytics: collectorFlushSeconds " + std::to_string(flush) +
                             " is outside 0.." +
                             std::to_string(static_cast<int>(MAX_COLLECTOR_FLUSH_SECONDS)) +
                             "; using " + std::to_string(defaults.collectorFlushSeconds));
        settings.collectorFlushSeconds = defaults.collectorFlushSeconds;
    }
    if (settings.collectorMaxBuffered < 1 ||
        settings.collectorMaxBuffered > MAX_COLLECTOR_BUFFERED) {
        engine::Log::Warning("Analytics: collectorMaxBuffered " +
                             std::to_string(settings.collectorMaxBuffered) + " is outside 1.." +
                             std::to_string(MAX_COLLECTOR_BUFFERED) + "; using " +
                             std::to_string(defaults.collectorMaxBuffered));
        settings.collectorMaxBuffered = defaults.collectorMaxBuffered;
    }
    return settings;
}

AnalyticsSettings LoadSettings() {
    AnalyticsSettings settings;
    const auto text = engine::Resources::LoadText(SETTINGS_RESOURCE);
    if (!text) {
        engine::Log::Warning("Analytics: settings resource '" + std::string(SETTINGS_RESOURCE) +
                             "' not found; using the defaults");
        return settings;
    }
    if (!engine::FromJsonText(*text, settings)) {
        engine::Log::Warning("Analytics: settings resource '" + std::string(SETTINGS_RESOURCE) +
                             "' unreadable; using the defaults");
        return AnalyticsSettings{};
    }
    return CheckedCollector(std::move(settings));
}

engine::HttpRequestOptions FetchOptions(const AnalyticsSettings& settings) {
    int timeoutMs = settings.fetchTimeoutMs;
    // Zero would mean "no limit" to the transfer, and a fetch must always end.
    if (timeoutMs <= 0) {
        engine::Log::Warning("Analytics: fetchTimeoutMs " + std::to_string(timeoutMs) +
                             " is not positive; using " + std::to_string(DEFAULT_FETCH_TIMEOUT_MS));
        timeoutMs = DEFAULT_FETCH_TIMEOUT_MS;
    }
    engine::HttpRequestOptions options;
    options.connectTimeout = std::chrono::milliseconds(timeoutMs);
    options.totalTimeout = std::chrono::milliseconds(timeoutMs);
    options.maxBodyBytes = MAX_CONFIG_BYTES;
    return options;
}

// The fetched members as stored values: scalars as their JSON text. Arrays and objects are kept
// under their name but read as nothing, so they are stored as an empty container rather than
// written out (a deeply nested one would only cost stack).
std::map<std::string, std::string, std::less<>> ToValues(const nlohmann::json& object) {
    std::map<std::string, std::string, std::less<>> values;
    for (const auto& [name, value] : object.items()) {
        if (value.is_array()) {
            values[name] = "[]";
        } else if (value.is_object()) {
            values[name] = "{}";
        } else {
            values[name] = engine::DumpJsonText(value);
        }
    }
    return values;
}

}  // namespace

namespace analytics_detail {

// An answer held back until a Poll at least `seconds` of real time after `start`.
struct Deferred {
    Clock::time_point start;
    double seconds = 0.0;
    std::function<void()> answer;
};

// What the service and its remote configuration share.
struct Core {
    const AnalyticsSettings& Settings() {
        if (!settings) settings = LoadSettings();
        return *settings;
    }

    engine::HttpClient& Http() {
        if (!http) http = std::make_unique<engine::HttpClient>();
        return *http;
    }

    // Buffers a line for the collector, dropping the oldest waiting ones past the bound.
    void Collect(std::string line) {
        const AnalyticsSettings& current = Settings();
        if (current.collectorUrl.empty()) return;
        if (collectorWaiting.empty()) collectorWaitingSince = Clock::now();
        collectorWaiting.push_back(std::move(line));
        TrimCollector();
    }

    void TrimCollector() {
        const auto bound = static_cast<std::size_t>(Settings().collectorMaxBuffered);
        std::size_t dropped = 0;
        while (!collectorWaiting.empty() &&
               collectorWaiting.size() + collectorPosting.size() > bound) {
            collectorWaiting.pop_front();
            ++dropped;
        }
        // One warning per run of overflows, not one per line.
        if (dropped > 0 && !collectorOverflowing) {
            engine::Log::Warning("Analytics: collector backlog full; dropping the oldest lines");
        }
        collectorOverflowing = dropped > 0;
    }

    // Posts the next batch when none is out and one is due: a full batch, or a partial one that
    // has waited long enough; after a failure, not before the wait has passed.
    void PostDueBatch() {
        const AnalyticsSettings& current = Settings();
        if (current.collectorUrl.empty() || !collectorPosting.empty() || collectorWaiting.empty()) {
            return;
        }
        const auto now = Clock::now();
        if (now < collectorRetryAt) return;
        const auto batch = static_cast<std::size_t>(current.collectorBatchSize);
        const double waited = std::chrono::duration<double>(now - collectorWaitingSince).count();
        if (collectorWaiting.size() < batch && waited < current.collectorFlushSeconds) return;

        const std::size_t count = std::min(batch, collectorWaiting.size());
        std::string body = "[";
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0) body += ',';
            body += collectorWaiting.front();
            collectorPosting.push_back(std::move(collectorWaiting.front()));
            collectorWaiting.pop_front();
        }
        body += ']';
        collectorWaitingSince = now;

        engine::HttpRequestOptions options = FetchOptions(current);
        options.maxBodyBytes = MAX_COLLECTOR_ANSWER_BYTES;
        Http().Post(current.collectorUrl, "application/json", std::move(body), options,
                    [this](engine::HttpResponse response) { OnBatchPosted(response); });
    }

    void OnBatchPosted(const engine::HttpResponse& response) {
        if (response.Succeeded()) {
            collectorPosting.clear();
            collectorFailing = false;
            return;
        }
        // Back in front of what arrived since, in their order, for the next try.
        collectorWaiting.insert(collectorWaiting.begin(),
                                std::make_move_iterator(collectorPosting.begin()),
                                std::make_move_iterator(collectorPosting.end()));
        collectorPosting.clear();
        TrimCollector();
        collectorRetryAt =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(Settings().collectorFlushSeconds));
        if (!collectorFailing) {
            engine::Log::Warning(
                std::string("Analytics: collector post failed: ") +
                engine::ToString(response.status) +
                (response.httpCode ? " (HTTP " + std::to_string(response.httpCode) + ")" : "") +
                "; the batch is kept for the next try");
        }
        collectorFailing = true;
    }

    void Defer(double seconds, std::function<void()> answer) {
        // NaN and negative waits answer at the next Poll.
        deferred.push_back({Clock::now(), seconds > 0.0 ? seconds : 0.0, std::move(answer)});
    }

    // Read on first use, so that a restarted process sees the resource as it is then.
    std::optional<AnalyticsSettings> settings;
    bool collectionEnabled = true;
    bool eventFileFailing = false;
    std::vector<Deferred> deferred;
    // Collector lines: waiting for a post, and the batch being posted.
    std::deque<std::string> collectorWaiting;
    std::vector<std::string> collectorPosting;
    Clock::time_point collectorWaitingSince{};
    Clock::time_point collectorRetryAt{};
    bool collectorFailing = false;
    bool collectorOverflowing = false;
    // Last: destroyed first, so no transfer callback outlives what it refers to.
    std::unique_ptr<engine::HttpClient> http;
};

}  // namespace analytics_detail

struct RemoteConfigService::Impl {
    void OnFetched(const engine::HttpResponse& response,
                   const std::function<void(TaskStatus)>& onDone) {
        TaskStatus status = TaskStatus::Faulted;
        if (!response.Succeeded()) {
            engine::Log::Warning(
                std::string("Analytics: remote configuration fetch failed: ") +
                engine::ToString(response.status) +
                (response.httpCode ? " (HTTP " + std::to_string(response.httpCode) + ")" : "") +
                "; keeping the current values");
        } else {
            nlohmann::json json;
            engine::ParseJsonText(
                std::string_view(reinterpret_cast<const char*>(response.body.data()),
                                 response.body.size()),
                json);
            if (!json.is_object()) {
                engine::Log::Warning(
                    "Analytics: remote configuration is not a JSON object; keeping the current "
                    "values");
            } else {
                values = ToValues(json);
                status = TaskStatus::Success;
                engine::Log::Info("Analytics: remote configuration activated, " +
                                  std::to_string(values.size()) + " values");
            }
        }
        if (onDone) onDone(status);
    }

    analytics_detail::Core* core = nullptr;
    std::map<std::string, std::string, std::less<>> values;
};

struct AnalyticsService::Impl {
    analytics_detail::Core core;
};

void RemoteConfigService::FetchAndActivate(std::function<void(TaskStatus)> onDone) {
    if (!m_impl) {
        // Not the service's own configuration: there is no Poll that could answer later.
        engine::Log::Warning("Analytics: fetch on a detached remote configuration");
        if (onDone) onDone(TaskStatus::Faulted);
        return;
    }
    analytics_detail::Core& core = *m_impl->core;
    const AnalyticsSettings& settings = core.Settings();
    if (settings.remoteConfigUrl.empty()) {
        engine::Log::Warning("Analytics: no remote configuration address; fetch failed");
        core.Defer(0.0, [onDone = std::move(onDone)] {
            if (onDone) onDone(TaskStatus::Faulted);
        });
        return;
    }
    // The values live in this Impl; after a restart it is gone and the answer is dropped.
    std::weak_ptr<Impl> weak = m_impl;
    core.Http().Get(settings.remoteConfigUrl, FetchOptions(settings),
                    [weak, onDone = std::move(onDone)](engine::HttpResponse response) {
                        if (auto self = weak.lock()) self->OnFetched(response, onDone);
                    });
}

ConfigValue RemoteConfigService::GetValue(std::string_view name) const {
    if (!m_impl) return {};
    auto found = m_impl->values.find(name);
    if (found == m_impl->values.end()) return {};
    return ConfigValue(ValueSource::RemoteValue, found->second);
}

std::vector<std::string> RemoteConfigService::Keys() const {
    std::vector<std::string> keys;
    if (!m_impl) return keys;
    keys.reserve(m_impl->values.size());
    for (const auto& entry : m_impl->values) keys.push_back(entry.first);
    return keys;
}

AnalyticsService::AnalyticsService() : m_impl(std::make_unique<Impl>()) {
    m_remoteConfig.m_impl = std::make_shared<RemoteConfigService::Impl>();
    m_remoteConfig.m_impl->core = &m_impl->core;
}

AnalyticsService& AnalyticsService::Instance() {
    static AnalyticsService instance;
    static const bool registered = [] {
        engine::RegisterStaticReset([] {
            // A restart from inside one of our own answers must not destroy the HTTP client
            // that is delivering it; that Poll drops the old state when it returns.
            if (instance.m_pollDepth > 0) {
                instance.m_retired = std::move(instance.m_impl);
            } else {
                instance.m_impl.reset();
            }
            instance.m_impl = std::make_unique<Impl>();
            instance.m_remoteConfig.m_impl = std::make_shared<RemoteConfigService::Impl>();
            instance.m_remoteConfig.m_impl->core = &instance.m_impl->core;
        });
        return true;
    }();
    (void)registered;
    return instance;
}

void AnalyticsService::Configure(AnalyticsSettings settings) {
    analytics_detail::Core& core = m_impl->core;
    core.settings = CheckedCollector(std::move(settings));
    if (core.settings->collectorUrl.empty()) {
        core.collectorWaiting.clear();
    } else {
        core.TrimCollector();
    }
}

const AnalyticsSettings& AnalyticsService::Settings() const {
    return m_impl->core.Settings();
}

void AnalyticsService::CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) {
    const AnalyticsSettings& settings = m_impl->core.Settings();
    const DependencyStatus status = settings.dependenciesAvailable
                                        ? DependencyStatus::Available
                                        : DependencyStatus::UnavailableOther;
    m_impl->core.Defer(settings.dependencyCheckSeconds, [status, onDone = std::move(onDone)] {
        if (onDone) onDone(status);
    });
}

void AnalyticsService::SetAnalyticsCollectionEnabled(bool enabled) {
    m_impl->core.collectionEnabled = enabled;
}

namespace {

std::mutex& ObserverMutex() {
    static std::mutex mutex;
    return mutex;
}

AnalyticsService::EventObserver& EventObserverSlot() {
    static AnalyticsService::EventObserver observer;
    return observer;
}

void AppendLine(analytics_detail::Core& core, OrderedJson line) {
    line["time"] = static_cast<double>(engine::WallClock::UtcEpochMilliseconds()) / 1000.0;
    const auto path = engine::AppPaths::DataDir() / EVENT_FILE;
    std::string text = engine::DumpJsonText(line);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << text << '\n';
    out.close();
    // The collector gets the line even when the local file cannot take it.
    core.Collect(std::move(text));
    // One warning per run of failures, not one per event.
    if (!out) {
        if (!core.eventFileFailing) {
            engine::Log::Warning("Analytics: could not append to " + path.string());
        }
        core.eventFileFailing = true;
        return;
    }
    core.eventFileFailing = false;
}

}  // namespace

void AnalyticsService::LogEvent(std::string_view name,
                                const std::vector<std::pair<std::string, std::string>>& params) {
    if (!m_impl->core.collectionEnabled) return;
    OrderedJson line;
    line["event"] = name;
    OrderedJson fields = OrderedJson::object();
    for (const auto& [key, value] : params) fields[key] = value;
    line["params"] = std::move(fields);
    AppendLine(m_impl->core, std::move(line));
    const std::lock_guard lock(ObserverMutex());
    if (EventObserverSlot()) EventObserverSlot()(name, params);
}

void AnalyticsService::SetEventObserver(EventObserver observer) {
    const std::lock_guard lock(ObserverMutex());
    EventObserverSlot() = std::move(observer);
}

void AnalyticsService::SetUserProperty(std::string_view name, std::string_view value) {
    if (!m_impl->core.collectionEnabled) return;
    OrderedJson line;
    line["user_property"] = name;
    line["value"] = value;
    AppendLine(m_impl->core, std::move(line));
}

RemoteConfigService& AnalyticsService::DefaultRemoteConfig() {
    return m_remoteConfig;
}

void AnalyticsService::Poll() {
    Impl* const impl = m_impl.get();
    analytics_detail::Core& core = impl->core;
    const auto current = [&] { return m_impl.get() == impl; };
    ++m_pollDepth;
    if (core.http) core.http->Poll();
    if (current() && !core.deferred.empty()) {
        // Taken out before answering: an answer may ask for more.
        const auto now = Clock::now();
        std::vector<std::function<void()>> due;
        auto& waiting = core.deferred;
        for (auto it = waiting.begin(); it != waiting.end();) {
            if (std::chrono::duration<double>(now - it->start).count() >= it->seconds) {
                due.push_back(std::move(it->answer));
                it = waiting.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& answer : due) {
            if (!current()) break;  // restarted: the rest belongs to the old process
            answer();
        }
    }
    if (current()) core.PostDueBatch();
    if (--m_pollDepth == 0) m_retired.reset();
}

std::size_t AnalyticsService::CollectorBacklog() const {
    const analytics_detail::Core& core = m_impl->core;
    return core.collectorWaiting.size() + core.collectorPosting.size();
}

}  // namespace services
