/*
 * Turns scenario JSON into a Scenario, checking the whole of it before a step can be run.
 * ParseScenario reads the top-level members and passes each entry of "steps" to ParseStep, which
 * finds the step's kind and lets ParseAction build the matching action. The helpers in namespace
 * parse check single values and throw Invalid with a message naming the value. ParseScenario
 * catches that, so a caller gets either a complete scenario or an error text, and parsing stops at
 * the first problem.
 */
#include "apps/sim/scenario.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <string_view>

#include "apps/sim/object_path.h"
#include "apps/sim/scenario_parse.h"
#include "engine/io/json_text.h"

namespace gildrun::sim {

// Adds the quotes without escaping what is inside; the results here go into messages, not into
// JSON.
std::string Quote(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

namespace parse {
namespace {

// "%g" keeps the limits short in messages: 86400 stays "86400", while 1e10 becomes "1e+10". Six
// significant digits at most fit the buffer easily.
std::string Plain(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

}  // namespace

// Both limits are inclusive, and whole numbers pass as well as fractions. `what` is the name used
// in the message, with its quotes already in place.
double Number(const json& value, std::string_view what, double min, double max) {
    if (!value.is_number()) throw Invalid(std::string(what) + " must be a number");
    const double v = value.get<double>();
    // The finite test is needed for NaN, for which both comparisons are false.
    if (!std::isfinite(v) || v < min || v > max) {
        throw Invalid(std::string(what) + " must be a number from " + Plain(min) + " to " +
                      Plain(max));
    }
    return v;
}

std::string Text(const json& value, std::string_view what) {
    // The type is tested first because get_ref throws the library's own exception on a value that
    // is not a string.
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
        throw Invalid(std::string(what) + " must be a non-empty string");
    }
    return value.get<std::string>();
}

bool Boolean(const json& value, std::string_view what) {
    if (!value.is_boolean()) throw Invalid(std::string(what) + " must be true or false");
    return value.get<bool>();
}

// Throws on the first member that is neither in `allowed` nor "note", so a misspelt option is
// reported instead of ignored. Callers make sure first that the value is an object.
void OnlyKeys(const json& object, std::initializer_list<std::string_view> allowed,
              std::string_view where) {
    for (const auto& [key, value] : object.items()) {
        // "note" passes wherever this check is used, including nested objects such as the one in
        // "drag".
        bool known = key == "note";
        for (std::string_view a : allowed) known = known || key == a;
        if (!known) throw Invalid("unknown member " + Quote(key) + " in " + std::string(where));
    }
}

std::string ObjectPath(const json& value, std::string_view what) {
    std::string path = Text(value, what);
    // Checks the form of the path only. Whether such an object exists is not known while parsing.
    if (std::string problem; !CheckObjectPath(path, problem)) {
        throw Invalid(std::string(what) + " " + Quote(path) + ": " + problem);
    }
    return path;
}

}  // namespace parse

namespace {

using namespace parse;

// A kind added here also needs a branch in ParseAction. Without one it would fall through to the
// note case, where OnlyKeys refuses the kind's own member as unknown.
constexpr std::string_view kKinds[] = {
    "wait",         "wait_real",     "wait_until",       "touch",      "drag",        "tap",
    "key",          "set_clock",     "advance_clock",    "network",    "restart",     "expect_pref",
    "expect_scene", "expect_log",    "expect_log_order", "filestore",  "play_song",   "note",
    "bot",          "remote_config", "post_event",       "earn_coins", "damage_save", "background",
    "ads",          "expect_text",   "expect_profile",
};

// A step without "finger" uses finger 0. The range is tested on the wide type before the value is
// narrowed to int, and a fraction such as 1.0 is refused.
int Finger(const json& step) {
    if (!step.contains("finger")) return 0;
    const json& f = step["finger"];
    if (!f.is_number_integer() || f.get<long long>() < 0 || f.get<long long>() > 9) {
        throw Invalid("\"finger\" must be an integer from 0 to 9");
    }
    return f.get<int>();
}

// Takes exactly two numbers, each from 0 to 1. Both are checked under the same name, so the
// message does not tell which one was wrong.
glm::vec2 Point(const json& value, std::string_view what) {
    if (!value.is_array() || value.size() != 2) {
        throw Invalid(std::string(what) + " must be [x, y] with values from 0 to 1");
    }
    return {static_cast<float>(Number(value[0], what, 0, 1)),
            static_cast<float>(Number(value[1], what, 0, 1))};
}

StepAction ParseWaitUntil(const json& step) {
    OnlyKeys(step, {"wait_until", "timeout", "real"}, "a wait_until step");
    const json& c = step["wait_until"];
    // Exactly one member is required, so the order of the tests below cannot hide a second
    // condition. It also makes c.begin() valid in the last branch, and means a "note" cannot go
    // inside the condition.
    if (!c.is_object() || c.size() != 1) {
        throw Invalid(
            "wait_until needs one condition: {\"scene\": N}, {\"active\": path}, "
            "{\"inactive\": path} or {\"log\": text}");
    }
    WaitUntilStep w;
    if (c.contains("scene")) {
        // An integer selects the scene by index and a string by name. A number like 2.0 is not an
        // integer and fails in Text.
        if (c["scene"].is_number_integer()) {
            w.condition = WaitUntilStep::Condition::SceneIndex;
            w.sceneIndex = c["scene"].get<int>();
        } else {
            w.condition = WaitUntilStep::Condition::SceneName;
            w.text = Text(c["scene"], "\"scene\"");
        }
    } else if (c.contains("active")) {
        w.condition = WaitUntilStep::Condition::Active;
        w.text = ObjectPath(c["active"], "\"active\"");
    } else if (c.contains("inactive")) {
        w.condition = WaitUntilStep::Condition::Inactive;
        w.text = ObjectPath(c["inactive"], "\"inactive\"");
    } else if (c.contains("log")) {
        w.condition = WaitUntilStep::Condition::Log;
        w.text = Text(c["log"], "\"log\"");
    } else {
        throw Invalid("unknown wait_until condition " + Quote(c.begin().key()));
    }
    // Without these members the defaults of WaitUntilStep stay in force.
    if (step.contains("timeout")) w.timeout = Number(step["timeout"], "\"timeout\"", 0, 86400);
    if (step.contains("real")) w.real = Boolean(step["real"], "\"real\"");
    return w;
}

StepAction ParseTouch(const json& step) {
    OnlyKeys(step, {"touch", "x", "y", "finger"}, "a touch step");
    TouchStep t;
    const std::string action = Text(step["touch"], "\"touch\"");
    using Action = TouchStep::Action;
    t.action = OneOf<Action>(action, "\"touch\"",
                             {{"down", Action::Down}, {"move", Action::Move}, {"up", Action::Up}});
    const bool hasX = step.contains("x");
    const bool hasY = step.contains("y");
    // One coordinate without the other is refused for each action. Leaving out both is accepted
    // for "up" alone, and t.point then keeps its initial value.
    if (hasX != hasY || (!hasX && t.action != TouchStep::Action::Up)) {
        throw Invalid("a touch " + action + " needs both \"x\" and \"y\"");
    }
    if (hasX) {
        t.point = glm::vec2{static_cast<float>(Number(step["x"], "\"x\"", 0, 1)),
                            static_cast<float>(Number(step["y"], "\"y\"", 0, 1))};
    }
    t.finger = Finger(step);
    return t;
}

StepAction ParseDrag(const json& step) {
    OnlyKeys(step, {"drag", "finger"}, "a drag step");
    const json& d = step["drag"];
    if (!d.is_object()) throw Invalid("\"drag\" must be {\"from\": [x, y], \"to\": [x, y]}");
    // "duration" belongs inside the "drag" object while "finger" stands beside it, so the two
    // levels are checked against separate lists.
    OnlyKeys(d, {"from", "to", "duration"}, "\"drag\"");
    if (!d.contains("from") || !d.contains("to")) throw Invalid("a drag needs \"from\" and \"to\"");
    DragStep s;
    s.from = Point(d["from"], "\"from\"");
    s.to = Point(d["to"], "\"to\"");
    if (d.contains("duration")) s.duration = Number(d["duration"], "\"duration\"", 0, 60);
    s.finger = Finger(step);
    return s;
}

StepAction ParseNetwork(const json& step) {
    const std::string v = Text(step["network"], "\"network\"");
    using R = engine::NetworkReachability;
    // "on" and "wifi" give the same value, so a step written with either behaves alike.
    return NetworkStep{OneOf<R>(v, "\"network\"",
                                {{"on", R::ReachableViaLocalAreaNetwork},
                                 {"off", R::NotReachable},
                                 {"wifi", R::ReachableViaLocalAreaNetwork},
                                 {"carrier", R::ReachableViaCarrierDataNetwork}})};
}

StepAction ParseExpectPref(const json& step) {
    const json& e = step["expect_pref"];
    if (!e.is_object()) throw Invalid("\"expect_pref\" must be {\"key\": ..., \"equals\": ...}");
    OnlyKeys(e, {"key", "equals", "absent"}, "\"expect_pref\"");
    ExpectPrefStep s;
    // value() supplies a JSON null when "key" is missing, so Text reports it by name. Using [] for
    // an absent member of a const object would be undefined behaviour, which is why contains()
    // comes before the other lookups.
    s.key = Text(e.value("key", json()), "\"key\"");
    const bool absent = e.contains("absent") && e["absent"] == true;
    // Equal flags cover both mistakes: true and true means both were given, false and false means
    // neither. "absent": false counts as not given, so it still needs "equals".
    if (e.contains("equals") == absent) {
        throw Invalid("\"expect_pref\" needs exactly one of \"equals\" or \"absent\": true");
    }
    if (!absent) {
        const json& v = e["equals"];
        // Booleans, nulls, arrays and objects are refused. The value is kept as JSON, so a number
        // and a string remain distinct.
        if (!v.is_number() && !v.is_string()) {
            throw Invalid("\"equals\" must be a number or a string");
        }
        s.equals = v;
    }
    return s;
}

StepAction ParseExpectLogOrder(const json& step) {
    OnlyKeys(step, {"expect_log_order"}, "an expect_log_order step");
    const json& texts = step["expect_log_order"];
    if (!texts.is_array() || texts.empty()) {
        throw Invalid("\"expect_log_order\" must be a non-empty array of texts");
    }
    ExpectLogOrderStep s;
    for (const json& text : texts) s.texts.push_back(Text(text, "each expect_log_order text"));
    return s;
}

StepAction ParseFileStore(const json& step) {
    const std::string action = Text(step["filestore"], "\"filestore\"");
    if (action == "stop") {
        // The allowed members depend on the action, so the check comes after reading it: "root" is
        // accepted with "start" but unknown with "stop".
        OnlyKeys(step, {"filestore"}, "a filestore stop step");
        return FileStoreStep{false, std::nullopt};
    }
    if (action != "start") {
        throw Invalid("\"filestore\" must be \"start\" or \"stop\", not " + Quote(action));
    }
    OnlyKeys(step, {"filestore", "root"}, "a filestore start step");
    // A start changes at most the root; the rest of the step keeps its defaults.
    FileStoreStep s;
    if (step.contains("root")) s.root = std::filesystem::path(Text(step["root"], "\"root\""));
    return s;
}

// Expects `kind` to be a member of `step`, as ParseStep ensures, because the lookup below has no
// fallback. Most branches check the step's members themselves, since the permitted companions
// differ from kind to kind.
StepAction ParseAction(const json& step, std::string_view kind) {
    const json& v = step[std::string(kind)];
    if (kind == "wait" || kind == "wait_real") {
        OnlyKeys(step, {kind}, "a wait step");
        // Both waits share their limits; the flag records which name was used.
        return WaitStep{Number(v, Quote(kind), 0, 86400), kind == "wait_real"};
    }
    if (kind == "wait_until") return ParseWaitUntil(step);
    if (kind == "touch") return ParseTouch(step);
    if (kind == "drag") return ParseDrag(step);
    if (kind == "tap") {
        OnlyKeys(step, {"tap"}, "a tap step");
        return TapStep{ObjectPath(v, "\"tap\"")};
    }
    if (kind == "key") {
        OnlyKeys(step, {"key"}, "a key step");
        if (Text(v, "\"key\"") != "back") throw Invalid("the only key is \"back\"");
        return KeyStep{};
    }
    if (kind == "set_clock") {
        OnlyKeys(step, {"set_clock"}, "a set_clock step");
        // Parsing the date here makes a malformed one fail with its step number before the run.
        const auto parsed = engine::ParseDateTime(Text(v, "\"set_clock\""));
        if (!parsed) {
            throw Invalid(
                "\"set_clock\" must be a local date and time like "
                "\"2026-12-24T09:00:00\"");
        }
        return SetClockStep{*parsed};
    }
    if (kind == "advance_clock") {
        OnlyKeys(step, {"advance_clock"}, "an advance_clock step");
        // Negative values are accepted, so the clock can also be moved back.
        return AdvanceClockStep{Number(v, "\"advance_clock\"", -1e10, 1e10)};
    }
    if (kind == "network") {
        OnlyKeys(step, {"network"}, "a network step");
        return ParseNetwork(step);
    }
    if (kind == "restart") {
        OnlyKeys(step, {"restart"}, "a restart step");
        // Compares with the JSON boolean, so 1 and "true" are refused too.
        if (v != true) throw Invalid("\"restart\" must be true");
        return RestartStep{};
    }
    if (kind == "expect_pref") {
        OnlyKeys(step, {"expect_pref"}, "an expect_pref step");
        return ParseExpectPref(step);
    }
    if (kind == "expect_scene") {
        OnlyKeys(step, {"expect_scene"}, "an expect_scene step");
        // An integer fills the index and leaves the name empty; a string fills the name and sets
        // the index to -1.
        if (v.is_number_integer()) return ExpectSceneStep{v.get<int>(), {}};
        return ExpectSceneStep{-1, Text(v, "\"expect_scene\"")};
    }
    if (kind == "expect_log") {
        OnlyKeys(step, {"expect_log"}, "an expect_log step");
        return ExpectLogStep{Text(v, "\"expect_log\"")};
    }
    if (kind == "expect_log_order") return ParseExpectLogOrder(step);
    if (kind == "filestore") return ParseFileStore(step);
    if (kind == "play_song") {
        OnlyKeys(step, {"play_song"}, "a play_song step");
        // The library stores non-negative integers as unsigned, and is_number_integer() is true
        // for those too, so they are tested first and as uint64_t. Read as int64_t,
        // 9223372036854775808 would turn negative and get past the upper limit. With a 32-bit int,
        // 3000000000 is refused because it exceeds 2147483647, which also keeps the final
        // get<int>() from changing the ID.
        const bool fits = v.is_number_unsigned()
                              ? v.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                              : v.is_number_integer() &&
                                    v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                    v.get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) throw Invalid("\"play_song\" must be a song ID (a whole number)");
        return PlaySongStep{v.get<int>()};
    }
    if (kind == "bot") {
        OnlyKeys(step, {"bot"}, "a bot step");
        if (v.is_string() && v.get_ref<const std::string&>() == "off") return BotStep{};
        if (!v.is_object()) throw Invalid("\"bot\" must be \"off\" or {\"skill\": S}");
        OnlyKeys(v, {"skill"}, "\"bot\"");
        if (!v.contains("skill")) throw Invalid("\"bot\" needs a \"skill\"");
        return BotStep{static_cast<float>(Number(v["skill"], "\"skill\"", 0, 1))};
    }
    if (kind == "remote_config") {
        OnlyKeys(step, {"remote_config"}, "a remote_config step");
        // Only the outer shape is checked here; the field names and values are passed on as they
        // are.
        if (!v.is_object() || v.empty()) {
            throw Invalid("\"remote_config\" must be an object of field names and values");
        }
        return RemoteConfigStep{v};
    }
    if (kind == "post_event") {
        OnlyKeys(step, {"post_event"}, "a post_event step");
        return PostEventStep{Text(v, "\"post_event\"")};
    }
    if (kind == "earn_coins") {
        OnlyKeys(step, {"earn_coins"}, "an earn_coins step");
        // Number alone would let 1.5 through, and the cast would cut it to 1. The upper limit of
        // 1000000000 fits a 32-bit int, so the cast keeps the value.
        if (!v.is_number_integer()) throw Invalid("\"earn_coins\" must be a whole number");
        return EarnCoinsStep{static_cast<int>(Number(v, "\"earn_coins\"", 1, 1000000000))};
    }
    if (kind == "damage_save") return ParseDamageSave(step);
    if (kind == "background") return ParseBackground(step);
    if (kind == "ads") return ParseAdsStep(step);
    if (kind == "expect_text") return ParseExpectText(step);
    if (kind == "expect_profile") return ParseExpectProfile(step);
    // The empty list leaves "note" as the one member permitted. Its value is not looked at, so it
    // may be of any JSON type.
    OnlyKeys(step, {}, "a note step");
    return NoteStep{};
}

// Finds the single kind among the step's members, then records the number and a summary next to
// the parsed action. `number` counts from 1.
Step ParseStep(const json& step, int number) {
    if (!step.is_object()) throw Invalid("a step must be an object");
    std::string_view kind;
    for (std::string_view k : kKinds) {
        // "note" is passed over here because it may accompany another kind: {"wait": 1, "note":
        // "x"} is a wait. It becomes the kind only when no other was found.
        if (k == "note" || !step.contains(std::string(k))) continue;
        if (!kind.empty()) {
            throw Invalid("one step cannot be both " + Quote(kind) + " and " + Quote(k));
        }
        kind = k;
    }
    if (kind.empty() && step.contains("note")) kind = "note";
    if (kind.empty()) {
        std::string keys;
        for (const auto& [key, value] : step.items()) keys += (keys.empty() ? "" : ", ") + key;
        throw Invalid("unknown step kind (members: " + keys + ")");
    }
    Step s;
    s.number = number;
    s.summary = engine::DumpJsonText(step);
    // 157 bytes and three dots make 160, so a longer step is cut to exactly the limit.
    if (s.summary.size() > 160) s.summary = s.summary.substr(0, 157) + "...";
    s.action = ParseAction(step, kind);
    return s;
}

}  // namespace

// `error` is written only on failure. The name stays `fallbackName` unless the root has its own.
std::optional<Scenario> ParseScenario(const json& root, const std::string& fallbackName,
                                      std::string& error) {
    Scenario scenario;
    scenario.name = fallbackName;
    // Declared outside the try block so the handlers can read it. While it is 0, an error concerns
    // the top-level members and gets no step prefix.
    int number = 0;
    try {
        if (!root.is_object()) throw Invalid("the scenario must be a JSON object");
        OnlyKeys(root, {"name", "seed", "step", "ads", "steps"}, "the scenario");
        if (root.contains("name")) scenario.name = Text(root["name"], "\"name\"");
        if (root.contains("seed")) {
            // Refuses -1 and 1.5; values up to the full 64-bit unsigned range are kept exactly.
            if (!root["seed"].is_number_unsigned()) {
                throw Invalid("\"seed\" must be a non-negative integer");
            }
            scenario.seed = root["seed"].get<std::uint64_t>();
        }
        if (root.contains("step")) {
            // The lower limit rules out a zero or negative step.
            scenario.step = static_cast<float>(Number(root["step"], "\"step\"", 1e-4, 1.0));
        }
        if (root.contains("ads")) {
            CheckAdsOverrides(root["ads"], "\"ads\"");
            scenario.ads = root["ads"];
        }
        if (!root.contains("steps") || !root["steps"].is_array()) {
            throw Invalid("\"steps\" must be an array");
        }
        // The count goes up before ParseStep runs, so an exception from the third entry is
        // reported as "step 3: ...".
        for (const json& step : root["steps"]) scenario.steps.push_back(ParseStep(step, ++number));
    } catch (const Invalid& e) {
        error = number > 0 ? "step " + std::to_string(number) + ": " + e.what() : e.what();
        return std::nullopt;
    } catch (const nlohmann::ordered_json::exception& e) {
        // Covers exceptions the JSON library raises itself, such as a failed conversion, so they
        // reach the caller as error text too.
        error = (number > 0 ? "step " + std::to_string(number) + ": " : std::string{}) + e.what();
        return std::nullopt;
    }
    return scenario;
}

}  // namespace gildrun::sim
