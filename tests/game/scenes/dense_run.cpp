/*
 * Generates a dense chart and plays it through the real loading path with a silent audio backend.
 * The constructor points the preferences, data, resources and audio at test-only places; Start
 * writes the song files there, loads them, opens the scene and injects a press. Each step of Start
 * is checked, and the first that did not happen ends it with a reason. WarmUp then plays on and
 * enlarges the pools, so that later frames can be measured.
 */
#include "tests/game/scenes/dense_run.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/process_statics.h"
#include "engine/input/input.h"
#include "engine/io/app_paths.h"
#include "engine/io/json_record.h"
#include "engine/io/player_prefs.h"
#include "engine/io/resources.h"
#include "engine/pool/object_pool.h"
#include "game/audio/sound_manager.h"
#include "game/rules/gildrun_config.h"
#include "game/rules/main_game_state.h"
#include "game/rules/scene_id.h"
#include "game/run/map_loader_controller.h"
#include "game/scenes/game_boot.h"

namespace Harbix::Gildrun::testing {
namespace {

// The chart, both file names and the song reference use this one name; if they differ, the song is
// not found.
constexpr const char* kSongName = "DenseRun";

// The null backend, with a length for song bytes that carry none: the packed song here is a
// placeholder, not audio, and still has to last as long as the chart.
class FixedLengthNullBackend final : public engine::NullAudioBackend {
  public:
    explicit FixedLengthNullBackend(std::uint32_t lengthMs) : m_songLengthMs(lengthMs) {}
    bool LoadSong(std::vector<std::uint8_t> bytes, bool loop, std::uint32_t) override {
        // The length passed by the caller is ignored and the fixed one is handed on instead.
        return NullAudioBackend::LoadSong(std::move(bytes), loop, m_songLengthMs);
    }

