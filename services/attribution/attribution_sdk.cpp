/*
 * Writes attribution events as JSON lines to a local file and hands a configured attribution to
 * the game after a delay. The static Adjust functions check their input and forward to one
 * process-wide Sdk, which queues tasks by due time under its mutex. A single worker thread,
 * started with the first task, runs them with that mutex released. Records are accepted only after
 * a successful Start. A static reset writes out the queued lines, drops a waiting attribution and
 * leaves the next call to create a new, unstarted Sdk.
 */
#include "services/attribution/attribution_sdk.h"

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/process_statics.h"
#include "engine/io/app_paths.h"
#include "engine/io/json_mapping.h"
#include "engine/io/json_text.h"
#include "engine/io/resources.h"
#include "engine/platform/wall_clock.h"

namespace services {

GILDRUN_JSON_RECORD(AdjustAttribution, trackerToken, trackerName, network, campaign, adgroup,
                    creative)
GILDRUN_JSON_RECORD(AttributionSettings, appToken, attributionDelaySeconds, attributionAvailable,
                    attribution)

namespace {

constexpr std::string_view SETTINGS_RESOURCE = "Services/Attribution";
// An attribution that takes longer than this is a broken setting, not a slow network.
constexpr float MAX_ATTRIBUTION_DELAY_SECONDS = 600.0f;

using Clock = std::chrono::steady_clock;
using OrderedJson = nlohmann::ordered_json;

// Used for both loaded and configured settings, so the delay that Start converts to clock ticks is
// finite and within 0..600. A delay of 600 passes; -1, 601 or NaN is replaced by the struct's
// default, and the other settings stay as they are.
AttributionSettings Checked(AttributionSettings settings) {
    const float delay = settings.attributionDelaySeconds;
    if (!std::isfinite(delay) || delay < 0.0f || delay > MAX_ATTRIBUTION_DELAY_SECONDS) {
        const float fallback = AttributionSettings{}.attributionDelaySeconds;
        engine::Log::Warning("Attribution: attributionDelaySeconds " + std::to_string(delay) +
                             " is outside 0.." +
                             std::to_string(static_cast<int>(MAX_ATTRIBUTION_DELAY_SECONDS)) +
                             "; using " + std::to_string(fallback));
        settings.attributionDelaySeconds = fallback;
    }
    return settings;
}

// A missing or unreadable resource gives default settings, not an error. The unreadable case
// returns a fresh object, so nothing half filled in by the failed read gets through.
AttributionSettings LoadSettings() {
    const auto text = engine::Resources::LoadText(SETTINGS_RESOURCE);
    if (!text) {
        engine::Log::Warning("Attribution: settings resource '" + std::string(SETTINGS_RESOURCE) +
                             "' not found; using the defaults");
        return {};
    }
    AttributionSettings settings;
    if (!engine::FromJsonText(*text, settings)) {
        engine::Log::Warning("Attribution: settings resource '" + std::string(SETTINGS_RESOURCE) +
                             "' unreadable; using the defaults");
        return {};
    }
    return Checked(std::move(settings));
}

const char* ToText(AdjustEnvironment environment) {
    return environment == AdjustEnvironment::Production ? "production" : "sandbox";
}

const char* ToText(AdjustLogLevel level) {
    switch (level) {
        case AdjustLogLevel::Verbose:
            return "verbose";
        case AdjustLogLevel::Debug:
            return "debug";
        case AdjustLogLevel::Info:
            return "info";
        case AdjustLogLevel::Warn:
            return "warn";
        case AdjustLogLevel::Error:
            return "error";
        case AdjustLogLevel::Assert:
            return "assert";
        case AdjustLogLevel::Suppress:
            return "suppress";
    }
    // Reached only by a number cast to the enum that matches no enumerator. The switch has no
    // default, so compilers can still warn when a new level is not handled.
    return "info";
}

// Zero is accepted; negative, infinite and NaN amounts are not. The currency only has to be
// non-empty, its form is not checked. On refusal both SetRevenue methods return before assigning,
// so an earlier amount and currency stay in place together.
bool ValidRevenue(double amount, const std::string& currency, std::string_view what) {
    if (!std::isfinite(amount) || amount < 0.0) {
        engine::Log::Warning("Attribution: " + std::string(what) + " revenue " +
                             std::to_string(amount) + " refused");
        return false;
    }
    if (currency.empty()) {
        engine::Log::Warning("Attribution: " + std::string(what) + " revenue without a currency " +
                             "refused");
        return false;
    }
    return true;
}

// Keeps one entry per name and the order in which names were first added: adding a=1, b=2, a=3
// leaves a=3, b=2. An empty value is allowed, an empty name is not.
void AddParameter(AdjustParameters& parameters, std::string key, std::string value,
                  std::string_view kind) {
    if (key.empty()) {
        engine::Log::Warning("Attribution: " + std::string(kind) + " parameter with an empty " +
                             "name refused");
        return;
    }
    for (auto& [name, existing] : parameters) {
        if (name == key) {
            existing = std::move(value);
            return;
        }
    }
    parameters.emplace_back(std::move(key), std::move(value));
}

OrderedJson ToJson(const AdjustParameters& parameters) {
    // Starting from an explicit object makes an empty list come out as {} instead of null.
    OrderedJson object = OrderedJson::object();
    for (const auto& [name, value] : parameters) object[name] = value;
    return object;
}

OrderedJson ToJson(const AdjustAttribution& attribution) {
    OrderedJson line;
    line["kind"] = "attribution";
    line["tracker_token"] = attribution.trackerToken;
    line["tracker_name"] = attribution.trackerName;
    line["network"] = attribution.network;
    line["campaign"] = attribution.campaign;
    line["adgroup"] = attribution.adgroup;
    line["creative"] = attribution.creative;
    return line;
}

// Guards the function returned by Observer(), which has to be touched only while this is held.
// Both live outside the Sdk, so an observer stays set when a static reset replaces the Sdk.
std::mutex& ObserverMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<void(const std::string&)>& Observer() {
    static std::function<void(const std::string&)> observer;
    return observer;
}

// The observer runs with this mutex held, and Record calls in with the Sdk's mutex held too. An
// observer must therefore not call SetRecordObserver or the Adjust functions that reach the Sdk:
// neither mutex is recursive. The start and attribution lines do not pass through here.
void Observe(const std::string& line) {
    const std::lock_guard lock(ObserverMutex());
    if (Observer()) Observer()(line);
}

std::string Stamped(OrderedJson line) {
    // Milliseconds become seconds with a fraction, so 1500 is written as 1.5. The time is taken
    // when the line is stamped, which is before it is queued for Record and Start, and at delivery
    // for the attribution.
    line["time"] = static_cast<double>(engine::WallClock::UtcEpochMilliseconds()) / 1000.0;
    return engine::DumpJsonText(line);
}

// The SDK's one worker: appends record lines and delivers the attribution callback, each when
// due and in the order queued. Everything but the worker's own file state is under `mutex`.
class Sdk {
  public:
    // Destroying a std::thread that is still joinable ends the process, so the worker is joined
    // before the members go. This also keeps the raw `this` in queued tasks valid.
    ~Sdk() { Stop(); }

