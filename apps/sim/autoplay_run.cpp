/*
 * Drives the game through a complete run from outside, advancing the headless host frame by frame
 * and watching game state between frames. Play chains four steps (load the song, open the scene,
 * start the run, play to the end), and each fills in the same RunRecord or stops the chain with a
 * failure text. The bot lives for one Play call and the watch is created while the scene opens;
 * both are dropped before the next run. WaitForStartUp has to succeed before the first Play,
 * because the runs start from an already opened main game scene.
 */
#include "apps/sim/autoplay_run.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/device_info.h"
#include "game/audio/sound_manager.h"
#include "game/base/event_dispatcher.h"
#include "game/content/json_reader.h"
#include "game/content/remote_config.h"
#include "game/player/player_score_manager.h"
#include "game/rules/event_in_game_config.h"
#include "game/rules/gildrun_config.h"
#include "game/rules/main_game_state.h"
#include "game/rules/scene_id.h"
#include "game/run/box_spawner.h"
#include "game/run/map_loader_controller.h"
#include "game/run/run_song.h"

namespace gildrun::sim {
namespace {

using Harbix::Gildrun::GameState;

// A value outside the four cases leaves the switch and is reported as "Unknown", so the report
// gets a printable string in that case too.
const char* StateName(GameState state) {
    switch (state) {
        case GameState::Initialize:
            return "Initialize";
        case GameState::Paused:
            return "Paused";
        case GameState::Playing:
            return "Playing";
        case GameState::GameOver:
            return "GameOver";
    }
    return "Unknown";
}

// Keys telling the two load listeners apart on the bus.
enum class LoadListener { Success, Failed };

}  // namespace

// The ordered JSON type keeps keys in insertion order, so the order of these assignments is the
// order in the report. Two keys are conditional: "ended_by" is left out when the run never got an
// ending, and "failure" appears when ok is false.
nlohmann::ordered_json RunRecord::ToJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["skill"] = skill;
    out["song_id"] = songId;
    out["song_name"] = songName;
    out["song_length"] = songLength;
    out["notes_total"] = notesTotal;
    out["notes_spawned"] = notesSpawned;
    out["notes_despawned"] = notesDespawned;
    out["pauses"] = pauses;
    out["road_clock_end"] = roadClockEnd;
    out["song_position_end"] = songPositionEnd;
    nlohmann::ordered_json changes = nlohmann::ordered_json::array();
    for (const StateChange& change : states) {
        changes.push_back({{"state", StateName(change.state)}, {"road_clock", change.roadClock}});
    }
    out["states"] = std::move(changes);
    out["score"] = score;
    out["good_hits"] = goodHits;
    out["bad_hits"] = badHits;
    out["max_combo"] = maxCombo;
    nlohmann::ordered_json wealth = nlohmann::ordered_json::array();
    for (const autoplay::AutoplayRunWatch::WealthChange& change : wealthStates) {
        wealth.push_back({{"state", change.state}, {"road_clock", change.roadClock}});
    }
    out["wealth_states"] = std::move(wealth);
    out["saw_hits"] = sawHits;
    if (!endedBy.empty()) out["ended_by"] = endedBy;
    out["frames"] = frames;
    out["wall_seconds"] = wallSeconds;
    out["ok"] = ok;
    if (!ok) out["failure"] = failure;
    return out;
}

std::string RunRecord::Summary(int runNumber) const {
    char line[512];
    std::snprintf(
        line, sizeof line,
        "run %d: song %d \"%s\" %.2f s, %d/%d notes spawned, %d despawned, %d pauses, "
        "road clock %.3f s, song %.3f s, score %d, %d saw hits, %lld frames, %.2f s wall: "
        "%s",
        runNumber, songId, songName.c_str(), songLength, notesSpawned, notesTotal, notesDespawned,
        pauses, roadClockEnd, songPositionEnd, score, sawHits, static_cast<long long>(frames),
        wallSeconds, ok ? "ok" : "FAILED");
    std::string text = line;
    // Appended after formatting, so the length of the failure text is not bounded by the 512-byte
    // buffer.
    if (!ok) text += " (" + failure + ")";
    return text;
}

