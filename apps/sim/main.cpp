// gildrun-sim: the game without a window, for scripted sessions and unattended runs.
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "apps/sim/commands.h"
#include "engine/core/log.h"
#include "game/device/deep_link_channel.h"

namespace {

// Printed as it stands, to stdout when help is asked for and to stderr after an option error. The
// option list here is separate from the parsing in main, so a changed option has to be edited in
// both places.
constexpr const char* kUsage = R"(usage:
  gildrun-sim scenario FILE [--data-dir DIR] [--report OUT.json] [--quiet]
                       [--store URL]... [--remote-config URL] [--filestore DIR]
      Plays the scripted session in FILE (format: docs/scenarios.md) and, with --report,
      writes what happened as JSON. Exit code 0 when every step passed, 1 when a step
      failed or timed out, 2 when the file or the options are unusable. --filestore names
      the folder a {"filestore": "start"} step serves when the step names none (default:
      $GILDRUN_FILESTORE_DIR, else the build's file store folder).
  gildrun-sim autoplay [--song ID] [--runs N] [--skill S] [--data-dir DIR] [--report OUT.json]
                       [--quiet] [--store URL]... [--remote-config URL]
      Plays N whole runs (default 1), each from the first touch to the end of the run, with
      a bot steering the runner by touch, and prints one line per run; with --report, writes
      each run's song, note counts, states, end times, score, hits, combo, wealth changes and
      saw hits as JSON. Run i plays song i of the packed catalogue in level order (wrapping),
      or song ID for every run with --song. --skill (0 to 1, default 1) sets how well the bot
      plays: 1 plays its best, 0 never steers. After a saw hit the bot takes the first revive
      of a run and declines the second, which ends the run. Exit code 0 when every run ended
      at its song's length + 2 s (or at a declined revive), 1 when one did not, 2 when the
      options or the catalogue are unusable.

  --data-dir DIR   the app data folder to use (default: a fresh temporary folder,
                   removed at the end)
  --quiet          keep info and warning lines off the console (they stay in the report)
  --store URL      a file store base address in place of the build's; repeat it for backups
                   (the first is the main one)
  --remote-config URL
                   the remote configuration's address (default with --store: the first
                   store's /RemoteConfig.json, else the build's)
  --deeplink URL   the link the game is opened with (gildrun://... or https://...)
)";

// Inclusive upper bound for --runs; the error message is built from it, so the two stay in step.
constexpr int kMaxRuns = 10000;

// The whole text has to be a number: "12" gives 12, while "12x", " 12", "+12" and an empty string
// give nullopt. A value too large for int is reported through ec and also gives nullopt. A minus
// sign is accepted, so callers check the range themselves.
std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Follows the same whole-text rule as ParseInt and takes forms such as "0.5" and "5e-1".
// std::from_chars also reads "nan" and "inf", so the caller's range check has to cope with them.
std::optional<float> ParseFloat(const std::string& text) {
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Returns the exit code for an unusable request, so main can report and leave in one statement.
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
    // Settled before the options are read, because several option branches below depend on which
    // command was given.
    if (command != "scenario" && command != "autoplay") {
        return UsageError("unknown command \"" + std::string(command) + "\"");
    }
    Options options;
    bool haveFile = false;
    std::optional<std::string> deeplink;
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Worked out before i moves on to the value. The following argument is then taken as the
        // value whatever it looks like, which lets "--song -5" reach the number parser.
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--quiet") {
            // Takes effect as soon as it is parsed, ahead of anything the game logs after the
            // loop.
            engine::Log::SetConsoleEnabled(false);
        } else if (arg == "--data-dir" || arg == "--report" || arg == "--song" || arg == "--runs" ||
                   arg == "--skill" || arg == "--gameplay-version" || arg == "--filestore" ||
                   arg == "--deeplink" || Harbix::Gildrun::Launch::IsAddressOption(arg)) {
            if (!hasValue) return UsageError(std::string(arg) + " needs a value");
            const std::string value = argv[++i];
            // An empty value, as from an unset shell variable in quotes, is treated like a missing
            // one.
            if (value.empty()) return UsageError(std::string(arg) + " needs a value");
            std::string error;
            // Address options are recognised and read by the launch code, which collects them in
            // options.addresses and supplies its own error text. Nothing is applied until the
            // whole command line has been accepted.
            if (Harbix::Gildrun::Launch::IsAddressOption(arg)) {
                if (!Harbix::Gildrun::Launch::ReadAddressOption(arg, value, options.addresses,
                                                                error)) {
                    return UsageError(error);
                }
            } else if (arg == "--filestore") {
                if (command != "scenario") return UsageError("--filestore is a scenario option");
                options.fileStoreDir = value;
            } else if (arg == "--deeplink") {
                deeplink = value;
            } else if (arg == "--data-dir") {
                options.dataDir = value;
            } else if (arg == "--report") {
                options.reportFile = value;
            } else {
                // What is left here is --song, --runs, --skill and --gameplay-version, so one test
                // turns them all away for the scenario command.
                if (command != "autoplay") {
                    return UsageError(std::string(arg) + " is an autoplay option");
                }
                if (arg == "--skill") {
                    const std::optional<float> skill = ParseFloat(value);
                    // Written as a negated range so that NaN is refused: both comparisons are
                    // false for it, and the negation makes the test true. Values of exactly 0 and
                    // 1 are accepted.
                    if (!skill || !(*skill >= 0.0f && *skill <= 1.0f)) {
                        return UsageError("--skill needs a number from 0 to 1");
                    }
                    options.skill = *skill;
                    // Skips the whole-number parsing below, which would not accept a value such as
                    // "0.5".
                    continue;
                }
                const std::optional<int> number = ParseInt(value);
                if (arg == "--gameplay-version") {
                    // Not in the usage text: a switch for tests (docs/scenarios.md).
                    if (!number) return UsageError("--gameplay-version needs a whole number");
                    options.gameplayVersion = number;
                } else if (arg == "--song") {
                    if (!number) return UsageError("--song needs a song ID");
                    // Just the number format is checked at this point. The ID goes on to
                    // AutoplaySongs::Load in RunAutoplay, and a failure there ends with exit code
                    // 2.
                    options.songId = number;
                } else {
                    // The empty case is tested first, so the number is read only when there is
                    // one. 1 and 10000 pass; 0 and 10001 do not.
                    if (!number || *number < 1 || *number > kMaxRuns) {
                        return UsageError("--runs needs a number from 1 to " +
                                          std::to_string(kMaxRuns));
                    }
                    options.runs = *number;
                }
            }
        } else if (command == "scenario" && !haveFile && !arg.starts_with("--")) {
            options.scenarioFile = std::string(arg);
            haveFile = true;
        } else {
            return UsageError("unexpected argument \"" + std::string(arg) + "\"");
        }
    }
    // Before the game's first line runs, as a launch with these options would.
    Harbix::Gildrun::Launch::ApplyLaunchAddresses(options.addresses);
    // Set before either command starts, since both of them go on to run the game from here.
    if (deeplink) Harbix::DeepLinkChannel::SetStartUrl(*deeplink);
    if (command == "scenario") {
        // Can be decided only after the loop, because FILE may stand before, between or after the
        // options.
        if (!haveFile) return UsageError("scenario needs a FILE");
        return gildrun::sim::RunScenario(options);
    }
    return gildrun::sim::RunAutoplay(options);
}