  private:
    std::uint32_t m_songLengthMs;
};

void Write(const std::filesystem::path& path, const std::string& text) {
    // An output stream does not create missing folders, so they are made first.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

SongDataModel MakeDenseSong(float songSeconds, float notesPerSecond) {
    SongDataModel song;
    song.ID = DenseRun::kSongID;
    song.Name = "Dense Run";
    song.SongNameDownload = kSongName;
    song.IsLocal = true;
    // notesPerSecond must be above zero. At 17 the step is about 0.059 s, and a 125 s song gets
    // 2100 notes, the last just before 124.5 s.
    const float step = 1.0f / notesPerSecond;
    int nextSpecial = 0;
    for (int i = 0;; ++i) {
        // Worked out from the index instead of adding up steps, so rounding errors do not build up
        // over thousands of notes.
        const float time = 1.0f + step * static_cast<float>(i);
        if (time > songSeconds - 0.5f) break;
        NoteDataModel note;
        note.StartTime = time;
        // Six notes to a lane: 0 to 5 use lane 0, 6 to 11 lane 1, 12 to 17 lane 2, then lane 0
        // again.
        int lane = (i / 6) % 3;
        if (i % 3 == 2) {
            // Steps through the kinds from 1 up and wraps before SoundTypeCount, so kind 0 is
            // never picked here. With 24 kinds, the 23rd special is kind 23 and the 24th is kind 1
            // again.
            const int kind = 1 + nextSpecial++ % (static_cast<int>(SoundTypeCount) - 1);
            note.NoteID = static_cast<SoundType>(kind);
            // Specials change lane each time: notes 2, 5 and 8 get lanes 0, 1 and 2.
            lane = (i / 3) % 3;
            if (note.NoteID == SoundType::Swing) note.EndTime = time + 1.5f;
            if (note.NoteID == SoundType::RichMan) {
                note.EndTime = time + 1.0f;
                note.typeOfLine = TypeOfLine::Line;
            }
            // Nobody steers: saws stand off the middle lane so the run never stops.
            if (note.NoteID == SoundType::SawBlade) lane = 0;
        }
        note.DraggedPosition = GildrunConfig::GetXPositionByIndex(lane);
        song.eventList.push_back(note);
    }
    return song;
}

DenseRun::DenseRun() {
    engine::ResetProcessStatics();
    engine::PlayerPrefs::Open(m_dir / "prefs.sqlite");
    engine::AppPaths::SetDataDir(m_dir / "data");
    engine::Resources::SetRoot(m_dir / "res");
    // The backend takes milliseconds, so 125 s becomes 125000.
    engine::Audio::SetBackend(std::make_unique<FixedLengthNullBackend>(
        static_cast<std::uint32_t>(std::lround(kSongSeconds * 1000.0f))));
    m_world = std::make_unique<engine::World>();
}

DenseRun::~DenseRun() {
    // The world goes first, while the audio, folders and store its objects may use are still
    // there. The rest is undone in the reverse order of the constructor.
    m_world.reset();
    engine::Audio::SetBackend(nullptr);
    engine::Resources::SetRoot({});
    engine::AppPaths::SetDataDir({});
    engine::PlayerPrefs::Close();
    engine::ResetProcessStatics();
}

bool DenseRun::Fail(std::string reason) {
    m_error = std::move(reason);
    return false;
}

bool DenseRun::Start() {
    const std::string folder = std::string(SoundManager::MUSIC_PATH) + "/";
    Write(m_dir / "res" / (folder + kSongName + ".ogg"), "a silent placeholder");
    Write(m_dir / "res" / (folder + kSongName + ".json"),
          engine::ToJsonText(MakeDenseSong(kSongSeconds, kNotesPerSecond)));

    RegisterGame(*m_world);
    SoundManager& sound = SoundManager::Instance();
    sound.LoadSongCustom(SongFileRef(kSongID, kSongName, true));
    // The length check also shows that the fixed-length backend was used, since the placeholder
    // bytes carry no length of their own.
    if (sound.SongDataString.empty() || std::abs(sound.SoundLength - kSongSeconds) > 0.01f) {
        return Fail("the sound layer did not load the packed song");
    }

    m_world->Scenes().LoadScene(SceneID::MainGame);
    Frames(2);  // the scene is built at the end of the first frame and starts in the second
    if (m_world->Scenes().ActiveScene().buildIndex != SceneID::MainGame) {
        return Fail("the main game scene did not open");
    }
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, {10.0f, 10.0f});
    Frame();
    // Began and Ended are given separate frames, so the game sees the finger down for a whole
    // frame before it lifts.
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, {10.0f, 10.0f});
    Frame();
    if (MainGameState::MainGamePlayState != GameState::Playing) {
        return Fail("the press did not start the run");
    }
    return true;
}

void DenseRun::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

void DenseRun::WarmUp(float roadSeconds) {
    // 20 s of road is 1200 frames.
    Frames(static_cast<int>(std::lround(roadSeconds / kFrame)));
    engine::ObjectPool& pool = m_world->System<engine::ObjectPool>();
    for (std::string_view name : GildrunConfig::ListPropsName) {
        // Free and spawned copies together are all the pool holds now. Kinds that have none are
        // skipped.
        const int copies = pool.FreeCount(name) + pool.SpawnedCount(name);
        if (copies > 0) {
            // Whole-number division: 10 copies become 12, while fewer than 4 stay as they are.
            pool.Preload(name, copies + copies / 4, MapLoaderController::kNotePoolLimit, name);
        }
    }
    for (std::string_view name : {GildrunConfig::FxCollectMoney, GildrunConfig::FxSubMoney,
                                  GildrunConfig::FxCollectPortTrue,
                                  GildrunConfig::FxCollectPortFalse, GildrunConfig::FxCoinTrail}) {
        const int copies = pool.FreeCount(name) + pool.SpawnedCount(name);
        // Effects get the same quarter, but without the note pool limit.
        if (copies > 0) pool.Preload(name, copies + copies / 4);
    }
}

}  // namespace Harbix::Gildrun::testing
