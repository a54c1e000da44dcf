// The attribution SDK stand-in: what it records, when and where its attribution callback
// arrives, and how it treats bad input and bad settings.
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <fstream>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/process_statics.h"
#include "engine/io/app_paths.h"
#include "engine/io/json_text.h"
#include "engine/io/resources.h"
#include "services/attribution/attribution_sdk.h"
#include "tests/support/log_capture.h"
#include "tests/support/parsed_json.h"
#include "tests/support/temp_dir.h"

namespace services::testing {
namespace {

using Json = nlohmann::json;

// Gives each test its own data folder and a fresh process state. Adjust is used through static
// calls, so what one test configures or starts would otherwise carry over into the next. Results
// are read from the record file, not asked of the SDK.
class AttributionSdkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ResetProcessStatics();
        engine::AppPaths::SetDataDir(dataDir.path());
    }
    void TearDown() override {
        // The reset comes first because it writes out records still queued, as the restart test
        // shows, and those belong in this test's folder, which is still set at this point.
        engine::ResetProcessStatics();
        engine::AppPaths::SetDataDir({});
        engine::Resources::SetRoot({});
    }

    // Settings without attribution, so that no attribution record turns up among the lines a test
    // counts.
    static AttributionSettings Quiet() {
        AttributionSettings settings;
        settings.attributionAvailable = false;
        return settings;
    }

    // Reads the whole file again on each call, one JSON value per line. If the file does not exist
    // yet, the stream fails to open and the result is empty.
    std::vector<Json> Records() const {
        std::vector<Json> lines;
        std::ifstream in(dataDir / Adjust::RECORD_FILE);
        for (std::string line; std::getline(in, line);) lines.push_back(ParsedJson<Json>(line));
        return lines;
    }
    // The records once `count` have been written; a generous deadline only guards hangs.
    std::vector<Json> WaitForRecords(std::size_t count) const {
        // Polls because records are written after the tracking call returns. When the time runs
        // out it returns whatever is there, so callers assert the size before they index. It can
        // also return more than `count` lines.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        std::vector<Json> lines = Records();
        while (lines.size() < count && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            lines = Records();
        }
        return lines;
    }

    // The final `true` is what allows the Suppress level to take effect; the test that passes
    // `false` gets "assert" instead.
    static AdjustConfig Config(std::string token = "app-token") {
        AdjustConfig config(std::move(token), AdjustEnvironment::Production, true);
        config.SetLogLevel(AdjustLogLevel::Suppress);
        return config;
    }

    TempDir dataDir{"attribution"};
    LogCapture log;
};

// What the attribution callback saw, handed from the SDK's thread to the test.
struct Delivery {
    // Runs on the SDK's thread. Attribution and thread id are stored under one lock, so the test
    // sees both or neither. Notifying with the lock still held keeps Wait from returning, and the
    // test from destroying this object, before notify_all is done.
    void Deliver(const AdjustAttribution& attribution) {
        const std::lock_guard lock(mutex);
        received = attribution;
        thread = std::this_thread::get_id();
        done.notify_all();
    }
    bool Wait() {
        std::unique_lock lock(mutex);
        // The predicate is checked before sleeping, so a delivery that came before the call is not
        // missed, and again after each wake-up, so a spurious one does not count. Returns false
        // after five seconds without a delivery.
        return done.wait_for(lock, std::chrono::seconds(5), [&] { return received.has_value(); });
    }
    std::mutex mutex;
    std::condition_variable done;
    // Empty until the callback has run, which is what Wait tests. Read it without the lock only
    // after Wait has returned true.
    std::optional<AdjustAttribution> received;
    std::thread::id thread;
};

