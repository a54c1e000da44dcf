/*
 * Gives a test the log as level and text pairs: a sink added on construction appends to a list,
 * and destruction removes it and restores the console setting.
 */
#pragma once
// Collects the log lines written while it lives, with the console echo silenced.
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
    // The sink captures this and is removed by its id, so a copy would remove it twice.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::pair<engine::LogLevel, std::string>> lines;

  private:
    bool m_console;
    int m_sink = 0;
};
