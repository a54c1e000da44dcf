#pragma once
// What a headless run writes out: outcome, totals, the scenes in the order they opened, the log
// and the preference values at the end. Sections that other subsystems contribute ("popups",
// "analytics", "attribution", "profile") are added by name and keep the order they were set in.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {
struct PreferenceEntry;
}

namespace gildrun::sim {

class Report {
  public:
    // A long autoplay must not grow without bound; later lines are counted, not kept.
    static constexpr std::size_t kMaxLogLines = 20000;

    explicit Report(std::string scenario) : m_scenario(std::move(scenario)) {}

    void SetScenario(std::string name) { m_scenario = std::move(name); }
    void SetOutcome(bool ok, std::string failure = {});
    void SetTotals(std::int64_t frames, double gameSeconds);
    void AddScene(std::int64_t frame, int buildIndex, std::string name);
    // Any thread: the log's sinks run on whichever thread writes.
    void AddLog(std::int64_t frame, engine::LogLevel level, std::string_view message);
    // Lines starting with `skipPrefix` (when given) are not searched.
    bool LogContains(std::string_view text, std::string_view skipPrefix = {}) const;
    // How many of `texts` are found in order, each in a later line than the one before (all of
    // them: texts.size()). Lines starting with `skipPrefix` are not searched.
    std::size_t LogContainsInOrder(const std::vector<std::string>& texts,
                                   std::string_view skipPrefix = {}) const;
    void SetPreferences(const std::vector<engine::PreferenceEntry>& entries);
    void SetSection(const std::string& name, nlohmann::ordered_json value);
    // Appends to the array section `name` (made on first use). Any thread.
    void AppendToSection(const std::string& name, nlohmann::ordered_json item);

    nlohmann::ordered_json ToJson() const;
    // False (with an error line) when the file could not be written.
    bool Write(const std::filesystem::path& path) const;

  private:
    struct SceneRecord {
        std::int64_t frame;
        int buildIndex;
        std::string name;
    };
    struct LogRecord {
        std::int64_t frame;
        engine::LogLevel level;
        std::string message;
    };

    std::string m_scenario;
    bool m_ok = true;
    std::string m_failure;
    std::int64_t m_frames = 0;
    double m_gameSeconds = 0.0;
    std::vector<SceneRecord> m_scenes;
    mutable std::mutex m_logMutex;
    std::vector<LogRecord> m_log;
    std::size_t m_logDropped = 0;
    nlohmann::ordered_json m_preferences = nlohmann::ordered_json::object();
    mutable std::mutex m_sectionMutex;
    std::vector<std::pair<std::string, nlohmann::ordered_json>> m_sections;
};

}  // namespace gildrun::sim