TEST_F(AttributionSdkTest, start_events_and_ad_revenue_are_recorded_in_order) {
    Adjust::Configure(Quiet());
    ASSERT_TRUE(Adjust::Start(Config()));

    AdjustEvent purchase("tok1");
    purchase.SetRevenue(1.5, "EUR");
    purchase.AddPartnerParameter("level_name", "3");
    purchase.AddPartnerParameter("source", "shop");
    purchase.AddPartnerParameter("level_name", "4");  // replaces, keeps its place
    purchase.AddCallbackParameter("user", "u1");
    Adjust::TrackEvent(purchase);
    AdjustAdRevenue paid("applovin_max_sdk");
    paid.SetRevenue(0.002, "USD");
    paid.SetAdRevenueNetwork("Unity");
    paid.SetAdRevenueUnit("unit-7");
    paid.SetAdRevenuePlacement("revive");
    Adjust::TrackAdRevenue(paid);
    Adjust::TrackEvent(AdjustEvent("tok2"));

    const std::vector<Json> lines = WaitForRecords(4);
    // Stops the test here if a record is absent, since the checks below index up to lines[3]. One
    // start and three tracked calls make four.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["kind"], "start");
    EXPECT_EQ(lines[0]["app_token"], "app-token");
    EXPECT_EQ(lines[0]["environment"], "production");
    EXPECT_EQ(lines[0]["log_level"], "suppress");
    EXPECT_EQ(lines[0]["launch_deferred_deeplink"], true);

    EXPECT_EQ(lines[1]["kind"], "event");
    EXPECT_EQ(lines[1]["token"], "tok1");
    EXPECT_DOUBLE_EQ(lines[1]["revenue"].get<double>(), 1.5);
    EXPECT_EQ(lines[1]["currency"], "EUR");
    // "level_name" was added twice, and only the later value, 4, is left.
    EXPECT_EQ(engine::DumpJsonText(lines[1]["partner_parameters"]),
              R"({"level_name":"4","source":"shop"})");
    EXPECT_EQ(lines[1]["callback_parameters"], Json({{"user", "u1"}}));

    EXPECT_EQ(lines[2]["kind"], "ad_revenue");
    EXPECT_EQ(lines[2]["source"], "applovin_max_sdk");
    EXPECT_DOUBLE_EQ(lines[2]["revenue"].get<double>(), 0.002);
    EXPECT_EQ(lines[2]["currency"], "USD");
    EXPECT_EQ(lines[2]["network"], "Unity");
    EXPECT_EQ(lines[2]["unit"], "unit-7");
    EXPECT_EQ(lines[2]["placement"], "revive");

    EXPECT_EQ(lines[3]["token"], "tok2");
    // An event without SetRevenue has no revenue key at all, rather than a zero.
    EXPECT_FALSE(lines[3].contains("revenue"));
    for (const Json& line : lines) EXPECT_TRUE(line["time"].is_number());
}

TEST_F(AttributionSdkTest, suppressed_log_level_needs_the_configuration_to_allow_it) {
    Adjust::Configure(Quiet());
    // With `false` here the configuration does not permit Suppress, so the request on the next
    // line is recorded as "assert".
    AdjustConfig config("app-token", AdjustEnvironment::Sandbox, false);
    config.SetLogLevel(AdjustLogLevel::Suppress);
    ASSERT_TRUE(Adjust::Start(config));
    const std::vector<Json> lines = WaitForRecords(1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["log_level"], "assert");
    EXPECT_EQ(lines[0]["environment"], "sandbox");
}

