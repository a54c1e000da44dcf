/*
 * Collects the results of a run through setters and turns them into one JSON document at the end.
 * Write calls ToJson, which copies the state into an ordered object, and saves the text. The log
 * and the sections each have their own mutex; the outcome, totals, scenes and preferences have
 * none, so their setters must not run at the same time as ToJson.
 */
#include "apps/sim/report.h"

#include <algorithm>
#include <fstream>

#include "engine/io/json_text.h"
#include "engine/io/player_prefs.h"
#include "engine/io/preference_store.h"

namespace gildrun::sim {

void Report::SetOutcome(bool ok, std::string failure) {
    m_ok = ok;
    // A success drops whatever text was passed, so m_failure holds text for failed runs alone.
    m_failure = ok ? std::string{} : std::move(failure);
}

void Report::SetTotals(std::int64_t frames, double gameSeconds) {
    m_frames = frames;
    m_gameSeconds = gameSeconds;
}

void Report::AddScene(std::int64_t frame, int buildIndex, std::string name) {
    m_scenes.push_back({frame, buildIndex, std::move(name)});
}

void Report::AddLog(std::int64_t frame, engine::LogLevel level, std::string_view message) {
    std::lock_guard lock(m_logMutex);
    // The earliest lines are the ones kept. A line dropped here is also invisible to LogContains
    // and LogContainsInOrder.
    if (m_log.size() >= kMaxLogLines) {
        ++m_logDropped;
        return;
    }
    m_log.push_back({frame, level, std::string(message)});
}

bool Report::LogContains(std::string_view text, std::string_view skipPrefix) const {
    std::lock_guard lock(m_logMutex);
    return std::any_of(m_log.begin(), m_log.end(), [&](const LogRecord& r) {
        if (!skipPrefix.empty() && r.message.starts_with(skipPrefix)) return false;
        return r.message.find(text) != std::string::npos;
    });
}

std::size_t Report::LogContainsInOrder(const std::vector<std::string>& texts,
                                       std::string_view skipPrefix) const {
    std::lock_guard lock(m_logMutex);
    std::size_t found = 0;
    for (const LogRecord& r : m_log) {
        if (found == texts.size()) break;
        if (!skipPrefix.empty() && r.message.starts_with(skipPrefix)) continue;
        // One line advances the count by one at most. With texts "A", "B" and lines "A B", "B",
        // the first line gives 1 and the second 2. The check at the top of the loop keeps
        // texts[found] in range once all are found.
        if (r.message.find(texts[found]) != std::string::npos) ++found;
    }
    return found;
}

void Report::SetPreferences(const std::vector<engine::PreferenceEntry>& entries) {
    // Pointers avoid copying the entries and are used within this call only. The sort matters
    // because ordered_json keeps insertion order: the report then lists keys alphabetically,
    // whatever order the store gave.
    std::vector<const engine::PreferenceEntry*> sorted;
    for (const auto& e : entries) sorted.push_back(&e);
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->key < b->key; });
    m_preferences = nlohmann::ordered_json::object();
    for (const auto* e : sorted) {
        switch (e->type) {
            case engine::PreferenceEntry::Type::Int:
                m_preferences[e->key] = e->intValue;
                break;
            case engine::PreferenceEntry::Type::Float:
                m_preferences[e->key] = e->floatValue;
                break;
            case engine::PreferenceEntry::Type::String:
                m_preferences[e->key] = e->stringValue;
                break;
        }
    }
}

void Report::SetSection(const std::string& name, nlohmann::ordered_json value) {
    std::lock_guard lock(m_sectionMutex);
    for (auto& [key, section] : m_sections) {
        if (key == name) {
            // Replacing in place keeps the position the section got when it was first named.
            section = std::move(value);
            return;
        }
    }
    m_sections.emplace_back(name, std::move(value));
}

void Report::AppendToSection(const std::string& name, nlohmann::ordered_json item) {
    std::lock_guard lock(m_sectionMutex);
    for (auto& [key, section] : m_sections) {
        if (key == name) {
            // A section set earlier to something other than an array loses that value here and
            // starts again as an empty array.
            if (!section.is_array()) section = nlohmann::ordered_json::array();
            section.push_back(std::move(item));
            return;
        }
    }
    m_sections.emplace_back(name, nlohmann::ordered_json::array({std::move(item)}));
}

nlohmann::ordered_json Report::ToJson() const {
    using nlohmann::ordered_json;
    ordered_json out = ordered_json::object();
    out["scenario"] = m_scenario;
    out["ok"] = m_ok;
    if (!m_ok) out["failure"] = m_failure;
    out["frames"] = m_frames;
    out["game_seconds"] = m_gameSeconds;
    ordered_json scenes = ordered_json::array();
    for (const auto& s : m_scenes) {
        scenes.push_back({{"frame", s.frame}, {"build_index", s.buildIndex}, {"name", s.name}});
    }
    out["scenes"] = std::move(scenes);
    ordered_json log = ordered_json::array();
    {
        // The enclosing braces release this lock before m_sectionMutex is taken below, so the two
        // are not held together and no lock order arises.
        std::lock_guard lock(m_logMutex);
        for (const auto& l : m_log) {
            log.push_back(
                {{"frame", l.frame}, {"level", engine::ToString(l.level)}, {"message", l.message}});
        }
        if (m_logDropped > 0) out["log_dropped"] = m_logDropped;
    }
    out["log"] = std::move(log);
    out["preferences"] = m_preferences;
    std::lock_guard lock(m_sectionMutex);
    // Sections come last, in the order they were first named. One that shares a name with a member
    // above replaces that member's value.
    for (const auto& [name, section] : m_sections) out[name] = section;
    return out;
}

bool Report::Write(const std::filesystem::path& path) const {
    // Invalid UTF-8 in a log line is replaced rather than failing the whole report.
    const std::string text = engine::DumpJsonText(ToJson(), 2);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text << '\n';
    // Closing flushes the buffer, so the test below sees a failed flush as well as a failed open
    // or write.
    file.close();
    if (!file) {
        engine::Log::Error("gildrun-sim: cannot write the report to " + path.string());
        return false;
    }
    return true;
}

}  // namespace gildrun::sim
