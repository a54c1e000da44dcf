#include "game/run/map_loader_controller.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/io/player_prefs.h"
#include "engine/pool/object_pool.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/content/remote_config.h"
#include "game/endgame/ui_pop_up_endgame_reward.h"
#include "game/ports/ports.h"
#include "game/rules/event_in_game_config.h"
#include "game/rules/hazard_grace.h"
#include "game/rules/main_game_state.h"
#include "game/run/run_popups.h"
#include "game/run/run_song.h"

namespace Harbix::Gildrun {
namespace {

const std::vector<NoteDataModel> kNoNotes;

}  // namespace

const std::vector<NoteDataModel>& MapLoaderController::Notes() const {
    const JsonReader* reader = m_jsonReader.Get();
    return reader ? reader->Data.eventList : kNoNotes;
}

void MapLoaderController::Start() {
    m_isFirstTimePlayGame =
        engine::PlayerPrefs::GetInt(RunPrefKeys::FIRST_TIME_CHECK_PLAY_MAIN_GAME) == 0;
    CreatePoolItem();
    m_gamePlaySpeed = GildrunConfig::GamePlaySpeed;
    RoadSpeed = GildrunConfig::RoadSpeed;
    if (engine::GameObject* road = m_parentRoad.Get()) {
        m_currentRoadPos = road->transform().LocalPosition();
    }
    BoxSpawner::BoxCouting = 0;
    if (BoxSpawner* spawner = m_boxSpawner.Get()) spawner->InitializeBoxList();

    // A preview of this song may still be playing from the menu.
    if (const JsonReader* reader = m_jsonReader.Get();
        reader && RunSong::Current().IsPlayingSong(reader->Data.ID)) {
        RunSong::Current().StopSong();
    }
    m_deltaTimeStartGame = GildrunConfig::FirstTimeToPlay;
    HazardGrace::Reset();
    InitBox();
}

void MapLoaderController::CreatePoolItem() {
    engine::ObjectPool& pool = engine::World::Current().System<engine::ObjectPool>();
    std::array<bool, SoundTypeCount> pooled{};
    for (const NoteDataModel& note : Notes()) {
        const std::size_t kind = ToIndex(note.NoteID);
        // A kind outside the range would index past pooled and ListPropsName, so it is passed
        // over; a repeated kind is preloaded at its first note alone.
        if (kind >= SoundTypeCount || pooled[kind]) continue;
        pooled[kind] = true;
        const std::string_view name = GildrunConfig::ListPropsName[kind];
        pool.Preload(name, kNotePoolCopies, kNotePoolLimit, name);
    }
    if (m_isFirstTimePlayGame) {
        pool.Preload(m_tutorialArrowTemplate, kNotePoolCopies, kTutorialPoolLimit,
                     GildrunConfig::TutInGame);
    }
    // What touching items spawns, made before the run so that playing it does not: the effects
    // and the money stack on the runner (a good run's worth of pieces).
    for (std::string_view effect :
         {GildrunConfig::FxCollectMoney, GildrunConfig::FxSubMoney,
          GildrunConfig::FxCollectPortTrue, GildrunConfig::FxCollectPortFalse,
          GildrunConfig::FxCoinTrail}) {
        if (engine::Templates::Exists(effect)) pool.Preload(effect, kEffectPoolCopies);
    }
    if (engine::Templates::Exists(GildrunConfig::NameMoneyCollect)) {
        pool.Preload(GildrunConfig::NameMoneyCollect, kMoneyStackCopies);
    }
}

void MapLoaderController::CheckFirstRun() {
    if (m_firstRunChecked || TimeCurrentRoad <= kFirstRunCheckTime) return;
    m_firstRunChecked = true;
    UIPopUpEndgameReward::CanTrackingFirstResult = true;
    if (m_isFirstTimePlayGame &&
        engine::PlayerPrefs::GetInt(RunPrefKeys::FIRST_TIME_CHECK_PLAY_MAIN_GAME) == 0) {
        engine::PlayerPrefs::SetInt(RunPrefKeys::FIRST_TIME_CHECK_PLAY_MAIN_GAME, 1);
        Ports::Analytics().LogEventAccumulated("first_user_start", {{"action", "reward_ads"}});
    }
}

void MapLoaderController::Update() {
    CheckFirstRun();
    if (MainGameState::MainGamePlayState != GameState::Playing) return;
    RoadMoving();
    if (m_isGameEnded) return;

    const float dt = engine::Time::DeltaTime();
    if (!m_isStartGame) {
        // The countdown falls through to the spawn check, so notes can appear before the music.
        // With 0.01 s left, a 0.02 s frame takes it to -0.01 and the next playing frame starts the
        // song.
        if (m_deltaTimeStartGame >= 0.0f) {
            m_deltaTimeStartGame -= dt;
        } else {
            m_isStartGame = true;
            // CreateRoadEndGame places its piece by m_currentSongLength, which holds 1000 until
            // StartPlayGame sets it. Clearing the flag afterwards lets InitBox begin to look for
            // the piece.
            StartPlayGame();
            CreateRoadEndGame();
            m_isActiveRoadEndgame = false;
            return;
        }
    }
    m_timeCount += dt;
    const int lastIndex = static_cast<int>(Notes().size()) - 1;
    // InitBox takes the index no further than lastIndex, so this test still passes after the last
    // note; the end piece needs those calls to be shown.
    if (m_timeCount >= kSpawnInterval && BoxSpawner::BoxCouting <= lastIndex) InitBox();
}

void MapLoaderController::RoadMoving() {
    if (TimeCurrentRoad - GildrunConfig::EndTimeToFinish > m_currentSongLength) {
        if (!m_isGameEnded) {
            m_isGameEnded = true;
            MainGameState::MainGamePlayState = GameState::GameOver;
            PostEvent(this, EventInGameConfig::OnPlayMiniGame);
        }
        return;
    }
    const float frameAdvance = engine::Time::DeltaTime() * m_gamePlaySpeed;
    const float correction = SongClockCorrection(frameAdvance);
    TimeCurrentRoad += frameAdvance + correction;
    HazardGrace::Publish(TimeCurrentRoad);
    m_currentRoadPos.z -= (frameAdvance + correction) * RoadSpeed;
    if (engine::GameObject* road = m_parentRoad.Get()) {
        road->transform().SetLocalPosition(m_currentRoadPos);
    }
    // The plates move by frame time on their own; they take the correction too, so that their
    // holes stay under the notes.
    if (engine::GameObject* plates = m_roadBackGround.Get(); plates && correction != 0.0f) {
        glm::vec3 local = plates->transform().LocalPosition();
        local.z -= correction * RoadSpeed;
        plates->transform().SetLocalPosition(local);
    }
}

float MapLoaderController::SongClockCorrection(float advance) {
    // The sound manager forgets which song it loaded once a run load is done, so "playing"
    // means this run started it.
    if (!m_steerToSongClock || !m_songStartedByRun || !(advance > 0.0f)) return 0.0f;
    const float songTime = RunSong::Current().GetCurrentSongTime();
    if (!std::isfinite(songTime) || songTime >= m_currentSongLength) return 0.0f;
    const float gap = songTime + GildrunConfig::FirstTimeToPlay - (TimeCurrentRoad + advance);
    if (gap > kSteerMaxGap) {
        // The song played on through a frame longer than frame time counts (a stall of the
        // game): the picture has jumped already, so the road jumps after it; what the steering
        // learned of the device's rate still holds.
        return gap;
    }
    if (!(std::fabs(gap) <= kSteerMaxGap)) {
        m_songRateCorrection = 0.0f;  // what it learned tracked another clock
        return 0.0f;
    }
    m_songRateCorrection = std::clamp(m_songRateCorrection + kSteerIntegral * gap * advance,
                                      -kSteerLimit, kSteerLimit);
    const float limit = kSteerLimit * advance;
    return std::clamp(advance * (kSteerGain * gap + m_songRateCorrection), -limit, limit);
}

void MapLoaderController::StartPlayGame() {
    // 0 or missing: music on. With music off the run still lasts the song.
    if (engine::PlayerPrefs::GetInt(GildrunConfig::MUSIC_STATUS) == 0) {
        RunSong::Current().PlaySong(0.0f);
        // A song with no audio (not loaded, undecodable) has no clock to follow.
        m_songStartedByRun = RunSong::Current().SoundLength() > 0.0f;
    }
    m_currentSongLength = RunSong::LengthForRun(Notes());
}

void MapLoaderController::CreateRoadEndGame() {
    engine::GameObject* road = m_parentRoad.Get();
    const float length = m_currentSongLength;
    const bool newStyle = RemoteConfig::Current().UseEngGameNew;
    const std::string& name = newStyle ? m_roadEndGameNewTemplate : m_roadEndGameTemplate;
    engine::GameObject* piece = engine::Templates::Instantiate(name, road);
    if (!piece) return;  // logged by the templates
    glm::vec3 local = piece->transform().LocalPosition();
    local.z = newStyle ? length * RoadSpeed : (length - GildrunConfig::EndTimeToFinish) * RoadSpeed;
    piece->transform().SetLocalPosition(local);
    if (newStyle) {
        PostEvent(this, EventInGameConfig::OnEndRoadSpawned, piece);
    }
    piece->SetActive(false);
    trans = piece;
}

void MapLoaderController::InitBox() {
    if (!m_isActiveRoadEndgame) {
        // Tests the world position because the local z stays fixed; the piece comes nearer through
        // its parent's movement. Without a piece the handle is empty and the step is skipped.
        if (engine::GameObject* piece = trans.Get();
            piece && piece->transform().Position().z <= kShowEndRoadZ) {
            piece->SetActive(true);
            m_isActiveRoadEndgame = true;
        }
    }
    const std::vector<NoteDataModel>& notes = Notes();
    const int count = static_cast<int>(notes.size());
    // The last note goes out together with the one before it; a single note never does.
    while (true) {
        // With 3 notes, index 0 sends the first; index 1 sends the second, moves the counter to 2
        // and, as that is the last index, sends the third; index 2 then ends the loop.
        const int i = BoxSpawner::BoxCouting;
        if (i < 0 || i > count - 2) break;
        // Stopping at the first note beyond the preview relies on notes sorted by StartTime.
        if (notes[static_cast<std::size_t>(i)].StartTime >
            TimeCurrentRoad + GildrunConfig::TimePreViewSpawn) {
            break;
        }
        CreateNode();
        BoxSpawner::BoxCouting = i + 1;
        if (i + 1 == count - 1) CreateNode();
    }
    m_timeCount = 0.0f;
}

void MapLoaderController::CreateNode() {
    if (BoxSpawner* spawner = m_boxSpawner.Get()) {
        spawner->CreateMainQues(m_isFirstTimePlayGame, m_parentRoad.Get());
    }
}

void MapLoaderController::ReloadPosition(float TimeReceive) {
    // The plates go back by the rewind actually made; near the song's start it is less than 2 s.
    const float rewound = TimeCurrentRoad - TimeReceive;
    TimeCurrentRoad = TimeReceive;
    HazardGrace::Publish(TimeCurrentRoad);
    m_currentRoadPos.z = -RoadSpeed * TimeReceive;
    if (engine::GameObject* road = m_parentRoad.Get()) {
        glm::vec3 local = road->transform().LocalPosition();
        local.z = m_currentRoadPos.z;
        road->transform().SetLocalPosition(local);
        m_currentRoadPos = local;
    }
    if (engine::GameObject* plates = m_roadBackGround.Get()) {
        glm::vec3 local = plates->transform().LocalPosition();
        local.z += RoadSpeed * rewound;
        plates->transform().SetLocalPosition(local);
    }
}

}  // namespace Harbix::Gildrun
