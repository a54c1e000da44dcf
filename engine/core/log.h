#pragma once
// The engine's log: every line goes to the capture sinks (tests, scenario reports); the console
// echo can be switched off for release-style runs, but errors always reach the console.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view message);
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    // Console echo of info and warning lines; errors are echoed regardless.
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();

    // Returns an id for RemoveSink. Sinks are called on the writing thread, under the log's lock.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

const char* ToString(LogLevel level);

}  // namespace engine
