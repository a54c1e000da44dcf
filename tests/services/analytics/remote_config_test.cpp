/*
 * Exercises the remote config service from fetch to typed read. Each test puts bodies on a
 * ConfigServer, points the service at one with UseUrl, runs the fetch to its final TaskStatus and
 * then reads values back through DefaultRemoteConfig. Together the tests fix the contract that a
 * successful fetch replaces the whole set of keys, while a faulted one leaves the earlier set
 * readable.
 */
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tests/services/analytics/analytics_test_support.h"

namespace services::testing {
namespace {

using Long = std::optional<std::int64_t>;
using Double = std::optional<double>;
using Bool = std::optional<bool>;
using Text = std::optional<std::string>;
constexpr auto NONE = std::nullopt;

// Nested `depth` arrays deep.
std::string Nested(std::size_t depth) {
    // Nested(2) gives "[[]]". The tests use it on both sides of the depth limit: 200 levels must
    // be accepted, 100000 must fault.
    return std::string(depth, '[') + std::string(depth, ']');
}

// One key with the expected result of each typed read. NONE in a column means that reader must
// return an empty optional, not a default such as 0 or false.
struct ReadCase {
    const char* name;
    // Also selects the expected source: a key the fetch delivered reports RemoteValue, an unknown
    // one StaticValue.
    bool hasValue;
    Text text;
    Bool truth;
    Long whole;
    Double number;
};

TEST_F(AnalyticsTest, fetched_object_is_activated_and_read_by_type) {
    ConfigServer server;
    server.Put("/config", R"({
        "text": "hello", "count": 42, "negative": -7, "ratio": 2.5, "wholeFloat": 3.0,
        "huge": 1e30, "maxLong": 9223372036854775807, "aboveLong": 18446744073709551615,
        "flag": true, "flagText": "FALSE", "oneText": "1", "numberText": "-12",
        "floatText": "2.5", "trailing": "12abc", "spaced": " 12", "bigText": "99999999999999999999",
        "infText": "inf", "list": [1, 2], "object": {"a": 1}, "nothing": null,
        "deep": )" + Nested(200) +
                              "}");
    UseUrl(server.Url("/config"));

    ASSERT_EQ(Fetch(), TaskStatus::Success);

    // The rows spell out the conversions. A whole number needs a value without a fraction that
    // fits in 64 signed bits, so 3.0 reads as 3 but 2.5, 1e30 and 18446744073709551615 do not.
    // Text converts only if all of it is a number, which rules out "12abc" and " 12". The text "1"
    // is also true, yet the number 42 is no boolean. Lists, objects and null are present but read
    // as nothing, even as text.
    const ReadCase cases[] = {
        {"text", true, "hello", NONE, NONE, NONE},
        {"count", true, "42", NONE, 42, 42.0},
        {"negative", true, "-7", NONE, -7, -7.0},
        {"ratio", true, "2.5", NONE, NONE, 2.5},
        {"wholeFloat", true, "3.0", NONE, 3, 3.0},
        {"huge", true, "1e+30", NONE, NONE, 1e30},
        {"maxLong", true, "9223372036854775807", NONE, std::numeric_limits<std::int64_t>::max(),
         9223372036854775807.0},
        {"aboveLong", true, "18446744073709551615", NONE, NONE, 18446744073709551615.0},
        {"flag", true, "true", true, NONE, NONE},
        {"flagText", true, "FALSE", false, NONE, NONE},
        {"oneText", true, "1", true, 1, 1.0},
        {"numberText", true, "-12", NONE, -12, -12.0},
        {"floatText", true, "2.5", NONE, NONE, 2.5},
        {"trailing", true, "12abc", NONE, NONE, NONE},
        {"spaced", true, " 12", NONE, NONE, NONE},
        {"bigText", true, "99999999999999999999", NONE, NONE, 1e20},
        {"infText", true, "inf", NONE, NONE, NONE},
        {"list", true, NONE, NONE, NONE, NONE},
        {"object", true, NONE, NONE, NONE, NONE},
        {"nothing", true, NONE, NONE, NONE, NONE},
        {"deep", true, NONE, NONE, NONE, NONE},
        {"absent", false, NONE, NONE, NONE, NONE},
    };
    const RemoteConfigService& config = Service().DefaultRemoteConfig();
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ConfigValue value = config.GetValue(c.name);
        EXPECT_EQ(value.HasValue(), c.hasValue);
        EXPECT_EQ(value.Source(), c.hasValue ? ValueSource::RemoteValue : ValueSource::StaticValue);
        EXPECT_EQ(value.StringValue(), c.text);
        EXPECT_EQ(value.BooleanValue(), c.truth);
        EXPECT_EQ(value.LongValue(), c.whole);
        EXPECT_EQ(value.DoubleValue(), c.number);
    }
    // "absent" is the one row the server never sent, so 22 rows stand for 21 keys. Another absent
    // row would need this count changed.
    EXPECT_EQ(config.Keys().size(), std::size(cases) - 1);

