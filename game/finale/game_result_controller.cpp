/*
 * Runs the finale once OnPlayMiniGame arrives: the remote setting picks the walk, which turns the
 * score into a step for the staircase, or the throw, which splits runs into lost and won. A won
 * throw opens a popup that stays hidden until OnSetUpWeapon brings the weapon, while a lost one
 * arms a countdown that Update runs down before posting OnOpenPopUpReward. The walk needs
 * OnEndRoadSpawned to have given the staircase its runner and counter first.
 */
#include "game/finale/game_result_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/content/remote_config.h"
#include "game/endgame/ui_pop_up_side_game.h"
#include "game/finale/cut_scene_end_game.h"
#include "game/ports/ports.h"
#include "game/profile/profile_manager.h"
#include "game/rules/event_in_game_config.h"
#include "game/run/map_loader_controller.h"
#include "game/run/run_popups.h"

namespace Harbix::Gildrun {
namespace {

std::string Text(int value) {
    return std::to_string(value);
}

}  // namespace

// Lower bounds are inclusive: 119 is Broke, 120 to 189 Decent, 190 and up Wealthy. ThrowExcute
// asks only for scores that have reached SCORE_WIN.
TypeOfWeapon GameResultController::WeaponTier(int score) {
    if (score < SCORE_WEAPON_DECENT) return TypeOfWeapon::Broke;
    if (score < SCORE_WEAPON_WEALTHY) return TypeOfWeapon::Decent;
    return TypeOfWeapon::Wealthy;
}

// Score 100 is 100 / 190 = 0.526 of full, times 30 is 15.8, cut to 15. The division is done in
// double because whole numbers would give 0 for positive scores under 190. Scores past 190 stay at
// 30, which ClimbTo then clamps to the last step.
int GameResultController::WalkSteps(int score) {
    // A negative score reaches no step.
    const double share = std::clamp(static_cast<double>(score) / SCORE_WEAPON_WEALTHY, 0.0, 1.0);
    return static_cast<int>(std::trunc(share * MAX_WALK_STEPS));
}

void GameResultController::OnEnable() {
    RegisterListener(this, EventInGameConfig::OnPlayMiniGame,
                     MakeCallback(this, &GameResultController::OnPlayMiniGame));
    RegisterListener(this, EventInGameConfig::OnSetUpWeapon,
                     MakeCallback(this, &GameResultController::OnSetUpWeapon));
    // OnOpenPopupReward answers the closing of the progress popup, not the OnOpenPopUpReward event
    // that Update posts.
    RegisterListener(this, EventInGameConfig::OnProgessPopUpClosed,
                     MakeCallback(this, &GameResultController::OnOpenPopupReward));
    RegisterListener(this, EventInGameConfig::OnEndRoadSpawned,
                     MakeCallback(this, &GameResultController::OnEndRoadSpawned));
}

void GameResultController::OnDisable() {
    RemoveListener(this, EventInGameConfig::OnPlayMiniGame,
                   MakeCallback(this, &GameResultController::OnPlayMiniGame));
    RemoveListener(this, EventInGameConfig::OnSetUpWeapon,
                   MakeCallback(this, &GameResultController::OnSetUpWeapon));
    RemoveListener(this, EventInGameConfig::OnProgessPopUpClosed,
                   MakeCallback(this, &GameResultController::OnOpenPopupReward));
    RemoveListener(this, EventInGameConfig::OnEndRoadSpawned,
                   MakeCallback(this, &GameResultController::OnEndRoadSpawned));
}

void GameResultController::Start() {
    // Taken once: objects added to the list after this are not hidden by DisableObject.
    m_objectDisableCount = static_cast<int>(m_arrayObjectsDisable.size());
    if (!mainGameManager.Get()) {
        engine::Log::Warning(
            "GameResultController: no run manager; results report a home run unlocked by ads");
    }
}

// Idle until ArmRewardPopups clears the flag. The flag is set again before the post, so each
// countdown that runs out sends the event once.
void GameResultController::Update() {
    if (!m_progessShowed) {
        m_delayShowProgess -= engine::Time::DeltaTime();
        if (m_delayShowProgess <= 0.0f) {
            m_progessShowed = true;
            PostEvent(this, EventInGameConfig::OnOpenPopUpReward);
        }
    }
}

void GameResultController::OnPlayMiniGame() {
    if (RemoteConfig::Current().UseEngGameNew) {
        WalkExcute();
    } else {
        ThrowExcute();
    }
    ReportLevelCompleted();
}

// With no manager both flags are false and the report says ads and home. A first run counts as
// free but still as home; a replay is reported as free and replay.
void GameResultController::ReportLevelCompleted() {
    const MainGameManager* manager = mainGameManager.Get();
    const bool replay = manager && manager->IsReplay;
    const bool firstRun = manager && manager->IsfirstTimePlayGame;
    const std::string level = Text(ProfileManager::Instance().CurrentLevel());
    Ports::Analytics().LogEventAccumulated(
        "level_completed", {{"level_name", level},
                            {"level_unlock_type", replay || firstRun ? "free" : "ads"},
                            {"level_play_type", replay ? "replay" : "home"},
                            {"level_oder", level}});
}

// No score loses on this path and the reward countdown is not armed; a low score simply picks a
// low step, such as 12 for a score of 80.
void GameResultController::WalkExcute() {
    PostEvent(this, EventInGameConfig::OnPlayerSpreadMoney,
              WalkSteps(PlayerScoreManager::PlayerScore));
}

// Calling this during a running countdown starts the full 3.5 seconds over.
void GameResultController::ArmRewardPopups() {
    m_progessShowed = false;
    m_delayShowProgess = DELAY_SHOW_PROGESS;
}

void GameResultController::ThrowExcute() {
    // Read once so that the verdict, the camera, the weapon tier and the popup agree on one score:
    // 49 loses, 50 wins.
    const int score = PlayerScoreManager::PlayerScore;
    if (score < SCORE_WIN) {
        PostEvent(this, EventInGameConfig::CheckGameLose, true);
        Ports::Ads().ShowInterstitialAds();
        PostEvent(this, EventInGameConfig::OnPlayerDance);
        ArmRewardPopups();
        Ports::Analytics().LogEventAccumulated(
            "level_fail", {{"level_name", Text(ProfileManager::Instance().CurrentLevel())}});
        return;
    }
    PostEvent(this, EventInGameConfig::CheckGameLose, false);
    PostEvent(this, EventInGameConfig::OnSetCameraEndGame, score);
    engine::GameObject* popup = OpenRunPopUp(ResourcePathUIPopUpSideGame, false);
    // Stored before the null check, so a failed open also clears any earlier popup and
    // OnSetUpWeapon then logs its warning.
    m_uiPopupSideGame = popup;
    if (!popup) {
        // Without the throw popup nothing would ever post the reward popups.
        engine::Log::Warning(
            "GameResultController: no throw popup; the reward popups follow as after a lost run");
        ArmRewardPopups();
        return;
    }
    if (auto* side = popup->GetComponent<UIPopUpSideGame>()) {
        side->SetUpDefault(ToInt(WeaponTier(score)));
        const PlayerScoreManager* scoreManager = m_playerScore.Get();
        side->SetUpScore(score, scoreManager ? ToInt(scoreManager->GetPlayerStar()) : 0);
    }
    popup->SetActive(false);
}

void GameResultController::OnSetUpWeapon(const EventPayload& payload) {
    engine::GameObject* popup = m_uiPopupSideGame.Get();
    if (!popup) {
        engine::Log::Warning("GameResultController: a weapon arrived with no throw popup open");
        return;
    }
    popup->SetActive(true);
    if (auto* side = popup->GetComponent<UIPopUpSideGame>())
        side->SetUpWeapon(payload.GetGameObject());
}

// The smaller count guards against a list that has shrunk since Start; objects already destroyed
// are passed over.
void GameResultController::DisableObject() {
    const int count =
        std::min(m_objectDisableCount, static_cast<int>(m_arrayObjectsDisable.size()));
    for (int i = 0; i < count; ++i) {
        if (engine::GameObject* object = m_arrayObjectsDisable[static_cast<std::size_t>(i)].Get()) {
            object->SetActive(false);
        }
    }
}

// Must come before the climb: with no runner the staircase's Update returns early and no step is
// paid, and with no counter the countdown is not shown.
void GameResultController::OnEndRoadSpawned(const EventPayload& payload) {
    engine::GameObject* endRoad = payload.GetGameObject();
    auto* staircase = endRoad ? endRoad->GetComponentInChildren<CutSceneEndGame>(true) : nullptr;
    if (!staircase) {
        engine::Log::Warning("Finale: the new end road has no staircase");
        return;
    }
    // The money stack may be missing (a scene without one).
    const MapLoaderController* road =
        engine::World::Current().FindObjectOfType<MapLoaderController>();
    staircase->Init(road ? road->m_player.Get() : nullptr,
                    road ? road->m_playerMoneyController.Get() : nullptr);
    staircase->m_counter = m_playerScore;
}

void GameResultController::OnOpenPopupReward() {
    DisableObject();
    if (engine::ui::Canvas* canvas = m_canvasUIPopup.Get()) {
        canvas->renderMode = engine::ui::RenderMode::ScreenSpaceCamera;
    }
}

}  // namespace Harbix::Gildrun
