// The steps about the game's content: the development file store and starting a song.
#include <cstdlib>
#include <string>
#include <system_error>

#include "apps/sim/scenario_runner.h"
#include "engine/core/log.h"
#include "game/content/game_manager.h"
#include "game/content/launch_addresses.h"

namespace gildrun::sim {
namespace {

std::filesystem::path DefaultFileStoreFolder() {
    const char* fromEnvironment = std::getenv("GILDRUN_FILESTORE_DIR");
    if (fromEnvironment && *fromEnvironment) return fromEnvironment;
    return GILDRUN_FILESTORE_DIR;
}

}  // namespace

ScenarioRunner::Result ScenarioRunner::Do(const FileStoreStep& step) {
    if (!step.start) {
        if (m_fileStore.Running()) {
            m_fileStore.Stop();
            engine::Log::Info("gildrun-sim: the file store has stopped");
        }
        return std::nullopt;
    }
    if (m_fileStore.Running()) return "the file store is already serving";
    std::filesystem::path root =
        step.root ? *step.root : m_fileStoreFolder.value_or(DefaultFileStoreFolder());
    if (root.is_relative() && step.root && m_scenario) root = m_scenario->folder / root;
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) {
        return "the file store folder " + root.string() + " does not exist";
    }
    m_fileStore.SetRequestLog(
        [](const std::string& line) { engine::Log::Info("gildrun-sim: file store " + line); });
    if (!m_fileStore.Start(root, m_fileStorePort)) {
        return "the file store cannot listen on 127.0.0.1:" + std::to_string(m_fileStorePort);
    }
    m_fileStorePort = m_fileStore.Port();
    const std::string address = "http://127.0.0.1:" + std::to_string(m_fileStorePort);
    // Read when the game boots: they take effect at the next restart.
    Harbix::LaunchAddresses::Storages() = {address};
    Harbix::LaunchAddresses::RemoteConfigUrl() = address + "/RemoteConfig.json";
    engine::Log::Info("gildrun-sim: the file store serves " + root.string() + " on " + address);
    return std::nullopt;
}

ScenarioRunner::Result ScenarioRunner::Do(const PlaySongStep& step) {
    Harbix::GameManager& game = Harbix::GameManager::Instance();
    if (!game.ListSong.GetSongData(step.songId)) {
        return "song " + std::to_string(step.songId) + " is not in the song catalogue";
    }
    game.PlaySongCustom(step.songId);
    Frame();
    return std::nullopt;
}

}  // namespace gildrun::sim