AutoplayRun::AutoplayRun(Session& session, AutoplaySettings settings)
    : m_session(session), m_settings(settings) {}

std::optional<std::string> AutoplayRun::WaitForStartUp() {
    const auto inMainGame = [this] {
        return m_session.GetWorld().Scenes().ActiveScene().buildIndex ==
               Harbix::Gildrun::SceneID::MainGame;
    };
    // The condition is tested against the active scene as frames pass, for at most 30 game
    // seconds. On a timeout the code below names the scene that was active instead, which shows
    // how far the start-up got.
    if (m_session.Host().RunUntil(inMainGame, kStartUpTimeout)) return std::nullopt;
    const engine::Scene& scene = m_session.GetWorld().Scenes().ActiveScene();
    const std::string where = scene.IsValid() ? "scene " + std::to_string(scene.buildIndex) +
                                                    " \"" + scene.name + "\" is active"
                                              : "no scene is active";
    std::string why = "the start-up did not open the main game scene (" +
                      std::to_string(Harbix::Gildrun::SceneID::MainGame) + ") within " +
                      std::to_string(static_cast<int>(kStartUpTimeout)) + " s (" + where + ")";
    engine::Log::Error("gildrun-sim: " + why);
    return why;
}

RunRecord AutoplayRun::Play(const Harbix::SongDataModel& song) {
    const auto wallStart = std::chrono::steady_clock::now();
    // The host's frame counter runs on across runs, so the count for this run is the difference
    // from this starting value.
    const std::int64_t firstFrame = m_session.Host().Frames();
    RunRecord record;
    record.skill = m_settings.skill;
    record.songId = song.ID;
    record.songName = song.Name;
    if (m_settings.gameplayVersion) {
        // Written before the first step, because OpenScene reads the same field when it creates
        // the watch. It is not put back after the run.
        Harbix::Gildrun::RemoteConfig::Current().IDGamePlayVerion = *m_settings.gameplayVersion;
    }
    // A fixed seed per run keeps a whole autoplay repeatable.
    m_bot.emplace(m_settings.skill, static_cast<std::uint64_t>(++m_runsPlayed));
    // The && chain stops at the first step that returns false, and each step calls Fail before
    // doing so. The later steps depend on this order: StartRun and PlayToEnd use the watch,
    // spawner and reader that OpenScene sets up.
    record.ok =
        LoadSong(song, record) && OpenScene(record) && StartRun(record) && PlayToEnd(record);
    // Reached after a failed step as well, so neither the bot nor the watch carries over into the
    // next run. Resetting the watch is harmless when the song load failed and none was created.
    m_bot->Lift();
    m_bot.reset();
    m_watch.reset();
    record.frames = m_session.Host().Frames() - firstFrame;
    record.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return record;
}

// Logs first and moves the text second; the other way round the log line would be built from a
// moved-from string.
void AutoplayRun::Fail(RunRecord& record, std::string why) {
    engine::Log::Error("gildrun-sim: song " + std::to_string(record.songId) + ": " + why);
    record.failure = std::move(why);
}

// Gives 0 while there is no road, which is the case from the moment OpenScene clears the handle
// until it finds the new scene's road. The watch calls this through its callback, so it has to
// work in that gap.
float AutoplayRun::RoadClock() const {
    const Harbix::Gildrun::MapLoaderController* road = m_mapLoader.Get();
    return road ? road->TimeCurrentRoad : 0.0f;
}

