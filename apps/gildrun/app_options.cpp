/*
 * Reads the command line in one pass from left to right into an AppOptions, then checks the one
 * rule that spans two options. Flags are taken first; any other name must be a known option before
 * the argument after it is consumed as its value. The first argument that cannot be used ends the
 * pass with a reason in `error` and no options. Nothing is applied here: the caller acts on the
 * result.
 */
#include "apps/gildrun/app_options.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace gildrun::app {

const char* const kUsage = R"(usage: gildrun [options]
  --data-dir DIR          the app data folder (default: $XDG_DATA_HOME/gildrun, else
                          ~/.local/share/gildrun)
  --size WxH              window size in screen points (default 540x960)
  --fullscreen            fill the screen
  --autoplay              the autoplay bot plays run after run
  --screenshot FILE       after --after SECONDS (default 3) of play, writes the frame to FILE
    --after SECONDS       (PNG) and quits
  --frames-report N       after N frames prints the 50th, 90th and 99th percentile frame times
                          and quits
  --store URL             a file store base address in place of the build's; repeat it for
                          backups (the first is the main one)
  --remote-config URL     the remote configuration's address (default with --store: the
                          first store's /RemoteConfig.json, else the build's)
  --deeplink URL          opens the game with a link (gildrun://... or https://...); while a
                          game runs on the same data folder, hands the link to it and quits
  --open SCREEN           once the home shows, opens SCREEN from it as a tap would: home
                          (stays there), shop, songs or settings (for screenshots)
  --debug                 debug builds only: the debug mode with its debug tool
  --help                  this text
With no display the game runs headless instead: gildrun-sim autoplay.
)";

namespace {

// Largest width or height taken, inclusive.
constexpr int kMaxSide = 16384;
constexpr int kMaxFrames = 10'000'000;

// The whole text has to be the number: "12" passes, while "12px", " 12" and "+12" fail, as does a
// value too large for T. `out` may already be written when trailing text makes this false, so
// callers must not use it then.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Splits at the first x of either case: "540x960" gives 540 and 960. In "540x960x2" the second
// part is "960x2", which ParseNumber turns down, as it does an empty half.
bool ParseSize(std::string_view text, int& width, int& height) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) &&
           width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
}

}  // namespace

std::optional<AppOptions> ParseAppOptions(int argc, const char* const* argv, std::string& error,
                                          bool debugBuild) {
    AppOptions options;
    bool afterGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // The pass goes on after this flag, so a bad argument later on the line still ends in an
        // error and not in the help text.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        if (arg == "--fullscreen") {
            options.fullscreen = true;
            continue;
        }
        if (arg == "--autoplay") {
            options.autoplay = true;
            continue;
        }
        // Without `debugBuild` the flag falls through to the check below and is reported as an
        // unknown option.
        if (arg == "--debug" && debugBuild) {
            options.debug = true;
            continue;
        }
        // Every name let through here needs its own branch below, because the last `else` takes
        // whatever is left as --frames-report.
        if (arg != "--data-dir" && arg != "--size" && arg != "--screenshot" && arg != "--after" &&
            arg != "--frames-report" && arg != "--deeplink" && arg != "--open" &&
            !Harbix::Gildrun::Launch::IsAddressOption(arg)) {
            error = "unknown option \"" + std::string(arg) + "\"";
            return std::nullopt;
        }
        if (i + 1 >= argc || std::string_view(argv[i + 1]).empty()) {
            error = std::string(arg) + " needs a value";
            return std::nullopt;
        }
        // Steps `i` onto the value, so the loop's own increment lands on the next option.
        const std::string_view value = argv[++i];
        if (Harbix::Gildrun::Launch::IsAddressOption(arg)) {
            if (!Harbix::Gildrun::Launch::ReadAddressOption(arg, value, options.addresses, error)) {
                return std::nullopt;
            }
        } else if (arg == "--data-dir") {
            options.dataDir = std::filesystem::path(value);
        } else if (arg == "--deeplink") {
            options.deeplink = std::string(value);
        } else if (arg == "--open") {
            if (value != "home" && value != "shop" && value != "songs" && value != "settings") {
                error = "--open needs home, shop, songs or settings";
                return std::nullopt;
            }
            options.open = std::string(value);
        } else if (arg == "--screenshot") {
            options.screenshot = std::filesystem::path(value);
        } else if (arg == "--size") {
            if (!ParseSize(value, options.width, options.height)) {
                error = "--size needs WIDTHxHEIGHT, e.g. 540x960";
                return std::nullopt;
            }
        } else if (arg == "--after") {
            // from_chars reads "inf" and "nan" as doubles, hence the finite check: a NaN is not
            // below 0.0, and game time would never reach it, so the screenshot would never be
            // taken. Zero is allowed.
            if (!ParseNumber(value, options.screenshotAfter) ||
                !std::isfinite(options.screenshotAfter) || options.screenshotAfter < 0.0) {
                error = "--after needs a number of seconds";
                return std::nullopt;
            }
            afterGiven = true;
        } else {
            // Zero is refused because it stands for no report. The upper limit bounds memory, as
            // room for all frame times is reserved up front: 10,000,000 doubles are 80 MB for each
            // list.
            if (!ParseNumber(value, options.framesReport) || options.framesReport < 1 ||
                options.framesReport > kMaxFrames) {
                error = "--frames-report needs a number of frames from 1 to " +
                        std::to_string(kMaxFrames);
                return std::nullopt;
            }
        }
    }
    // Checked after the loop so the two options may come in either order. The flag is needed
    // because "--after 3" leaves the same value as the default.
    if (afterGiven && !options.screenshot) {
        error = "--after goes with --screenshot";
        return std::nullopt;
    }
    return options;
}

}  // namespace gildrun::app