    // Settings given before the first read keep the resource from being loaded at all. After Start
    // they change what Settings() returns, but not an attribution already queued, which holds its
    // own copy.
    void Configure(AttributionSettings settings) {
        const std::lock_guard lock(m_mutex);
        m_settings = Checked(std::move(settings));
    }
    AttributionSettings Settings() {
        const std::lock_guard lock(m_mutex);
        return SettingsLocked();
    }

    bool Start(const AdjustConfig& config) {
        const std::lock_guard lock(m_mutex);
        if (m_started) {
            engine::Log::Warning("Attribution: already started; a second start is ignored");
            return false;
        }
        const AttributionSettings& settings = SettingsLocked();
        if (config.AppToken().empty()) {
            engine::Log::Warning("Attribution: start without an app token refused");
            return false;
        }
        // An empty token in the settings accepts any non-empty token from the config.
        if (!settings.appToken.empty() && config.AppToken() != settings.appToken) {
            engine::Log::Warning("Attribution: app token not accepted; not started");
            return false;
        }
        // Set only after both token checks, so a refused start leaves the Sdk unstarted and can be
        // tried again with another config.
        m_started = true;
        // Resolved once here, so no record append touches the folder lookup again.
        m_recordPath = engine::AppPaths::DataDir() / Adjust::RECORD_FILE;

        AdjustLogLevel level = config.LogLevel();
        // Suppress has to be allowed when the config is constructed; otherwise it is lowered to
        // Assert. The level is only written to the start line and does not filter anything here.
        if (level == AdjustLogLevel::Suppress && !config.AllowSuppressLogLevel()) {
            level = AdjustLogLevel::Assert;
        }
        OrderedJson line;
        line["kind"] = "start";
        line["app_token"] = config.AppToken();
        line["environment"] = ToText(config.Environment());
        line["log_level"] = ToText(level);
        line["launch_deferred_deeplink"] = config.LaunchDeferredDeeplink();
        // Queued before the lock is released, so the start line precedes every event line: Record
        // waits for the same lock, and steady_clock never goes back.
        QueueWriteLocked(Stamped(std::move(line)));

        if (settings.attributionAvailable) {
            const auto due =
                Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                   std::chrono::duration<double>(settings.attributionDelaySeconds));
            // Copied because the task runs later on the worker, when the caller's config may be
            // gone and the settings replaced.
            AdjustAttribution attribution = settings.attribution;
            AdjustConfig::AttributionChanged onChanged = config.OnAttributionChanged();
            // The line is appended before the callback runs, and both happen on the worker thread,
            // so the callback must do its own hand-over to the main thread. As the task is not
            // marked as a write, stopping before it is due skips the line along with the callback.
            QueueLocked(due, Task{[this, attribution, onChanged] {
                                      Append(Stamped(ToJson(attribution)));
                                      if (onChanged) onChanged(attribution);
                                  },
                                  false});
        }
        engine::Log::Info(std::string("Attribution: started (") + ToText(config.Environment()) +
                          ")");
        return true;
    }

