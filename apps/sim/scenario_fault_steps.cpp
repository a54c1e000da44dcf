// Parsing of the steps that exercise faults: damaged saves, the focus going away, the ad SDK
// stand-ins' settings, and checks of labels and of the profile.
#include <algorithm>
#include <string>

#include "apps/sim/profile_section.h"
#include "apps/sim/scenario_parse.h"
#include "engine/io/json_text.h"
#include "game/rules/gildrun_config.h"
#include "services/ads/ads_settings.h"

namespace gildrun::sim::parse {
namespace {

constexpr std::string_view kPreferences = "prefs";
constexpr std::string_view kPreferenceFile = "prefs.sqlite";
constexpr std::size_t kMaxFileName = 100;

// A plain file name: it cannot name a folder, leave the data folder or hide.
void CheckFileName(const std::string& name) {
    // front() needs a non-empty name, which Text has ensured for the caller. The separate ".."
    // test also refuses "a..b", whose characters would each pass on their own.
    const bool plain = name.size() <= kMaxFileName && name.front() != '.' &&
                       name.find("..") == std::string::npos &&
                       std::all_of(name.begin(), name.end(), [](char c) {
                           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                  (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
                       });
    if (!plain) {
        throw Invalid(
            "\"damage_save\" must name a file of the data folder (letters, digits, '_', "
            "'-' and '.', no folders, no \"..\"), not " +
            Quote(name));
    }
}

// Names the kind that an expected value has, for error messages. Whole numbers are tested first
// because is_number() is true for them too.
std::string KindOf(const json& value) {
    if (value.is_boolean()) return "true or false";
    if (value.is_number_integer()) return "a whole number";
    if (value.is_number()) return "a number";
    if (value.is_string()) return "a string";
    return "an object";
}

// The kind of `shape` decides. A whole-number default refuses 1.5, while a fractional default
// accepts 2 as well as 2.5.
bool SameKind(const json& value, const json& shape) {
    if (shape.is_boolean()) return value.is_boolean();
    if (shape.is_number_integer()) return value.is_number_integer();
    if (shape.is_number()) return value.is_number();
    if (shape.is_string()) return value.is_string();
    return value.is_object();
}

// Every member of `value` is one of `shape`, of the same kind; a "units" map holds unit
// settings by unit identifier.
void CheckAgainst(const json& value, const json& shape, const json& unitShape,
                  const std::string& where) {
    // `where` is the dotted path down to `value`, empty at the top, so an error deep inside names
    // the full path, such as "mediation.formats". Members left out of `value` are fine, since
    // overrides may be partial.
    for (const auto& [key, member] : value.items()) {
        const std::string name = where.empty() ? key : where + "." + key;
        const auto found = shape.find(key);
        if (found == shape.end()) throw Invalid("unknown ad setting " + Quote(name));
        if (!SameKind(member, *found)) {
            throw Invalid("the ad setting " + Quote(name) + " must be " + KindOf(*found));
        }
        // The keys of a "units" map are free identifiers, so they are not looked up in the shape;
        // only the settings under each are checked. This must come before the general object
        // branch, which would refuse the identifiers as unknown settings.
        if (key == "units") {
            for (const auto& [unit, settings] : member.items()) {
                // SameKind has vouched only for the map itself, not for the entries in it.
                if (!settings.is_object()) {
                    throw Invalid("the ad setting " + Quote(name + "." + unit) +
                                  " must be an object");
                }
                CheckAgainst(settings, unitShape, unitShape, name + "." + unit);
            }
        } else if (found->is_object()) {
            CheckAgainst(member, *found, unitShape, name);
        }
    }
}

// Picks the check by the member's name. Each branch returns once its value has passed, so reaching
// the end means that the name is not a known profile member.
void CheckProfileValue(const std::string& key, const json& value) {
    const auto isWhole = [](const json& v) { return v.is_number_integer(); };
    const auto contains = [&key](const auto& names) {
        return std::find(names.begin(), names.end(), key) != names.end();
    };
    if (contains(ProfileSection::kNumbers)) {
        if (!isWhole(value)) throw Invalid("the profile's " + Quote(key) + " is a whole number");
        return;
    }
    if (contains(ProfileSection::kIdLists)) {
        // An empty array passes, which lets a scenario expect that a list holds nothing.
        if (!value.is_array() || !std::all_of(value.begin(), value.end(), isWhole)) {
            throw Invalid("the profile's " + Quote(key) + " is an array of song IDs");
        }
        return;
    }
    if (key == ProfileSection::kHighScores) {
        const bool scores =
            value.is_array() && std::all_of(value.begin(), value.end(), [&](auto& s) {
                // Exactly three members, with all three names present and whole, rules out extra
                // ones. A missing name yields null from value(), which is not a whole number. The
                // order of the names does not matter here.
                if (!s.is_object() || s.size() != 3) return false;
                return isWhole(s.value("ID", json())) && isWhole(s.value("Score", json())) &&
                       isWhole(s.value("Star", json()));
            });
        if (!scores) {
            throw Invalid("the profile's " + Quote(key) +
                          " is an array of {\"ID\": N, \"Score\": N, \"Star\": N}");
        }
        return;
    }
    if (key == ProfileSection::kUpgrades) {
        // Unlike the lists, an empty object is refused.
        if (!value.is_object() || value.empty()) {
            throw Invalid("the profile's \"upgrades\" is an object of upgrade levels by key");
        }
        const auto& keys = Harbix::Gildrun::GildrunConfig::BASE_UPGRADE;
        for (const auto& [upgrade, level] : value.items()) {
            if (std::find(keys.begin(), keys.end(), upgrade) == keys.end()) {
                throw Invalid("unknown upgrade " + Quote(upgrade) + " in the profile's upgrades");
            }
            if (!isWhole(level))
                throw Invalid("the upgrade " + Quote(upgrade) + " is a whole number");
        }
        return;
    }
    throw Invalid("the profile has no member " + Quote(key));
}

}  // namespace

void CheckAdsOverrides(const json& overrides, std::string_view what) {
    if (!overrides.is_object() || overrides.empty()) {
        throw Invalid(std::string(what) +
                      " must be an object of ad settings, as in the resource Services/Ads");
    }
    // Every member of the settings, from their defaults: the format is theirs, not repeated here.
    static const json shape = [] {
        json settings;
        engine::ParseJsonText(services::AdsSettingsToJsonText(services::AdsSettings{}), settings);
        return settings;
    }();
    // Settings under any "units" map are held against the defaults of the interstitial format,
    // whichever format the map belongs to.
    const json& unitShape = shape.at("mediation").at("formats").at("interstitial");
    CheckAgainst(overrides, shape, unitShape, "");
}

StepAction ParseDamageSave(const json& step) {
    OnlyKeys(step, {"damage_save", "how", "backup"}, "a damage_save step");
    const std::string name = Text(step["damage_save"], "\"damage_save\"");
    DamageSaveStep s;
    // A missing "how" becomes null, which Text refuses, so the step must always say how; the
    // default in DamageSaveStep does not stand in for it.
    const std::string how = Text(step.value("how", json()), "\"how\"");
    using How = DamageSaveStep::How;
    s.how = OneOf<How>(how, "\"how\"",
                       {{"truncate", How::Truncate},
                        {"garbage", How::Garbage},
                        {"remove", How::Remove},
                        {"flip", How::Flip}});
    // Leaving "backup" out means false, but a value that is not a boolean is still an error.
    const bool backup = step.contains("backup") && Boolean(step["backup"], "\"backup\"");
    // The real file name would pass CheckFileName and yield a step without the `preferences` flag,
    // so it is turned away first.
    if (name == kPreferenceFile) throw Invalid("the preference store is named \"prefs\"");
    if (name == kPreferences) {
        if (backup) throw Invalid("the preference store keeps no backup copy");
        s.file = std::string(kPreferenceFile);
        s.preferences = true;
        return s;
    }
    CheckFileName(name);
    // The suffix is added after the check, so the step names the copy by its original: "save.dat"
    // with "backup" becomes "save.dat.bak".
    s.file = backup ? name + ".bak" : name;
    return s;
}

StepAction ParseBackground(const json& step) {
    OnlyKeys(step, {"background", "frames"}, "a background step");
    BackgroundStep s;
    // Both ends are allowed: zero seconds away up to a full day.
    s.seconds = Number(step["background"], "\"background\"", 0, 86400);
    if (step.contains("frames")) s.frames = Boolean(step["frames"], "\"frames\"");
    return s;
}

StepAction ParseAdsStep(const json& step) {
    OnlyKeys(step, {"ads"}, "an ads step");
    // Checked while parsing, so a misspelt setting is reported before any step runs.
    CheckAdsOverrides(step["ads"], "\"ads\"");
    return AdsStep{step["ads"]};
}

StepAction ParseExpectText(const json& step) {
    OnlyKeys(step, {"expect_text", "equals", "contains"}, "an expect_text step");
    ExpectTextStep s;
    s.path = ObjectPath(step["expect_text"], "\"expect_text\"");
    if (!step.contains("equals") && !step.contains("contains")) {
        throw Invalid("\"expect_text\" needs \"equals\", \"contains\" or both");
    }
    if (step.contains("equals")) {
        // Text would refuse an empty string, but a label may rightly be expected to be empty.
        // "contains" does go through Text, since every label contains the empty string.
        if (!step["equals"].is_string()) throw Invalid("\"equals\" must be a string");
        s.equals = step["equals"].get<std::string>();
    }
    if (step.contains("contains")) s.contains = Text(step["contains"], "\"contains\"");
    return s;
}

StepAction ParseExpectProfile(const json& step) {
    OnlyKeys(step, {"expect_profile"}, "an expect_profile step");
    const json& fields = step["expect_profile"];
    if (!fields.is_object() || fields.empty()) {
        throw Invalid("\"expect_profile\" must be an object of profile members and their values");
    }
    // The step is const, so the values are put in order on a copy.
    json wanted = fields;
    for (auto& [key, value] : wanted.items()) {
        CheckProfileValue(key, value);
        // Compared as the section writes them, whatever order the file gives the members in.
        if (key == ProfileSection::kHighScores) {
            for (json& score : value) {
                // ordered_json keeps members in insertion order and compares them in that order.
                // {"Score": 5, "ID": 2, "Star": 3} is therefore rebuilt as ID 2, Score 5, Star 3.
                // CheckProfileValue has already made sure that the three members exist.
                score =
                    json{{"ID", score["ID"]}, {"Score", score["Score"]}, {"Star", score["Star"]}};
            }
        }
    }
    return ExpectProfileStep{std::move(wanted)};
}

}  // namespace gildrun::sim::parse
