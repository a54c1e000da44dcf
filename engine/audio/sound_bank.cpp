/*
 * Turns the manifest's JSON into a map from event path to sound file. Parse gives each usable
 * entry a path below one folder; LoadDefault feeds it the manifest from the resources, then
 * replaces the paths of the sounds that Locate finds. Find only reads the finished map.
 */
#include "engine/audio/sound_bank.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/app_paths.h"
#include "engine/io/json_text.h"
#include "engine/io/resources.h"

namespace engine {

SoundBank SoundBank::Parse(std::string_view manifestText, const std::filesystem::path& soundsDir) {
    SoundBank bank;
    nlohmann::json json;
    ParseJsonText(manifestText, json);
    if (!json.is_object()) {
        Log::Warning("SoundBank: manifest is not a JSON object; no effects will sound");
        return bank;
    }
    for (const auto& [path, value] : json.items()) {
        std::string name;
        bool loop = false;
        if (value.is_string()) {
            name = value.get<std::string>();
        } else if (value.is_object() && value.contains("file") && value["file"].is_string()) {
            name = value["file"].get<std::string>();
            const auto flag = value.find("loop");
            // The type test comes before get<bool>, which throws on another type; a missing or
            // non-boolean flag means no loop.
            loop = flag != value.end() && flag->is_boolean() && flag->get<bool>();
        } else {
            Log::Warning("SoundBank: entry \"" + path + "\" has no file name; skipped");
            continue;
        }
        // An empty result drops this entry alone; the loop goes on with the rest.
        auto file = AppPaths::ChildPath(soundsDir, name);
        if (!file) {
            Log::Warning("SoundBank: entry \"" + path + "\" names an unsafe file; skipped");
            continue;
        }
        bank.m_entries[path] = SoundBankEntry{name, std::move(*file), loop};
    }
    return bank;
}

SoundBank SoundBank::LoadDefault() {
    auto text = Resources::LoadText("SoundBank");
    if (!text) {
        Log::Warning("SoundBank: no SoundBank manifest in the resources; no effects will sound");
        return {};
    }
    SoundBank bank = Parse(*text, Resources::Root() / "Sounds");
    for (auto& [path, entry] : bank.m_entries) {
        // A sound that is not located keeps the path Parse built under Root().
        if (auto located = Resources::Locate("Sounds/" + entry.name)) entry.file = *located;
    }
    return bank;
}

// The pointer aims into this bank's map, so it must not outlive the bank.
const SoundBankEntry* SoundBank::Find(std::string_view path) const {
    auto it = m_entries.find(path);
    return it == m_entries.end() ? nullptr : &it->second;
}

}  // namespace engine
