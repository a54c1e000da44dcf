#pragma once
// Takes over when the road reaches its end: picks the finale by the remote setting (the walk up
// the new end road, or the classic throw), decides between a lost run and a won one, reports the
// level result and lets the reward popups follow. Sits on an object of the main game scene.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "game/base/event_payload.h"
#include "game/player/player_score_manager.h"
#include "game/rules/gameplay_enums.h"
#include "game/run/main_game_manager.h"

namespace Harbix::Gildrun {

class GameResultController : public engine::Component {
  public:
    static constexpr std::string_view ResourcePathUIPopUpSideGame = "UI/UI_PopUp_SideGame";
    // Below this score the run is lost.
    static constexpr int SCORE_WIN = 50;
    // Weapon tiers of a won classic run.
    static constexpr int SCORE_WEAPON_DECENT = 120;
    static constexpr int SCORE_WEAPON_WEALTHY = 190;
    // The new end road: steps reached at full score.
    static constexpr int MAX_WALK_STEPS = 30;
    static constexpr float DELAY_SHOW_PROGESS = 3.5f;

    // Run HUD objects hidden when the reward popups take over.
    std::vector<engine::Handle<engine::GameObject>> m_arrayObjectsDisable;
    int m_objectDisableCount = 0;
    engine::Handle<engine::ui::Canvas> m_canvasUIPopup;
    engine::Handle<PlayerScoreManager> m_playerScore;
    engine::Handle<MainGameManager> mainGameManager;
    engine::Handle<engine::GameObject> m_uiPopupSideGame;
    // Seconds left before the reward popups after a lost run.
    float m_delayShowProgess = 0.0f;
    // No reward popup is pending.
    bool m_progessShowed = true;

    static TypeOfWeapon WeaponTier(int score);
    static int WalkSteps(int score);

    void OnPlayMiniGame();
    void OnSetUpWeapon(const EventPayload& payload);
    void OnOpenPopupReward();
    // The new-style end road's staircase gets the runner and its money stack.
    void OnEndRoadSpawned(const EventPayload& payload);
    void WalkExcute();
    void ThrowExcute();
    void DisableObject();

    std::string_view TypeName() const override { return "GameResultController"; }
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

  private:
    void ArmRewardPopups();
    void ReportLevelCompleted();
};

}  // namespace Harbix::Gildrun