// The call the loading screen makes for a run, answered on the bus.
bool AutoplayRun::LoadSong(const Harbix::SongDataModel& song, RunRecord& record) {
    // The two callbacks below write to these locals by reference, so both listeners have to be off
    // the bus before this function returns.
    bool succeeded = false;
    bool failed = false;
    const EventCallback onSuccess = EventCallback::Make(
        this, LoadListener::Success, [&](const EventPayload&) { succeeded = true; });
    const EventCallback onFailed = EventCallback::Make(this, LoadListener::Failed,
                                                       [&](const EventPayload&) { failed = true; });
    EventDispatcher& bus = EventDispatcher::Instance();
    bus.RegisterListener(HxEventID::LoadSongSuccess, onSuccess);
    bus.RegisterListener(HxEventID::LoadSongFailed, onFailed);
    Harbix::SoundManager& sound = Harbix::SoundManager::Instance();
    // Called after both listeners are registered, so an answer sent during the call itself is not
    // missed.
    sound.LoadSongCustom(song);
    const bool answered =
        m_session.Host().RunUntil([&] { return succeeded || failed; }, kLoadTimeout);
    // The bus may be gone if the game quit meanwhile.
    if (EventDispatcher* still = EventDispatcher::InstanceIfExists()) {
        // Done before the result is examined, so the success, failure and timeout paths all leave
        // without listeners that refer to dead locals. The same callback objects are passed as at
        // registration.
        still->RemoveListener(HxEventID::LoadSongSuccess, onSuccess);
        still->RemoveListener(HxEventID::LoadSongFailed, onFailed);
    }
    if (!answered) {
        Fail(record, "the song load gave no answer within " +
                         std::to_string(static_cast<int>(kLoadTimeout)) + " s");
        return false;
    }
    // Checked before success is assumed: if both events arrived, the run counts as failed.
    if (failed) {
        Fail(record, "the song failed to load (LoadSongFailed)");
        return false;
    }
    // Read once the load has succeeded. PlayToEnd later uses this length to work out where the
    // road clock should stop.
    record.songLength = sound.SoundLength;
    return true;
}

bool AutoplayRun::OpenScene(RunRecord& record) {
    engine::World& world = m_session.GetWorld();
    // From the first run on, the main game scene is already active, so its build index alone would
    // match before the reload happened. Comparing the handle as well makes the wait below hold out
    // for the new instance.
    const int previous = world.Scenes().ActiveScene().handle;
    // Drops the previous run's road, so RoadClock reads 0 during the load instead of the old
    // road's final time.
    m_mapLoader = {};
    // Listening before the scene starts: the runner may be given money at its start.
    m_watch.emplace(Harbix::Gildrun::RemoteConfig::Current().IDGamePlayVerion,
                    [this] { return RoadClock(); });
    world.Scenes().LoadScene(Harbix::Gildrun::SceneID::MainGame);
    const bool open = m_session.Host().RunUntil(
        [&] {
            const engine::Scene& scene = m_session.GetWorld().Scenes().ActiveScene();
            return scene.handle != previous &&
                   scene.buildIndex == Harbix::Gildrun::SceneID::MainGame;
        },
        kSceneTimeout);
    if (!open) {
        Fail(record, "the main game scene did not open");
        return false;
    }
    // One frame for the scene's Start calls: the greeting and the road's set-up.
    m_session.Host().RunFrame();
    engine::World& now = m_session.GetWorld();
    m_mapLoader = now.FindObjectOfType<Harbix::Gildrun::MapLoaderController>();
    m_spawner = now.FindObjectOfType<Harbix::Gildrun::BoxSpawner>();
    m_reader = now.FindObjectOfType<Harbix::Gildrun::JsonReader>();
    // PlayToEnd dereferences the reader directly, so a scene lacking one of these objects has to
    // be turned away here.
    if (!m_mapLoader || !m_spawner || !m_reader) {
        Fail(record, "the main game scene has no road, spawner or note reader");
        return false;
    }
    m_bot->Bind(now);
    record.notesTotal = static_cast<int>(m_reader->Data.eventList.size());
    record.states.reserve(8);
    // Sets the baseline for ObserveState, which adds an entry when the state differs from this
    // one. The opening state is stored by hand in the next line for that reason.
    m_lastState = Harbix::Gildrun::MainGameState::MainGamePlayState;
    record.states.push_back({m_lastState, RoadClock()});
    return true;
}

