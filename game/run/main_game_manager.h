#pragma once
// Owns one run in the main game scene: greets the player by run count, starts the run on the
// first steering touch, pauses it on a saw hit and continues it with a 2 s rewind of road and
// song, opens the end-of-run popups and reports level start and end. It never moves anything
// itself: the road clock belongs to the map loader, which it only stops, restores and rewinds.
//
// A hit plays the runner's hit feedback at once and opens the revive popup kReviveDelay later
// (unscaled time), once the flash is over; a continue begins the runner's grace (HazardGrace).
#include <array>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/base/event_payload.h"
#include "game/player/hit_feedback.h"
#include "game/player/player_score_manager.h"
#include "game/run/map_loader_controller.h"

namespace Harbix::Gildrun {

class MainGameManager : public engine::Component {
  public:
    // Coins per hour away: base + level * step, for at most kMaxOfflineHours.
    static constexpr int kOfflineCoinsBase = 50;
    static constexpr int kOfflineCoinsPerLevel = 25;
    static constexpr int kMaxOfflineHours = 6;

    // The offline-earnings check runs once per launch.
    static inline bool m_firstTimeCheckEarning = false;

    bool IsfirstTimePlayGame = false;
    bool IsReplay = false;
    engine::Handle<PlayerScoreManager> m_playerScore;
    engine::Handle<MapLoaderController> m_mapLoaderController;
    // Optional: played on a hit, before the revive popup.
    engine::Handle<HitFeedback> m_hitFeedback;
    static constexpr float kReviveDelay = HitFeedback::kSeconds;
    std::array<int, 6> m_listTimeOld{};
    bool m_isGameStarted = false;
    int m_curentLevel = 0;
    bool m_isPaused = false;
    float m_roadSpeedOnPause = 0.0f;
    // Road-clock position at the pause (song time + FirstTimeToPlay).
    float m_currentSongValue = 0.0f;

    void Init();
    // Coins earned while the app was closed, stored under COIN_OFFLINE.
    int CountToCoinOfflineEarned();
    // Holds the run as a pause does (road speed 0, song paused, state Paused) and keeps the
    // moment that SetStateForContinue rewinds from; opens nothing.
    void HoldRun();
    // Back to Playing from a hold: road speed restored, road and song rewound by
    // TimeRewindWhenPauseGame.
    void SetStateForContinue();
    void CheckGameLose(const EventPayload& payload);
    void OnButtonClose();

    void OnStartGame();
    void OnOpenPopUpReward();
    void OnSelectWeapon();
    void OnOpenPopUpLoseGame();
    void OnOpenPopUpSetting();
    void OnPauseGame();
    void OnGameContinue();

    std::string_view TypeName() const override { return "MainGameManager"; }
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

  private:
    void Greet();
    void KeepPauseMoment();
    void StopRoadAndSong();
    void OpenRevive();
    engine::Routine OpenReviveLater();
    // The score manager's counts; 0 without one.
    int GoodNoteCount() const;
    int BadNoteCount() const;
    int PlayerStateIndex() const;
    std::string_view PlayType() const { return IsReplay ? "replay" : "home"; }
};

}  // namespace Harbix::Gildrun
