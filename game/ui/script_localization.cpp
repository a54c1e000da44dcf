/*
 * Looks up a term's text in per-language JSON tables that are loaded on first use and cached. Get
 * settles on a language code, Lookup searches that language's table through TableFor, and a miss
 * is tried again in the default language before an empty string is returned. The chosen language
 * and the cached tables share one process-wide state, which a static reset replaces as a whole.
 */
#include "game/ui/script_localization.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/process_statics.h"
#include "engine/io/json_text.h"
#include "engine/io/resources.h"
#include "engine/platform/device_info.h"

namespace Harbix {
namespace {

constexpr std::string_view kTag = "[Localization] ";

using Table = std::map<std::string, std::string, std::less<>>;

struct LocalizationState {
    std::string language;  // empty: the device's
    // Tables by language; an absent or unusable one is kept empty so it is read once.
    std::map<std::string, Table, std::less<>> tables;
};

LocalizationState& State() {
    static LocalizationState state;
    static const bool resetRegistered = [] {
        engine::RegisterStaticReset([] { state = LocalizationState{}; });
        return true;
    }();
    (void)resetRegistered;
    return state;
}

// Language codes name a resource, so only plain ISO 639 codes ("en", "fil") are used.
bool IsLanguageCode(std::string_view code) {
    return code.size() >= 2 && code.size() <= 3 &&
           std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Lowercases before checking, so "EN" becomes "en", while "en-US" fails on its length and gives
// the default language.
std::string Normalized(std::string_view code) {
    std::string lower(code);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    });
    return IsLanguageCode(lower) ? lower : std::string(ScriptLocalization::DEFAULT_LANGUAGE);
}

Table ReadTable(const std::string& language) {
    Table table;
    const std::string path = std::string(ScriptLocalization::FOLDER) + "/" + language;
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        // Only the default language's absence is logged: other languages still fall back to it,
        // but nothing stands behind it.
        if (language == ScriptLocalization::DEFAULT_LANGUAGE) {
            engine::Log::Warning(std::string(kTag) + "no table \"" + path + "\"; terms are empty");
        }
        return table;
    }
    nlohmann::json json;
    engine::ParseJsonText(*text, json);
    // The value starts as null, which is not an object, so text that yields nothing also ends here
    // with an empty table.
    if (!json.is_object()) {
        engine::Log::Warning(std::string(kTag) + "table \"" + path + "\" is not a JSON object");
        return table;
    }
    int skipped = 0;
    for (const auto& [term, value] : json.items()) {
        if (value.is_string()) {
            table.emplace(term, value.get<std::string>());
        } else {
            ++skipped;
        }
    }
    if (skipped > 0) {
        engine::Log::Warning(std::string(kTag) + "table \"" + path +
                             "\": " + std::to_string(skipped) + " entries are not texts; skipped");
    }
    return table;
}

// The reference survives later loads, since map insertion moves no existing entry, but not
// ClearTables or the static reset.
const Table& TableFor(const std::string& language) {
    auto& tables = State().tables;
    auto found = tables.find(language);
    if (found == tables.end()) found = tables.emplace(language, ReadTable(language)).first;
    return found->second;
}

// A term present with an empty text counts as found, so Get returns it without trying the default
// language.
std::optional<std::string> Lookup(const std::string& language, std::string_view term) {
    const Table& table = TableFor(language);
    const auto found = table.find(term);
    if (found == table.end()) return std::nullopt;
    return found->second;
}

}  // namespace

std::string ScriptLocalization::Get(std::string_view Term, bool /*FixForRTL*/,
                                    int /*maxLineLengthForRTL*/, bool /*ignoreRTLnumbers*/,
                                    bool /*applyParameters*/,
                                    const engine::GameObject* /*localParametersRoot*/,
                                    std::string_view overrideLanguage) {
    const std::string language =
        overrideLanguage.empty() ? CurrentLanguage() : Normalized(overrideLanguage);
    if (std::optional<std::string> text = Lookup(language, Term)) return std::move(*text);
    if (language != DEFAULT_LANGUAGE) {
        if (std::optional<std::string> text = Lookup(std::string(DEFAULT_LANGUAGE), Term)) {
            return std::move(*text);
        }
    }
    return {};
}

std::string ScriptLocalization::CurrentLanguage() {
    const std::string& set = State().language;
    // The stored code is checked at each read; an unusable one gives the default language, not the
    // device's.
    return Normalized(set.empty() ? engine::DeviceInfo::SystemLanguageCode() : set);
}

void ScriptLocalization::SetCurrentLanguage(std::string isoCode) {
    State().language = std::move(isoCode);
}

void ScriptLocalization::ClearTables() {
    // The chosen language stays; the next lookup reads its table from resources again.
    State().tables.clear();
}

}  // namespace Harbix
