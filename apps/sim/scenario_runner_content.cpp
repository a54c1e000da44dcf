// The steps about the game's content: the development file store and starting a song.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "apps/sim/scenario_runner.h"
#include "engine/core/log.h"
#include "engine/io/json_record.h"
#include "engine/io/json_text.h"
#include "game/base/event_dispatcher.h"
#include "game/content/launch_addresses.h"
#include "game/content/remote_config.h"
#include "game/manager/game_manager.h"
#include "game/profile/profile_manager.h"

namespace gildrun::sim {
namespace {

// Floats are stored at float precision.
bool SameValue(const nlohmann::ordered_json& stored, const nlohmann::ordered_json& wanted) {
    // Numbers match within a margin of one millionth, scaled by the wanted value once that exceeds
    // 1: the margin is 0.000001 for 0.1 and 0.001 for 1000. This forgives the rounding of a float,
    // yet 2.5 asked of an integer field that reads back 2 is off by 0.5 and fails.
    if (stored.is_number() && wanted.is_number() && !stored.is_boolean()) {
        const double a = stored.get<double>();
        const double b = wanted.get<double>();
        return std::abs(a - b) <= 1e-6 * std::max(1.0, std::abs(b));
    }
    return stored == wanted;
}

// The quoted name is looked up in the environment at run time, while the bare one is a macro fixed
// at build time. A variable that is set but empty counts as not set.
std::filesystem::path DefaultFileStoreFolder() {
    const char* fromEnvironment = std::getenv("GILDRUN_FILESTORE_DIR");
    if (fromEnvironment && *fromEnvironment) return fromEnvironment;
    return GILDRUN_FILESTORE_DIR;
}

}  // namespace

// Stopping a store that is not running passes, but starting one that already runs is an error.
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
    // Only a folder named by the step is taken relative to the scenario's own folder, so "store"
    // becomes a subfolder beside the scenario. A relative folder from the setter or the defaults
    // stays relative to the working directory.
    if (root.is_relative() && step.root && m_scenario) root = m_scenario->folder / root;
    std::error_code ec;
    // With an error code the check does not throw on a path it cannot look at; it reads as false
    // and ends in the message below.
    if (!std::filesystem::is_directory(root, ec)) {
        return "the file store folder " + root.string() + " does not exist";
    }
    m_fileStore.SetRequestLog(
        [](const std::string& line) { engine::Log::Info("gildrun-sim: file store " + line); });
    if (!m_fileStore.Start(root, m_fileStorePort)) {
        return "the file store cannot listen on 127.0.0.1:" + std::to_string(m_fileStorePort);
    }
    // The first start passes port 0, so the real port must be read back before the address is
    // built. A later start then asks for this same port.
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
    // Checking the catalogue first turns an unknown id into a failed step instead of a request to
    // play it.
    if (!game.ListSong.GetSongData(step.songId)) {
        return "song " + std::to_string(step.songId) + " is not in the song catalogue";
    }
    game.PlaySongCustom(step.songId);
    Frame();
    return std::nullopt;
}

}  // namespace gildrun::sim

namespace gildrun::sim {

// The fields are changed by way of JSON: the live configuration is written out, the step's values
// are laid over it, and the result is read into a copy.
ScenarioRunner::Result ScenarioRunner::Do(const RemoteConfigStep& step) {
    using json = nlohmann::ordered_json;
    Harbix::Gildrun::RemoteConfigDataModel& config = Harbix::Gildrun::RemoteConfig::Current();
    json current;
    engine::ParseJsonText(engine::ToJsonText(config), current);
    for (const auto& [name, value] : step.fields.items()) {
        // Without this check, the assignment below would quietly add a misspelt name as a new key.
        if (!current.contains(name)) return "the remote configuration has no field " + Quote(name);
        current[name] = value;
    }
    Harbix::Gildrun::RemoteConfigDataModel changed = config;
    engine::FromJsonText(engine::DumpJsonText(current), changed);
    // A value the field cannot hold is left out by the reader: the step must not pass then.
    json after;
    engine::ParseJsonText(engine::ToJsonText(changed), after);
    for (const auto& [name, value] : step.fields.items()) {
        // If a numeric field holding 3 is asked to take "fast", the reader leaves the 3 in place,
        // and the comparison with the text fails the step.
        if (!SameValue(after[name], value)) {
            return "the remote configuration field " + Quote(name) + " cannot take " +
                   engine::DumpJsonText(value);
        }
    }
    // This is the only write to the live configuration, so either all the fields of a step change
    // or none do.
    config = changed;
    engine::Log::Info("gildrun-sim: remote configuration " + engine::DumpJsonText(step.fields));
    return std::nullopt;
}

ScenarioRunner::Result ScenarioRunner::Do(const EarnCoinsStep& step) {
    Harbix::ProfileManager& profile = Harbix::ProfileManager::Instance();
    const int before = profile.Coin();
    profile.CurrencyCoinEarn(step.amount, "scenario");
    Frame();  // the profile applies it on the main thread's next drain
    // The second reading must come after the frame, or the log would show the old sum twice. The
    // step itself does not compare the two.
    engine::Log::Info("gildrun-sim: coins " + std::to_string(before) + " -> " +
                      std::to_string(profile.Coin()));
    return std::nullopt;
}

ScenarioRunner::Result ScenarioRunner::Do(const PostEventStep& step) {
    // The id is posted without a check, so this step has no way to fail.
    EventDispatcher::Instance().PostEvent(step.id);
    Frame();
    return std::nullopt;
}

}  // namespace gildrun::sim