    // A value made by hand from text that is not JSON reads as nothing rather than throwing.
    const ConfigValue handMade(ValueSource::RemoteValue, "{not json");
    EXPECT_EQ(handMade.StringValue(), NONE);
    EXPECT_EQ(handMade.DoubleValue(), NONE);
}

TEST_F(AnalyticsTest, a_new_activation_replaces_the_previous_values) {
    ConfigServer server;
    server.Put("/first", R"({"a": 1, "b": 2})");
    server.Put("/second", R"({"b": 3})");
    UseUrl(server.Url("/first"));
    ASSERT_EQ(Fetch(), TaskStatus::Success);
    UseUrl(server.Url("/second"));
    ASSERT_EQ(Fetch(), TaskStatus::Success);

    const RemoteConfigService& config = Service().DefaultRemoteConfig();
    // The second body has no "a", so finding it here would mean the new values were merged into
    // the old ones.
    EXPECT_FALSE(config.GetValue("a").HasValue());
    EXPECT_EQ(config.GetValue("b").LongValue(), 3);
    EXPECT_EQ(config.Keys(), std::vector<std::string>{"b"});
}

TEST_F(AnalyticsTest, failed_fetches_fault_and_keep_the_previous_values) {
    ConfigServer server;
    server.Put("/good", R"({"level": 5})");
    server.Put("/array", "[1, 2]");
    server.Put("/string", R"("text")");
    server.Put("/broken", R"({"level": )");
    server.Put("/empty", "");
    // The body is valid and holds a different level, so only the status can make this fetch fail,
    // and a 9 would show that the body was used anyway.
    server.Put("/error", R"({"level": 9})", 500);
    // The byte 0xff cannot occur in UTF-8. A raw string would keep the escape as four characters,
    // hence the ordinary literal.
    server.Put("/badText", "{\"level\": \"\xff\"}");
    // Well-formed JSON with 307200 characters of padding, so its size is the only reason to refuse
    // it.
    server.Put("/tooLarge", R"({"pad": ")" + std::string(300 * 1024, 'x') + R"("})");
    // Its 200000 brackets keep it smaller than the body above, so depth is what is tested. The
    // level of 7 comes first and would show if values were applied while parsing.
    server.Put("/tooDeep", R"({"level": 7, "deep": )" + Nested(100000) + "}");
    // The largest double is about 1.8e308, so this number has no finite value.
    server.Put("/overflow", R"({"level": 1e400})");
    UseUrl(server.Url("/good"));
    ASSERT_EQ(Fetch(), TaskStatus::Success);

    const std::string failing[] = {
        server.Url("/array"),
        server.Url("/string"),
        server.Url("/broken"),
        server.Url("/empty"),
        server.Url("/error"),
        server.Url("/missing"),
        server.Url("/badText"),
        server.Url("/tooLarge"),
        server.Url("/tooDeep"),
        server.Url("/overflow"),
        "http://127.0.0.1:1/config",  // nothing listens there
        "file:///etc/passwd",         // never sent
        "",                           // no address configured
    };
    for (const std::string& url : failing) {
        SCOPED_TRACE(url);
        UseUrl(url);
        EXPECT_EQ(Fetch(), TaskStatus::Faulted);
        EXPECT_EQ(Service().DefaultRemoteConfig().GetValue("level").LongValue(), 5);
        // The key list would also reveal leftovers such as "pad" or "deep" that a check of "level"
        // alone would miss.
        EXPECT_EQ(Service().DefaultRemoteConfig().Keys(), std::vector<std::string>{"level"});
    }
}

TEST_F(AnalyticsTest, fetches_running_together_are_each_answered) {
    ConfigServer server;
    server.Put("/config", R"({"speed": 1.5})");
    UseUrl(server.Url("/config"));

    std::vector<TaskStatus> answers;
    RemoteConfigService& config = Service().DefaultRemoteConfig();
    // Both fetches are requested before the first poll, so the second does not wait for the first
    // to be answered.
    config.FetchAndActivate([&](TaskStatus s) { answers.push_back(s); });
    config.FetchAndActivate([&](TaskStatus s) { answers.push_back(s); });
    PollUntil([&] { return answers.size() == 2; });

    EXPECT_EQ(answers, (std::vector<TaskStatus>{TaskStatus::Success, TaskStatus::Success}));
    EXPECT_EQ(config.GetValue("speed").DoubleValue(), 1.5);
}

}  // namespace
}  // namespace services::testing
