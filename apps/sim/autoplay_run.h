#pragma once
// Plays one run as a player would: load the song through the sound layer, open the main game
// scene, get past the greeting, touch the screen, and let the frames run until the road
// declares the run over. Nothing steers the runner yet.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/sim/session.h"
#include "engine/core/object.h"
#include "game/content/song_data_model.h"
#include "game/run/gameplay_enums.h"

namespace engine {
class GameObject;
}
namespace Harbix::Gildrun {
class BoxSpawner;
class JsonReader;
class MapLoaderController;
}  // namespace Harbix::Gildrun

namespace gildrun::sim {

struct RunRecord {
    struct StateChange {
        Harbix::Gildrun::GameState state;
        float roadClock;
    };

    int songId = -1;
    std::string songName;
    float songLength = 0.0f;
    int notesTotal = 0;
    int notesSpawned = 0;
    int notesDespawned = 0;
    int pauses = 0;
    float roadClockEnd = 0.0f;
    float songPositionEnd = 0.0f;
    std::vector<StateChange> states;
    std::int64_t frames = 0;
    double wallSeconds = 0.0;
    bool ok = false;
    std::string failure;

    nlohmann::ordered_json ToJson() const;
    // "run 2: song 1 \"...\" ...: ok" for the console.
    std::string Summary(int runNumber) const;
};

class AutoplayRun {
  public:
    // How long each step may take, in game seconds.
    static constexpr double kLoadTimeout = 10.0;
    static constexpr double kSceneTimeout = 5.0;
    static constexpr double kTouchTimeout = 1.0;
    static constexpr int kTouchAttempts = 3;
    // Past the song's length before a run that never ends is given up.
    static constexpr double kEndSlack = 30.0;
    // The road clock is a float summed once per frame; over a long song the sum may stray this
    // far from the exact multiple of the step.
    static constexpr float kClockTolerance = 1e-3f;

    explicit AutoplayRun(Session& session);
    ~AutoplayRun();
    AutoplayRun(const AutoplayRun&) = delete;
    AutoplayRun& operator=(const AutoplayRun&) = delete;

    RunRecord Play(const Harbix::SongDataModel& song);

  private:
    bool LoadSong(const Harbix::SongDataModel& song, RunRecord& record);
    bool OpenScene(RunRecord& record);
    bool StartRun(RunRecord& record);
    bool PlayToEnd(RunRecord& record);
    // Notes a change of the run state (called between frames).
    void ObserveState(RunRecord& record);
    void Fail(RunRecord& record, std::string why);
    float RoadClock() const;

    Session& m_session;
    std::function<engine::GameObject*(std::string_view, bool)> m_previousCreatePopUp;
    bool m_upgradeOpened = false;
    engine::Handle<Harbix::Gildrun::MapLoaderController> m_mapLoader;
    engine::Handle<Harbix::Gildrun::BoxSpawner> m_spawner;
    engine::Handle<Harbix::Gildrun::JsonReader> m_reader;
    Harbix::Gildrun::GameState m_lastState = Harbix::Gildrun::GameState::Initialize;
};

}  // namespace gildrun::sim
