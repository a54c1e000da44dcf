#pragma once
// Stand-in for the attribution SDK: start-up from a configuration, events (token, revenue,
// partner and callback parameters), ad revenue records, and the attribution callback. Every call
// that reaches it is recorded as one JSON object per line in "attribution.jsonl" in the data
// folder; the appends happen on the SDK's worker thread, as does the attribution callback, which
// arrives a while after start-up (never inside Start). Its behaviour comes from the JSON settings
// resource "Services/Attribution", so tests can make the attribution arrive, or not, with the
// values they choose.
//
//   services::AdjustConfig config("abc123", services::AdjustEnvironment::Production, true);
//   config.SetAttributionChangedDelegate([](const services::AdjustAttribution& a) { ... });
//   services::Adjust::Start(config);
//   services::AdjustEvent event("tok1");
//   event.AddPartnerParameter("level_name", "3");
//   services::Adjust::TrackEvent(event);
//
// Every Adjust call may be made from any thread. Calls before a successful Start are dropped
// with a warning, as the real SDK drops them.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace services {

enum class AdjustEnvironment { Sandbox, Production };
enum class AdjustLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

// What the SDK knows about where the install came from; empty texts are absent values.
struct AdjustAttribution {
    std::string trackerToken;
    std::string trackerName;
    std::string network;
    std::string campaign;
    std::string adgroup;
    std::string creative;
};

struct AttributionSettings {
    // The token Start accepts; empty: any non-empty token.
    std::string appToken;
    // Real time from Start until the attribution callback.
    float attributionDelaySeconds = 0.2f;
    // False: no attribution ever arrives.
    bool attributionAvailable = true;
    AdjustAttribution attribution{"", "Organic", "Organic", "", "", ""};
};

class AdjustConfig {
  public:
    using AttributionChanged = std::function<void(const AdjustAttribution&)>;

    AdjustConfig(std::string appToken, AdjustEnvironment environment,
                 bool allowSuppressLogLevel = false);

    // Suppress is only honoured when the configuration allows it; otherwise it reads as Assert.
    void SetLogLevel(AdjustLogLevel level);
    void SetLaunchDeferredDeeplink(bool launch) { m_launchDeferredDeeplink = launch; }
    // Called on the SDK's worker thread.
    void SetAttributionChangedDelegate(AttributionChanged onChanged) {
        m_onAttributionChanged = std::move(onChanged);
    }

    const std::string& AppToken() const { return m_appToken; }
    AdjustEnvironment Environment() const { return m_environment; }
    bool AllowSuppressLogLevel() const { return m_allowSuppressLogLevel; }
    AdjustLogLevel LogLevel() const { return m_logLevel; }
    bool LaunchDeferredDeeplink() const { return m_launchDeferredDeeplink; }
    const AttributionChanged& OnAttributionChanged() const { return m_onAttributionChanged; }

  private:
    std::string m_appToken;
    AdjustEnvironment m_environment;
    bool m_allowSuppressLogLevel;
    AdjustLogLevel m_logLevel = AdjustLogLevel::Info;
    bool m_launchDeferredDeeplink = true;
    AttributionChanged m_onAttributionChanged;
};

using AdjustParameters = std::vector<std::pair<std::string, std::string>>;

class AdjustEvent {
  public:
    explicit AdjustEvent(std::string eventToken) : m_eventToken(std::move(eventToken)) {}

    // A negative or non-finite amount, or an empty currency, is refused with a warning.
    void SetRevenue(double amount, std::string currency);
    // In the order added; an empty key is refused, a repeated key replaces the earlier value.
    void AddPartnerParameter(std::string key, std::string value);
    void AddCallbackParameter(std::string key, std::string value);

    const std::string& EventToken() const { return m_eventToken; }
    const std::optional<double>& Revenue() const { return m_revenue; }
    const std::string& Currency() const { return m_currency; }
    const AdjustParameters& PartnerParameters() const { return m_partnerParameters; }
    const AdjustParameters& CallbackParameters() const { return m_callbackParameters; }

  private:
    std::string m_eventToken;
    std::optional<double> m_revenue;
    std::string m_currency;
    AdjustParameters m_partnerParameters;
    AdjustParameters m_callbackParameters;
};

class AdjustAdRevenue {
  public:
    explicit AdjustAdRevenue(std::string source) : m_source(std::move(source)) {}

    // A negative or non-finite amount, or an empty currency, is refused with a warning.
    void SetRevenue(double amount, std::string currency);
    void SetAdRevenueNetwork(std::string network) { m_network = std::move(network); }
    void SetAdRevenueUnit(std::string unit) { m_unit = std::move(unit); }
    void SetAdRevenuePlacement(std::string placement) { m_placement = std::move(placement); }

    const std::string& Source() const { return m_source; }
    const std::optional<double>& Revenue() const { return m_revenue; }
    const std::string& Currency() const { return m_currency; }
    const std::string& Network() const { return m_network; }
    const std::string& Unit() const { return m_unit; }
    const std::string& Placement() const { return m_placement; }

  private:
    std::string m_source;
    std::optional<double> m_revenue;
    std::string m_currency;
    std::string m_network;
    std::string m_unit;
    std::string m_placement;
};

class Adjust {
  public:
    static constexpr std::string_view RECORD_FILE = "attribution.jsonl";

    // Settings replace those of the resource (read on first use); used by the next Start.
    static void Configure(AttributionSettings settings);
    static AttributionSettings Settings();

    // False, with a warning, for an empty token, a token the settings do not accept, or a second
    // start. The attribution callback, if any, follows later on the worker thread.
    static bool Start(const AdjustConfig& config);
    static bool IsStarted();
    static void TrackEvent(const AdjustEvent& event);
    static void TrackAdRevenue(const AdjustAdRevenue& adRevenue);

    // The record file of the running SDK; empty before Start.
    static std::filesystem::path RecordPath();

    // Called with every line the running SDK records (as written to the file), on the thread
    // that tracked it, in the order recorded; for tools that report a session. Kept across
    // process restarts; an empty function removes it.
    static void SetRecordObserver(std::function<void(const std::string& line)> observer);
};

}  // namespace services
