// gildrun-sim: the game without a window, for scripted sessions and unattended runs.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "apps/sim/commands.h"
#include "engine/core/log.h"

namespace {

constexpr const char* kUsage = R"(usage:
  gildrun-sim scenario FILE [--data-dir DIR] [--report OUT.json] [--quiet]
      Plays the scripted session in FILE (format: docs/scenarios.md) and, with --report,
      writes what happened as JSON. Exit code 0 when every step passed, 1 when a step
      failed or timed out, 2 when the file or the options are unusable.
  gildrun-sim autoplay [--seconds N] [--data-dir DIR] [--report OUT.json] [--quiet]
      Boots the game and runs N seconds (default 60) of frames, then lists the scenes it
      saw. There is no playing bot yet: the game runs untouched.

  --data-dir DIR   the app data folder to use (default: a fresh temporary folder,
                   removed at the end)
  --quiet          keep info and warning lines off the console (they stay in the report)
)";

int UsageError(const std::string& message) {
    std::fprintf(stderr, "gildrun-sim: %s\n%s", message.c_str(), kUsage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using gildrun::sim::Options;
    if (argc < 2) return UsageError("no command given");
    const std::string_view command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (command != "scenario" && command != "autoplay") {
        return UsageError("unknown command \"" + std::string(command) + "\"");
    }
    Options options;
    bool haveFile = false;
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--quiet") {
            engine::Log::SetConsoleEnabled(false);
        } else if (arg == "--data-dir" || arg == "--report" || arg == "--seconds") {
            if (!hasValue) return UsageError(std::string(arg) + " needs a value");
            const std::string value = argv[++i];
            if (value.empty()) return UsageError(std::string(arg) + " needs a value");
            if (arg == "--data-dir") {
                options.dataDir = value;
            } else if (arg == "--report") {
                options.reportFile = value;
            } else {
                if (command != "autoplay") return UsageError("--seconds is an autoplay option");
                char* end = nullptr;
                const double seconds = std::strtod(value.c_str(), &end);
                if (*end != '\0' || !std::isfinite(seconds) || seconds < 0 || seconds > 1e6) {
                    return UsageError("--seconds needs a number of seconds from 0 to 1000000");
                }
                options.seconds = seconds;
            }
        } else if (command == "scenario" && !haveFile && !arg.starts_with("--")) {
            options.scenarioFile = std::string(arg);
            haveFile = true;
        } else {
            return UsageError("unexpected argument \"" + std::string(arg) + "\"");
        }
    }
    if (command == "scenario") {
        if (!haveFile) return UsageError("scenario needs a FILE");
        return gildrun::sim::RunScenario(options);
    }
    return gildrun::sim::RunAutoplay(options);
}
