/*
 * Exercises the analytics service through its settings, its polled answers and the lines it
 * appends to analytics.jsonl in the data folder. Answers to dependency checks and config fetches
 * arrive through callbacks run from Poll, so a test makes the call, polls, and only then looks at
 * the result. ResetProcessStatics plays the part of a process restart: settings, pending answers
 * and fetched values go, while the data folder stays.
 */
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tests/services/analytics/analytics_test_support.h"
#include "tests/support/log_capture.h"
#include "tests/support/parsed_json.h"

namespace services::testing {
namespace {

using Json = nlohmann::ordered_json;

// Parses the event file one line at a time; a file that does not exist gives an empty list,
// because the first getline fails.
std::vector<Json> EventLines(const std::filesystem::path& dataDir) {
    std::vector<Json> lines;
    std::ifstream in(dataDir / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) lines.push_back(ParsedJson(line));
    return lines;
}

// Returns the keys in the order they were written, which works only because Json is ordered_json.
// Plain nlohmann::json sorts its keys and would give "attempt" before "zone".
std::vector<std::string> MemberNames(const Json& object) {
    std::vector<std::string> names;
    for (const auto& item : object.items()) names.push_back(item.key());
    return names;
}

TEST_F(AnalyticsTest, settings_come_from_the_resource_or_fall_back_to_the_defaults) {
    // The packed resource as the build ships it.
    EXPECT_TRUE(Service().Settings().dependenciesAvailable);
    EXPECT_FLOAT_EQ(Service().Settings().dependencyCheckSeconds, 0.05f);
    EXPECT_EQ(Service().Settings().fetchTimeoutMs, 5000);

    struct Case {
        const char* name;
        std::optional<std::string> text;  // none: no resource at all
        bool dependenciesAvailable;
        int fetchTimeoutMs;
    };
    // Text that is no JSON object gives the defaults throughout: the unclosed brace yields 5000,
    // not 10. A bad member falls back alone, so the "x" timeout becomes 5000 while the false
    // beside it is kept. 1e30 does not fit an int and also gives 5000.
    const Case cases[] = {
        {"missing", std::nullopt, true, 5000},
        {"not JSON", "{\"fetchTimeoutMs\": 10", true, 5000},
        {"not an object", "[false]", true, 5000},
        {"wrong member type", R"({"dependenciesAvailable": false, "fetchTimeoutMs": "x"})", false,
         5000},
        {"huge number", R"({"fetchTimeoutMs": 1e30})", true, 5000},
        {"valid", R"({"dependenciesAvailable": false, "fetchTimeoutMs": 250})", false, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir root;
        if (c.text) {
            std::filesystem::create_directories(root.path() / "Services");
            std::ofstream(root.path() / "Services" / "Analytics.json") << *c.text;
        }
        // The order matters: the root is changed first, then the reset drops the loaded settings,
        // so the next use of the service reads this case's folder. The log capture is in place
        // before that use and so sees the warning about a missing resource.
        engine::Resources::SetRoot(root.path());
        engine::ResetProcessStatics();
        LogCapture log;
        EXPECT_EQ(Service().Settings().dependenciesAvailable, c.dependenciesAvailable);
        EXPECT_EQ(Service().Settings().fetchTimeoutMs, c.fetchTimeoutMs);
        if (!c.text) {
            EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Services/Analytics"));
        }
    }
}

TEST_F(AnalyticsTest, dependency_check_answers_in_a_later_poll_once_its_time_has_passed) {
    struct Case {
        bool available;
        DependencyStatus expected;
    };
    for (const Case c : {Case{true, DependencyStatus::Available},
                         Case{false, DependencyStatus::UnavailableOther}}) {
        AnalyticsSettings settings;
        settings.dependenciesAvailable = c.available;
        // With zero seconds the check is due at once, so the empty status after the call shows
        // that the answer waits for Poll, not for time.
        settings.dependencyCheckSeconds = 0.0f;
        Service().Configure(settings);
        std::optional<DependencyStatus> status;
        Service().CheckAndFixDependencies([&](DependencyStatus s) { status = s; });
        EXPECT_FALSE(status.has_value()) << "answered inside the call";
        Service().Poll();
        EXPECT_EQ(status, c.expected);
    }

    AnalyticsSettings slow;
    // Five polls take far less than an hour, so the check stays pending. The reset in TearDown
    // then drops it without running the callback, whose captured local is gone by that time.
    slow.dependencyCheckSeconds = 3600.0f;
    Service().Configure(slow);
    bool answered = false;
    Service().CheckAndFixDependencies([&](DependencyStatus) { answered = true; });
    for (int i = 0; i < 5; ++i) Service().Poll();
    EXPECT_FALSE(answered);
}

TEST_F(AnalyticsTest, events_and_user_properties_are_appended_in_order_while_enabled) {
    Service().LogEvent("level_start", {{"zone", "forest"}, {"attempt", "2"}});
    Service().SetAnalyticsCollectionEnabled(false);
    Service().LogEvent("hidden");
    Service().SetUserProperty("hidden_property", "x");
    Service().SetAnalyticsCollectionEnabled(true);
    Service().SetUserProperty("favourite_song", "Skyline");
    // The byte 0xff is not valid UTF-8, which nlohmann's dump rejects by default; the event must
    // still end up as a line that parses.
    Service().LogEvent("bad_text", {{"name", "caf\xff"}});
    Service().LogEvent("level_end");

    const std::vector<Json> lines = EventLines(dataDir.path());
    // Six calls but four lines: the two made while collection was disabled are dropped, not held
    // back until it is enabled again.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(MemberNames(lines[0]), (std::vector<std::string>{"event", "params", "time"}));
    EXPECT_EQ(lines[0]["event"], "level_start");
    EXPECT_EQ(MemberNames(lines[0]["params"]), (std::vector<std::string>{"zone", "attempt"}));
    EXPECT_EQ(lines[0]["params"]["attempt"], "2");
    EXPECT_TRUE(lines[0]["time"].is_number());
    EXPECT_EQ(lines[1]["user_property"], "favourite_song");
    EXPECT_EQ(lines[1]["value"], "Skyline");
    EXPECT_EQ(lines[2]["event"], "bad_text");
    EXPECT_EQ(lines[3]["event"], "level_end");
    EXPECT_TRUE(lines[3]["params"].is_object());
    EXPECT_TRUE(lines[3]["params"].empty());
}

TEST_F(AnalyticsTest, process_restart_drops_pending_answers_and_starts_fresh) {
    ConfigServer server;
    server.Put("/config", R"({"level": 5})");
    UseUrl(server.Url("/config"));
    ASSERT_EQ(Fetch(), TaskStatus::Success);
    RemoteConfigService& config = Service().DefaultRemoteConfig();
    Service().SetAnalyticsCollectionEnabled(false);

    // Shared by both callbacks, so either one running after the reset fails the test.
    bool staleAnswer = false;
    Service().CheckAndFixDependencies([&](DependencyStatus) { staleAnswer = true; });
    config.FetchAndActivate([&](TaskStatus) { staleAnswer = true; });
    engine::ResetProcessStatics();
    for (int i = 0; i < 20; ++i) Service().Poll();

    EXPECT_FALSE(staleAnswer);
    EXPECT_FALSE(config.GetValue("level").HasValue());
    EXPECT_EQ(Service().Settings().remoteConfigUrl, "");  // the resource's again
    Service().LogEvent("after_restart");
    // Collection was switched off before the restart, so this line also shows that it is on again.
    // Nothing was logged earlier, hence exactly one.
    EXPECT_EQ(EventLines(dataDir.path()).size(), 1u);

    // The reference taken before the restart still reaches the service.
    UseUrl(server.Url("/config"));
    ASSERT_EQ(Fetch(), TaskStatus::Success);
    EXPECT_EQ(config.GetValue("level").LongValue(), 5);
}

TEST_F(AnalyticsTest, restart_from_inside_an_answer_drops_the_answers_still_due) {
    ConfigServer server;
    server.Put("/config", R"({"level": 5})");
    UseUrl(server.Url("/config"));

    int answers = 0;
    bool fetchAnswered = false;
    Service().DefaultRemoteConfig().FetchAndActivate([&](TaskStatus) {
        fetchAnswered = true;
        engine::ResetProcessStatics();
    });
    PollUntil([&] { return fetchAnswered; });
    ASSERT_TRUE(fetchAnswered);
    // The fetch had succeeded with level 5, but the reset made inside its own answer discards the
    // activated values as well.
    EXPECT_FALSE(Service().DefaultRemoteConfig().GetValue("level").HasValue());

    // The reset brought back the resource's settings with their 0.05 s check; this sets the delay
    // to zero again, so that both checks below are due in the first Poll.
    UseUrl("");
    Service().CheckAndFixDependencies([&](DependencyStatus) {
        ++answers;
        engine::ResetProcessStatics();
    });
    Service().CheckAndFixDependencies([&](DependencyStatus) { ++answers; });
    for (int i = 0; i < 5; ++i) Service().Poll();
    // The first answer resets the service while the second is already due, and the second must
    // then not run: 1, not 2.
    EXPECT_EQ(answers, 1);
}

}  // namespace
}  // namespace services::testing
