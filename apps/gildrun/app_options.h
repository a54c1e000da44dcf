#pragma once
// The windowed game's command line.
#include <filesystem>
#include <optional>
#include <string>

#include "game/startup/launch_address_options.h"

namespace gildrun::app {

struct AppOptions {
    std::optional<std::filesystem::path> dataDir;  // else the player's app data folder
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    std::optional<std::filesystem::path> screenshot;
    double screenshotAfter = 3.0;  // seconds of game time
    bool autoplay = false;
    int framesReport = 0;  // 0: none
    Harbix::Gildrun::Launch::AddressOptions
        addresses;                        // file stores and remote configuration; else the build's
    std::optional<std::string> deeplink;  // the link the game is opened with (checked by the game)
    bool debug = false;                   // debug builds only: the debug mode and its tool
    std::string open;                     // "", or the screen to open from the home: home,
                                          // shop, songs or settings
    bool help = false;
};

extern const char* const kUsage;

// Null, with the reason in `error`, for options that cannot be used. `--debug` exists only when
// `debugBuild` is set.
std::optional<AppOptions> ParseAppOptions(int argc, const char* const* argv, std::string& error,
                                          bool debugBuild = false);

}  // namespace gildrun::app