// From the third scene start on the upgrade popup greets the player; the run starts once it is
// closed. Then a tap anywhere on the screen starts it.
bool AutoplayRun::StartRun(RunRecord& record) {
    engine::HeadlessHost& host = m_session.Host();
    if (m_watch && m_watch->UpgradeOpened()) {
        engine::Log::Info("gildrun-sim: closing the upgrade popup");
        autoplay::AutoplayRunWatch::CloseUpgradePopUp(m_session.GetWorld());
        // Runs a frame between closing the popup and the first touch.
        host.RunFrame();
    }
    const glm::vec2 centre(static_cast<float>(engine::DeviceInfo::ScreenWidth()) * 0.5f,
                           static_cast<float>(engine::DeviceInfo::ScreenHeight()) * 0.5f);
    // Besides testing for Playing, this records state changes, so changes during the wait for the
    // run to start are not lost from the record.
    const auto playing = [&] {
        ObserveState(record);
        return Harbix::Gildrun::MainGameState::MainGamePlayState == GameState::Playing;
    };
    // Each attempt presses, runs one frame so that press and release fall in different frames,
    // then waits up to 1 s for play to begin. Three attempts therefore give up after about three
    // game seconds.
    for (int attempt = 0; attempt < kTouchAttempts; ++attempt) {
        engine::Input::InjectTouch(0, engine::TouchPhase::Began, centre);
        host.RunFrame();
        engine::Input::InjectTouch(0, engine::TouchPhase::Ended, centre);
        if (host.RunUntil(playing, kTouchTimeout)) return true;
    }
    Fail(record, "touching the screen did not start the run");
    return false;
}

