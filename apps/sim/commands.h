#pragma once
// The two things gildrun-sim does. Each returns the process exit code: 0 ok, 1 the run failed
// (a step failed or timed out), 2 the request itself was unusable (unreadable or invalid file,
// no data folder, report not writable).
#include <filesystem>
#include <optional>

#include "game/startup/launch_address_options.h"

namespace gildrun::sim {

struct Options {
    std::filesystem::path scenarioFile;
    std::optional<std::filesystem::path> dataDir;  // else a fresh temporary folder
    std::optional<std::filesystem::path> reportFile;
    // autoplay: the song of every run (else the packed songs in level order) and how many runs
    std::optional<int> songId;
    int runs = 1;
    // autoplay: the bot's skill (0..1) and, when given, the gameplay version of every run
    float skill = 1.0f;
    std::optional<int> gameplayVersion;
    // The servers the game uses in place of the build's (set before the game boots).
    Harbix::Gildrun::Launch::AddressOptions addresses;
    // scenario: the folder a {"filestore": "start"} step serves when the step names none
    std::optional<std::filesystem::path> fileStoreDir;
};

int RunScenario(const Options& options);
int RunAutoplay(const Options& options);

}  // namespace gildrun::sim
