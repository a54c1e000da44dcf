#pragma once
// Plays one run as a player would: load the song through the sound layer, open the main game
// scene, get past the greeting, touch the screen, and steer with the bot until the road
// declares the run over, answering the revive popup after a saw hit.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/sim/session.h"
#include "autoplay/autoplay_bot.h"
#include "autoplay/autoplay_run_watch.h"
#include "engine/core/object.h"
#include "game/rules/gameplay_enums.h"
#include "game/rules/song_data_model.h"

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

    float skill = 1.0f;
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
    // What the bot made of the run.
    int score = 0;
    int goodHits = 0;
    int badHits = 0;
    int maxCombo = 0;
    std::vector<autoplay::AutoplayRunWatch::WealthChange> wealthStates;
    int sawHits = 0;
    // "song" when the road reached its end, "saw" when a revive was declined.
    std::string endedBy;
    std::int64_t frames = 0;
    double wallSeconds = 0.0;
    bool ok = false;
    std::string failure;

    nlohmann::ordered_json ToJson() const;
    // "run 2: song 1 \"...\" ...: ok" for the console.
    std::string Summary(int runNumber) const;
};

struct AutoplaySettings {
    // 0..1: how well the bot plays.
    float skill = 1.0f;
    // Put into the remote configuration's IDGamePlayVerion before each run; else left alone.
    std::optional<int> gameplayVersion;
};

class AutoplayRun {
  public:
    // How long each step may take, in game seconds.
    static constexpr double kStartUpTimeout = 30.0;
    static constexpr double kLoadTimeout = 10.0;
    static constexpr double kSceneTimeout = 5.0;
    static constexpr double kTouchTimeout = 1.0;
    static constexpr int kTouchAttempts = 3;
    // Past the song's length before a run that never ends is given up.
    static constexpr double kEndSlack = 30.0;
    // The road clock is a float summed once per frame; over a long song the sum may stray this
    // far from the exact multiple of the step.
    static constexpr float kClockTolerance = 1e-3f;
    // Game seconds the bot looks at the revive popup before answering it.
    static constexpr double kReviveAnswerDelay = 0.5;

    AutoplayRun(Session& session, AutoplaySettings settings);

    AutoplayRun(const AutoplayRun&) = delete;
    AutoplayRun& operator=(const AutoplayRun&) = delete;

    // After launch: frames until the start-up has opened the main game scene, as it does for
    // every launch. Nullopt once it has, else why not.
    std::optional<std::string> WaitForStartUp();

    RunRecord Play(const Harbix::SongDataModel& song);

  private:
    bool LoadSong(const Harbix::SongDataModel& song, RunRecord& record);
    bool OpenScene(RunRecord& record);
    bool StartRun(RunRecord& record);
    bool PlayToEnd(RunRecord& record);
    // After the road ended or a revive was declined: the bot's tally into the record.
    void RecordPlay(RunRecord& record) const;
    // Notes a change of the run state (called between frames).
    void ObserveState(RunRecord& record);
    void Fail(RunRecord& record, std::string why);
    float RoadClock() const;

    Session& m_session;
    AutoplaySettings m_settings;
    int m_runsPlayed = 0;
    std::optional<autoplay::AutoplayBot> m_bot;
    std::optional<autoplay::AutoplayRunWatch> m_watch;
    engine::Handle<Harbix::Gildrun::MapLoaderController> m_mapLoader;
    engine::Handle<Harbix::Gildrun::BoxSpawner> m_spawner;
    engine::Handle<Harbix::Gildrun::JsonReader> m_reader;
    Harbix::Gildrun::GameState m_lastState = Harbix::Gildrun::GameState::Initialize;
};

}  // namespace gildrun::sim
