/*
 * The constructor saves the console setting, turns the console off and registers a sink that
 * appends to a public vector; the destructor removes the sink and restores the saved setting.
 */
#pragma once
// Collects the log lines written while it lives, with the console echo silenced.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.h"

class LogCapture {
  public:
    LogCapture() : m_console(engine::Log::ConsoleEnabled()) {
        engine::Log::SetConsoleEnabled(false);
        m_sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
            lines.emplace_back(level, std::string(text));
        });
    }
    ~LogCapture() {
        engine::Log::RemoveSink(m_sink);
        engine::Log::SetConsoleEnabled(m_console);
    }
    // The sink captures this object's address and is removed by its id, so a copy would remove the
    // same sink a second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The level must match exactly, while the text may stand anywhere in the line.
    bool Has(engine::LogLevel level, std::string_view part) const {
        for (const auto& [l, line] : lines) {
            if (l == level && line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::size_t Count(engine::LogLevel level) const {
        std::size_t n = 0;
        for (const auto& entry : lines) n += entry.first == level;
        return n;
    }

    std::vector<std::pair<engine::LogLevel, std::string>> lines;

  private:
    bool m_console;
    int m_sink = 0;
};