    bool IsStarted() {
        const std::lock_guard lock(m_mutex);
        return m_started;
    }

    // Empty until a start has succeeded.
    std::filesystem::path RecordPath() {
        const std::lock_guard lock(m_mutex);
        return m_recordPath;
    }

    // Drops the line with a warning when the SDK is not running.
    void Record(OrderedJson line, std::string_view what) {
        // Stamped before the lock is taken, so waiting for another thread does not shift the
        // event's time.
        std::string text = Stamped(std::move(line));
        const std::lock_guard lock(m_mutex);
        if (!m_started) {
            // Once: a game that never starts the SDK would otherwise warn on every send.
            if (!m_warnedNotStarted) {
                engine::Log::Warning("Attribution: " + std::string(what) +
                                     " before start dropped (and any more until it starts)");
            }
            m_warnedNotStarted = true;
            return;
        }
        // Under the SDK's lock, so observers see the lines in the order they are written.
        Observe(text);
        QueueWriteLocked(std::move(text));
    }

    // Writes what is queued, drops the callbacks still waiting and ends the worker.
    void Stop() {
        {
            // Set under the mutex so the worker cannot miss it between checking the flag and going
            // to sleep. From here on QueueLocked starts no thread, which lets m_worker be examined
            // below without the lock.
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        // Not joinable when nothing was ever queued or when Stop already ran, so a second call
        // does nothing. Must not be reached from the worker itself, since a thread cannot join
        // itself.
        if (m_worker.joinable()) m_worker.join();
    }

  private:
    struct Task {
        std::function<void()> run;
        bool isWrite = true;  // writes still run when stopping; callbacks do not
    };

    // Loads the resource on first need and keeps the result. The caller must hold m_mutex for as
    // long as it uses the reference, because Configure can overwrite the object.
    const AttributionSettings& SettingsLocked() {
        if (!m_settings) m_settings = LoadSettings();
        return *m_settings;
    }

    void QueueWriteLocked(std::string text) {
        // Due at once, so it overtakes a waiting attribution: with one due in 5 seconds, an event
        // sent after 1 second is written first.
        QueueLocked(Clock::now(), Task{[this, text = std::move(text)] { Append(text); }, true});
    }

    void QueueLocked(Clock::time_point due, Task task) {
        // Past Stop there is no worker to run it, and none may be started.
        if (m_stopping) return;
        // Equal due times keep the order queued.
        m_tasks.emplace(due, std::move(task));
        // The new thread blocks on m_mutex in Run until the caller lets go, so it starts with the
        // task already in the map.
        if (!m_worker.joinable()) m_worker = std::thread([this] { Run(); });
        // The worker may be sleeping until a later due time, so it has to be woken to look at the
        // earliest task again.
        m_wake.notify_all();
    }

    void Run() {
        std::unique_lock lock(m_mutex);
        while (true) {
            if (m_stopping) {
                // Remaining writes run in due order without waiting for their time. Releasing the
                // lock inside the loop leaves the iterator valid, as QueueLocked adds nothing once
                // m_stopping is set and only this thread erases.
                for (auto& [due, task] : m_tasks) {
                    if (!task.isWrite) continue;
                    lock.unlock();
                    task.run();
                    lock.lock();
                }
                m_tasks.clear();
                return;
            }
            if (m_tasks.empty()) {
                // No predicate is needed: after any wake-up, spurious ones included, the loop
                // checks the stop flag and the queue afresh.
                m_wake.wait(lock);
                continue;
            }
            const auto first = m_tasks.begin();
            if (first->first > Clock::now()) {
                // Ends at the due time or at a notification, whichever comes first; the loop then
                // picks the earliest task again, which may be a newer one.
                m_wake.wait_until(lock, first->first);
                continue;
            }
            // Moved out and erased before unlocking, so the task belongs to this thread alone.
            // Running it unlocked lets a callback call TrackEvent without deadlock and keeps
            // callers from waiting on the disk.
            Task task = std::move(first->second);
            m_tasks.erase(first);
            lock.unlock();
            task.run();
            lock.lock();
        }
    }

    // Worker thread only.
    void Append(const std::string& text) {
        std::ofstream out(m_recordPath, std::ios::binary | std::ios::app);
        out << text << '\n';
        // Closing flushes the buffer, so a write error shows up in the stream state tested next.
        out.close();
        // One warning per run of failures, not one per record.
        if (!out) {
            if (!m_fileFailing) {
                engine::Log::Warning("Attribution: could not append to " + m_recordPath.string());
            }
            m_fileFailing = true;
            return;
        }
        m_fileFailing = false;
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    // Keyed by due time, so begin() is the next task to run.
    std::multimap<Clock::time_point, Task> m_tasks;
    std::optional<AttributionSettings> m_settings;
    bool m_started = false;
    bool m_stopping = false;
    bool m_warnedNotStarted = false;
    // Set by Start, before any task is queued, and not changed while the worker runs.
    std::filesystem::path m_recordPath;
    // Used only by Append on the worker, hence without the lock. A successful append clears it, so
    // a later failure warns again.
    bool m_fileFailing = false;
    // Last: started after, and joined before, everything it uses.
    std::thread m_worker;
};

// Guards only the pointer in TheSdk; the Sdk's own state has its own mutex.
std::mutex g_sdkMutex;

Sdk& TheSdk() {
    static std::unique_ptr<Sdk> sdk;
    // The initialiser of a local static runs once, so the reset is registered a single time
    // however often TheSdk is called.
    static const bool registered = [] {
        engine::RegisterStaticReset([] {
            std::unique_ptr<Sdk> old;
            {
                const std::lock_guard lock(g_sdkMutex);
                // Emptying the pointer makes the next TheSdk() call build a new Sdk, which reads
                // the settings resource again when it needs it.
                old = std::move(sdk);
            }
            old.reset();  // writes what it holds; outside the lock so its callbacks may call in
        });
        return true;
    }();
    (void)registered;
    const std::lock_guard lock(g_sdkMutex);
    if (!sdk) sdk = std::make_unique<Sdk>();
    return *sdk;
}

}  // namespace

AdjustConfig::AdjustConfig(std::string appToken, AdjustEnvironment environment,
                           bool allowSuppressLogLevel)
    : m_appToken(std::move(appToken)),
      m_environment(environment),
      m_allowSuppressLogLevel(allowSuppressLogLevel) {}

void AdjustConfig::SetLogLevel(AdjustLogLevel level) {
    m_logLevel = level;
}

void AdjustEvent::SetRevenue(double amount, std::string currency) {
    if (!ValidRevenue(amount, currency, "event")) return;
    m_revenue = amount;
    m_currency = std::move(currency);
}

void AdjustEvent::AddPartnerParameter(std::string key, std::string value) {
    AddParameter(m_partnerParameters, std::move(key), std::move(value), "partner");
}

void AdjustEvent::AddCallbackParameter(std::string key, std::string value) {
    AddParameter(m_callbackParameters, std::move(key), std::move(value), "callback");
}

void AdjustAdRevenue::SetRevenue(double amount, std::string currency) {
    if (!ValidRevenue(amount, currency, "ad")) return;
    m_revenue = amount;
    m_currency = std::move(currency);
}

void Adjust::Configure(AttributionSettings settings) {
    TheSdk().Configure(std::move(settings));
}

AttributionSettings Adjust::Settings() {
    return TheSdk().Settings();
}

bool Adjust::Start(const AdjustConfig& config) {
    return TheSdk().Start(config);
}

bool Adjust::IsStarted() {
    return TheSdk().IsStarted();
}

void Adjust::TrackEvent(const AdjustEvent& event) {
    if (event.EventToken().empty()) {
        engine::Log::Warning("Attribution: event without a token dropped");
        return;
    }
    OrderedJson line;
    line["kind"] = "event";
    line["token"] = event.EventToken();
    // SetRevenue stores amount and currency together, so testing the amount covers both. Without
    // revenue both keys are left out, while the two parameter objects below are always written.
    if (event.Revenue()) {
        line["revenue"] = *event.Revenue();
        line["currency"] = event.Currency();
    }
    line["partner_parameters"] = ToJson(event.PartnerParameters());
    line["callback_parameters"] = ToJson(event.CallbackParameters());
    TheSdk().Record(std::move(line), "event");
}

void Adjust::TrackAdRevenue(const AdjustAdRevenue& adRevenue) {
    if (adRevenue.Source().empty()) {
        engine::Log::Warning("Attribution: ad revenue without a source dropped");
        return;
    }
    OrderedJson line;
    line["kind"] = "ad_revenue";
    line["source"] = adRevenue.Source();
    if (adRevenue.Revenue()) {
        line["revenue"] = *adRevenue.Revenue();
        line["currency"] = adRevenue.Currency();
    }
    line["network"] = adRevenue.Network();
    line["unit"] = adRevenue.Unit();
    line["placement"] = adRevenue.Placement();
    TheSdk().Record(std::move(line), "ad revenue");
}

// Replaces the previous observer, and an empty function removes it. Waits for a running observer
// call to finish, so the old one is not called after this returns.
void Adjust::SetRecordObserver(std::function<void(const std::string& line)> observer) {
    const std::lock_guard lock(ObserverMutex());
    Observer() = std::move(observer);
}

std::filesystem::path Adjust::RecordPath() {
    return TheSdk().RecordPath();
}

}  // namespace services
