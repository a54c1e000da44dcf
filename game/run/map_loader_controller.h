#pragma once
// Owns the road clock and moves the road container (which carries every spawned item) towards
// the runner: road clock = song clock + FirstTimeToPlay, container z = -RoadSpeed * road clock.
// Starts the song one second into the run, runs the spawn schedule every 0.2 s (notes are
// spawned once they are within 6 s ahead), places the end-of-road piece and declares the end
// of the run once the clock passes song length + EndTimeToFinish.
//
// The road clock advances by frame time while the audio device plays on its own clock, so while
// the song plays the clock is steered gently toward song clock + FirstTimeToPlay: each frame's
// advance changes by at most kSteerLimit of itself (no visible jump, never backwards). A gap
// wider than kSteerMaxGap is not drift. With the song behind (it stalled, looped or was moved
// back) it is left alone; with the song ahead, the game stalled for longer than a frame's time
// counts (frame time is capped), and the road catches up at once instead of staying behind for
// the rest of the song.
#include <array>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/content/json_reader.h"
#include "game/player/player_money_collect_controller.h"
#include "game/player/player_tuning.h"
#include "game/rules/gildrun_config.h"
#include "game/run/box_spawner.h"

namespace Harbix::Gildrun {

class MapLoaderController : public engine::Component {
  public:
    static constexpr float kSpawnInterval = 0.2f;
    // World z within which the end piece is shown.
    static constexpr float kShowEndRoadZ = 44.0f;
    // Road clock after which the first-run bookkeeping is done.
    static constexpr float kFirstRunCheckTime = 15.0f;
    static constexpr int kNotePoolCopies = 10;
    static constexpr int kNotePoolLimit = 500;
    static constexpr int kTutorialPoolLimit = 50;
    static constexpr int kEffectPoolCopies = 8;
    static constexpr int kMoneyStackCopies = PlayerTuning::m_maxMoneyCount;
    // Steering: proportional gain (1/s), integral gain (1/s^2) that learns the device's rate
    // against frame time, the largest change of a frame's advance (fraction of it), and the
    // widest gap (s) still taken for drift.
    static constexpr float kSteerGain = 3.0f;
    static constexpr float kSteerIntegral = 7.2f;
    static constexpr float kSteerLimit = 0.05f;
    static constexpr float kSteerMaxGap = 0.25f;

    float RoadSpeed = GildrunConfig::RoadSpeed;
    float TimeCurrentRoad = 0.0f;

    // Scene references and template names.
    engine::Handle<JsonReader> m_jsonReader;
    engine::Handle<BoxSpawner> m_boxSpawner;
    engine::Handle<engine::GameObject> m_parentRoad;
    engine::Handle<engine::GameObject> m_roadBackGround;
    engine::Handle<engine::GameObject> m_player;
    // The runner's money stack, handed to the new-style end road.
    engine::Handle<PlayerMoneyCollectController> m_playerMoneyController;
    std::string m_roadEndGameTemplate;
    std::string m_roadEndGameNewTemplate;
    std::string m_tutorialArrowTemplate{GildrunConfig::TutInGame};

    bool m_isStartGame = false;
    float m_timeCount = 0.0f;
    float m_gamePlaySpeed = GildrunConfig::GamePlaySpeed;
    glm::vec3 m_currentRoadPos{0.0f};
    float m_deltaTimeStartGame = GildrunConfig::FirstTimeToPlay;
    // Until the song starts the run cannot end.
    float m_currentSongLength = 1000.0f;
    engine::Handle<engine::GameObject> trans;
    bool m_isFirstTimePlayGame = false;
    bool m_isActiveRoadEndgame = true;
    bool m_isGameEnded = false;
    // Off: the road runs on frame time alone, as with the music off (for measuring the drift).
    bool m_steerToSongClock = true;

    void InitBox();
    void RoadMoving();
    void StartPlayGame();
    void CreateRoadEndGame();
    void CreateNode();
    void CreatePoolItem();
    // Continue after a pause: the road clock becomes TimeReceive and the road is put back where
    // it was then; spawned items stay.
    void ReloadPosition(float TimeReceive);
    // False with the music off, without audio and before the song's start: the road clock is
    // then the run's only clock.
    bool SongStartedByRun() const { return m_songStartedByRun; }

    std::string_view TypeName() const override { return "MapLoaderController"; }
    void Start() override;
    void Update() override;

  private:
    const std::vector<NoteDataModel>& Notes() const;
    void CheckFirstRun();
    // The change to this frame's `advance` that steers the clock toward the song's; 0 while no
    // song of this run plays.
    float SongClockCorrection(float advance);

    bool m_firstRunChecked = false;
    bool m_songStartedByRun = false;
    // The learned rate difference, song clock against frame time (fraction of frame time).
    float m_songRateCorrection = 0.0f;
};

}  // namespace Harbix::Gildrun