TEST_F(AttributionSdkTest, attribution_arrives_later_on_the_worker_thread_with_its_settings) {
    AttributionSettings settings;
    settings.attributionDelaySeconds = 0.01f;
    // In order: tracker token, tracker name, network, campaign, ad group and creative, as the
    // checks below read them back.
    settings.attribution = {"trk1", "Paid", "Meta", "summer", "group-a", "banner-3"};
    Adjust::Configure(settings);

    // The callback holds a reference to this object, so it has to outlive the delivery; waiting
    // for it below ensures that.
    Delivery delivery;
    AdjustConfig config = Config();
    config.SetAttributionChangedDelegate(
        [&delivery](const AdjustAttribution& attribution) { delivery.Deliver(attribution); });
    ASSERT_TRUE(Adjust::Start(config));
    {
        // The worker may be storing its result at this moment, so the check needs the lock. The
        // enclosing block releases it before Wait locks the same mutex, which a thread must not do
        // twice.
        const std::lock_guard lock(delivery.mutex);
        EXPECT_FALSE(delivery.received.has_value()) << "answered inside Start";
    }
    ASSERT_TRUE(delivery.Wait());
    EXPECT_NE(delivery.thread, std::this_thread::get_id());
    EXPECT_EQ(delivery.received->trackerToken, "trk1");
    EXPECT_EQ(delivery.received->trackerName, "Paid");
    EXPECT_EQ(delivery.received->network, "Meta");
    EXPECT_EQ(delivery.received->campaign, "summer");
    EXPECT_EQ(delivery.received->adgroup, "group-a");
    EXPECT_EQ(delivery.received->creative, "banner-3");

    // The delivered attribution is recorded as well, after the start record, which makes two
    // lines.
    const std::vector<Json> lines = WaitForRecords(2);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["kind"], "attribution");
    EXPECT_EQ(lines[1]["campaign"], "summer");
    EXPECT_EQ(lines[1]["network"], "Meta");
}

TEST_F(AttributionSdkTest, a_campaign_missing_from_the_settings_arrives_empty) {
    TempDir resources("attribution-res");
    // The folder has to exist first, because ofstream creates files but not directories. The
    // temporary stream closes at the end of its statement, so the file is complete before Start
    // needs it.
    std::filesystem::create_directories(resources / "Services");
    std::ofstream(resources / "Services" / "Attribution.json")
        << R"({"attributionDelaySeconds": 0.0, "attribution": {"network": "Organic"}})";
    // This test never calls Configure, so the settings come from Services/Attribution.json under
    // this root, which must be set before Start.
    engine::Resources::SetRoot(resources.path());

    Delivery delivery;
    AdjustConfig config = Config();
    config.SetAttributionChangedDelegate(
        [&delivery](const AdjustAttribution& attribution) { delivery.Deliver(attribution); });
    ASSERT_TRUE(Adjust::Start(config));
    ASSERT_TRUE(delivery.Wait());
    EXPECT_EQ(delivery.received->network, "Organic");
    EXPECT_EQ(delivery.received->campaign, "");
}

TEST_F(AttributionSdkTest, refused_calls_record_nothing_and_say_why) {
    Adjust::Configure(Quiet());
    // Dropped, not kept for later: the first record checked at the end is the start.
    Adjust::TrackEvent(AdjustEvent("early"));  // before start
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "before start"));
    // A refused Start leaves the SDK stopped, so the valid one further down can still succeed.
    EXPECT_FALSE(Adjust::Start(Config("")));
    EXPECT_FALSE(Adjust::IsStarted());

    AttributionSettings expecting = Quiet();
    // Once the settings name a token, Start accepts only that one, so "other" is turned down.
    expecting.appToken = "expected";
    Adjust::Configure(expecting);
    EXPECT_FALSE(Adjust::Start(Config("other")));
    ASSERT_TRUE(Adjust::Start(Config("expected")));
    EXPECT_FALSE(Adjust::Start(Config("expected")));  // once only

    Adjust::TrackEvent(AdjustEvent(""));
    Adjust::TrackAdRevenue(AdjustAdRevenue(""));
    AdjustEvent unnamed("tok");
    // Only the nameless parameter is refused. The event itself is still recorded, with an empty
    // set of partner parameters.
    unnamed.AddPartnerParameter("", "x");
    Adjust::TrackEvent(unnamed);

    // "tok" is tracked last and records keep their order, so an empty event or ad revenue recorded
    // by mistake would take its place at lines[1] and fail the token check.
    const std::vector<Json> lines = WaitForRecords(2);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["app_token"], "expected");
    EXPECT_EQ(lines[1]["token"], "tok");
    EXPECT_TRUE(lines[1]["partner_parameters"].empty());
}

