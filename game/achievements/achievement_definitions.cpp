/*
 * Loads the two definition tables through one shared template, LoadList, which reads the text,
 * parses it and converts the named array into models. A problem with the table as a whole goes
 * through Unreadable and yields false with an empty list, while an unsuitable element is only
 * logged and left out.
 */
#include "game/achievements/achievement_definitions.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/json_text.h"
#include "engine/io/resources.h"
#include "game/achievements/achievements_json.h"

namespace Harbix::Achievement {
namespace {

using Json = engine::json_detail::Json;

constexpr std::string_view kTag = "[AchievementManager] ";

// Returns false in every case, so a caller can log and give up in one statement.
bool Unreadable(std::string_view path, const std::string& why) {
    engine::Log::Error(std::string(kTag) + "table \"" + std::string(path) + "\" " + why +
                       "; it defines nothing and saved progress is left as it is");
    return false;
}

// Element by element, so that one bad entry costs only itself.
template <class Model>
bool LoadList(std::string_view path, const char* member, std::vector<Model>& out) {
    // Cleared before the first check, so a failed reload leaves no entries from an earlier load.
    out.clear();
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) return Unreadable(path, "is missing");
    Json json;
    if (std::string error; !engine::ParseJsonText(*text, json, &error)) {
        return Unreadable(path, "is not JSON (" + error + ")");
    }
    // `list` is dereferenced only after the root is known to be an object and the member was
    // found. An empty array passes and counts as readable.
    auto list = json.is_object() ? json.find(member) : json.end();
    if (!json.is_object() || list == json.end() || !list->is_array()) {
        return Unreadable(path, std::string("has no ") + member + " array");
    }
    out.reserve(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& element = (*list)[i];
        if (!element.is_object()) {
            // Of three elements with a number in the middle, two are loaded and the warning names
            // index 1.
            engine::Log::Warning(std::string(kTag) + "table \"" + std::string(path) + "\" " +
                                 member + "[" + std::to_string(i) + "] is not an object; skipped");
            continue;
        }
        Model model;
        engine::FromJson(element, model);
        out.push_back(std::move(model));
    }
    return true;
}

}  // namespace

bool LoadAchievementDefinitions(std::string_view path, AchievementModelList& out) {
    return LoadList(path, "ListAchievements", out.ListAchievements);
}

bool LoadPropertyDefinitions(std::string_view path, PropertyModelList& out) {
    return LoadList(path, "ListProperty", out.ListProperty);
}

}  // namespace Harbix::Achievement