// Frames until the road ends the run, the bot steering between them while it plays. A saw hit
// pauses the run at the revive popup; the bot answers it after a look.
bool AutoplayRun::PlayToEnd(RunRecord& record) {
    using Harbix::Gildrun::MainGameState;
    engine::HeadlessHost& host = m_session.Host();
    const float length = Harbix::Gildrun::RunSong::LengthForRun(m_reader->Data.eventList);
    // Measured on the host's game clock, not wall time, so a slow machine does not cause a
    // timeout. A run of length 90 entered at host second 12 has until second 132.
    const double deadline = host.Seconds() + static_cast<double>(length) + kEndSlack;
    // A negative value means that no revive popup is being timed.
    double pausedSince = -1.0;
    bool ended = false;
    bool declined = false;
    while (host.Seconds() < deadline) {
        // Comes before the GameOver test, so the final state also gets its entry in the record.
        ObserveState(record);
        const GameState state = MainGameState::MainGamePlayState;
        if (state == GameState::GameOver) {
            ended = true;
            break;
        }
        // While a revive is pending the bot takes no steering steps. The first pass that finds the
        // game paused notes the time and lifts the touch; later passes let frames run until 0.5 s
        // have gone by. A popup first seen at 40.0 is answered on the first pass at 40.5 or later.
        if (m_watch->RevivePending()) {
            if (state != GameState::Paused) {
                // The run manager let the hit pass (no pause): nothing to answer.
                m_watch->ReviveAnswered();
            } else if (pausedSince < 0.0) {
                pausedSince = host.Seconds();
                m_bot->Lift();
            } else if (host.Seconds() - pausedSince >= kReviveAnswerDelay) {
                // Cleared so that a second popup in the same run gets its own full delay.
                pausedSince = -1.0;
                // False means the revive was declined, which ends the run here without waiting for
                // GameOver.
                if (!m_watch->AnswerRevive(m_session.GetWorld())) {
                    declined = true;
                    break;
                }
            }
        } else if (state == GameState::Playing) {
            if (const Harbix::Gildrun::BoxSpawner* spawner = m_spawner.Get()) {
                m_bot->Step(*spawner, host.Step());
            }
        }
        // If the host can run no more frames the loop ends early, and with neither ending flag set
        // the run is reported as not having reached GameOver.
        if (!host.RunFrame()) break;
    }
    // The closing figures are taken before the outcome is judged, so a run that timed out still
    // reports its notes, clocks and hits. Without a spawner the two counts keep their zeros.
    if (const Harbix::Gildrun::BoxSpawner* spawner = m_spawner.Get()) {
        record.notesSpawned = spawner->m_notesSpawned;
        record.notesDespawned = spawner->m_notesDespawned;
    }
    record.roadClockEnd = RoadClock();
    record.songPositionEnd = Harbix::SoundManager::Instance().GetCurrentSongTime();
    RecordPlay(record);
    // A declined revive stops the road partway through the song, so it counts as a good ending and
    // skips the clock check below.
    if (declined) {
        record.endedBy = "saw";
        return true;
    }
    if (!ended) {
        Fail(record, "the run did not reach GameOver within the song's length + " +
                         std::to_string(static_cast<int>(kEndSlack)) + " s");
        return false;
    }
    record.endedBy = "song";
    // The road declares the end in the first frame its clock passes length + EndTimeToFinish.
    const float expected = record.songLength + Harbix::Gildrun::GildrunConfig::EndTimeToFinish;
    // How far the road clock moves in one frame, and so how far it can overshoot before the end is
    // noticed. With a step of 0.02 s and a speed of 1, a difference of up to 0.021 s would pass
    // once kClockTolerance is added.
    const float frame = host.Step() * Harbix::Gildrun::GildrunConfig::GamePlaySpeed;
    if (std::fabs(record.roadClockEnd - expected) > frame + kClockTolerance) {
        Fail(record,
             "the run ended at road clock " + std::to_string(record.roadClockEnd) +
                 " s, not at the song's length + " +
                 std::to_string(static_cast<int>(Harbix::Gildrun::GildrunConfig::EndTimeToFinish)) +
                 " s = " + std::to_string(expected) + " s");
        return false;
    }
    return true;
}

// Needs the watch to exist, which holds because PlayToEnd runs after OpenScene has created it. The
// watch's score and hit counts are written first as a fallback and replaced when a score keeper is
// found; combo, wealth changes and saw hits come from the watch in both cases.
void AutoplayRun::RecordPlay(RunRecord& record) const {
    const autoplay::AutoplayRunWatch& watch = *m_watch;
    record.score = watch.Score();
    record.goodHits = watch.GoodHits();
    record.badHits = watch.BadHits();
    // The score keeper's own figures when the scene has one.
    using Harbix::Gildrun::PlayerScoreManager;
    if (const auto* keeper = m_session.GetWorld().FindObjectOfType<PlayerScoreManager>(true)) {
        record.score = PlayerScoreManager::PlayerScore;
        record.goodHits = keeper->GetGoodNoteCount();
        record.badHits = keeper->GetBadNoteCount();
    }
    record.maxCombo = watch.MaxCombo();
    record.wealthStates = watch.WealthChanges();
    record.sawHits = watch.SawHits();
}

// Compares with the last state seen, so repeated calls in the same state add nothing. Playing,
// Paused, Playing adds an entry for each change but counts one pause. A state that comes and goes
// within a single frame is not seen, since the calls happen between frames.
void AutoplayRun::ObserveState(RunRecord& record) {
    const GameState state = Harbix::Gildrun::MainGameState::MainGamePlayState;
    if (state == m_lastState) return;
    m_lastState = state;
    record.states.push_back({state, RoadClock()});
    if (state == GameState::Paused) ++record.pauses;
}

}  // namespace gildrun::sim