TEST_F(AttributionSdkTest, unusable_revenue_is_left_out_of_the_record) {
    struct Case {
        double amount;
        const char* currency;
    };
    // Not a number, infinite, negative, and a usable amount without a currency. Each must lose the
    // amount and the currency together, while the record itself is still written.
    const Case cases[] = {{std::nan(""), "USD"},
                          {std::numeric_limits<double>::infinity(), "USD"},
                          {-0.5, "USD"},
                          {0.5, ""}};
    Adjust::Configure(Quiet());
    ASSERT_TRUE(Adjust::Start(Config()));
    for (const Case& c : cases) {
        AdjustEvent event("tok");
        event.SetRevenue(c.amount, c.currency);
        Adjust::TrackEvent(event);
        AdjustAdRevenue paid("src");
        paid.SetRevenue(c.amount, c.currency);
        Adjust::TrackAdRevenue(paid);
    }
    // The start record plus an event and an ad revenue for each of the four cases: 1 + 2 * 4 = 9.
    const std::vector<Json> lines = WaitForRecords(1 + 2 * std::size(cases));
    ASSERT_EQ(lines.size(), 1 + 2 * std::size(cases));
    // Starts at 1 to pass over the start record.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_FALSE(lines[i].contains("revenue")) << engine::DumpJsonText(lines[i]);
        EXPECT_FALSE(lines[i].contains("currency")) << engine::DumpJsonText(lines[i]);
    }
}

TEST_F(AttributionSdkTest, bad_settings_fall_back_with_a_warning) {
    struct Case {
        const char* json;
        const char* warning;
    };
    // A file that is not a JSON object, even a valid array, is called "unreadable" as a whole. A
    // delay out of range, below zero or far too long, is reported by its key.
    const Case cases[] = {
        {"{ not json", "unreadable"},
        {R"({"attributionDelaySeconds": -1})", "attributionDelaySeconds"},
        {R"({"attributionDelaySeconds": 1e9})", "attributionDelaySeconds"},
        {R"([1, 2])", "unreadable"},
    };
    for (const Case& c : cases) {
        // Settings are process-wide, so each case begins from a reset state and loads its own
        // file.
        engine::ResetProcessStatics();
        TempDir resources("attribution-res");
        std::filesystem::create_directories(resources / "Services");
        std::ofstream(resources / "Services" / "Attribution.json") << c.json;
        engine::Resources::SetRoot(resources.path());
        // Two cases share each warning text, so a line left from an earlier case could satisfy a
        // later check.
        log.lines.clear();
        const AttributionSettings settings = Adjust::Settings();
        // Compared with a default-constructed object, so the test keeps working if the default
        // delay changes.
        EXPECT_FLOAT_EQ(settings.attributionDelaySeconds,
                        AttributionSettings{}.attributionDelaySeconds)
            << c.json;
        EXPECT_TRUE(settings.attributionAvailable) << c.json;
        EXPECT_TRUE(log.Has(engine::LogLevel::Warning, c.warning)) << c.json;
    }
}

TEST_F(AttributionSdkTest, a_restart_writes_what_was_queued_and_drops_the_pending_callback) {
    AttributionSettings settings;
    // Far longer than the test runs, so the callback is still pending when the reset comes.
    settings.attributionDelaySeconds = 60.0f;
    Adjust::Configure(settings);
    bool called = false;
    AdjustConfig config = Config();
    config.SetAttributionChangedDelegate([&called](const AdjustAttribution&) { called = true; });
    ASSERT_TRUE(Adjust::Start(config));
    for (int i = 0; i < 50; ++i) Adjust::TrackEvent(AdjustEvent("tok" + std::to_string(i)));

    engine::ResetProcessStatics();
    // Reads the file once, without waiting: everything queued must be on disk by the time the
    // reset returns. The start and 50 events make 51 lines, so index 50 is the last event,
    // "tok49".
    const std::vector<Json> lines = Records();
    ASSERT_EQ(lines.size(), 51u);
    EXPECT_EQ(lines[50]["token"], "tok49");
    EXPECT_FALSE(called);
    EXPECT_FALSE(Adjust::IsStarted());
}

}  // namespace
}  // namespace services::testing
