#pragma once
// Shown after the skin progress popup: it credits the run's score as coins and starts the next
// level. A needle swings over three zones; watching a rewarded ad multiplies the coins by the
// zone it points at (X2, X5 or X3). Coins fly to the balance, are paid half a second later,
// and half a second after that the next level's song starts.
//
// One payout per opening: taps while the ad is showing, or once crediting has started, start
// nothing new.
//
// Its template (RegisterTemplate), as scenario taps address it:
//   UI_PopUp_Endgame_Reward/ButtonReward, ButtonNext, ButtonReward/TxtGetXCoin
//   UI_PopUp_Endgame_Reward/Wallet/TxtCoin, Earned/TxtCoinEarned, Gauge/Needle
//   UI_PopUp_Endgame_Reward/Destination, DefaultSpawnCoin, RewardSpawnCoin, Coins/Coin0 .. Coin19
#include <array>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"
#include "game/endgame/end_popup_tuning.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_pop_up.h"

namespace Harbix::Gildrun {

class UIPopUpEndgameReward : public UIPopUp {
  public:
    static constexpr std::string_view ResourcePathUIPopUpReward = "UI/UI_PopUp_Endgame_Reward";
    // Set once the road clock of a run passes 15 s.
    static inline bool CanTrackingFirstResult = false;

    static void RegisterTemplate();

    // The multiplier the needle selects at `angle` degrees (0 up, positive to the left); 0 when
    // the angle lies outside every zone.
    static int MultiplierForAngle(float angle);

    std::string_view TypeName() const override { return "UIPopUpEndgameReward"; }

    void OnEnable() override;
    void Update() override;

    void OnButtonReward();
    void OnButtonNextLevel();

    // Crediting has started in this opening.
    bool IsCrediting() const { return m_isCrediting; }

    // Set by the template.
    engine::Handle<engine::GameObject> m_rectClockWise;
    engine::Handle<engine::ui::Text> m_textGetXCoin;
    engine::Handle<engine::ui::Text> m_textCoin;
    engine::Handle<engine::ui::Text> m_textCoinEarned;
    engine::Handle<engine::GameObject> m_objDefaultSpawnCoin;
    engine::Handle<engine::GameObject> m_objRewardSpawnCoin;
    engine::Handle<engine::GameObject> m_objDestination;
    float m_speed = EndPopupTuning::kNeedleSpeed;
    float distanceSquareSpawn = 0.7f;
    int numberOfCoin = EndPopupTuning::kCoinsDefault;
    int numberOfCoin1 = EndPopupTuning::kCoinsReward;
    std::vector<engine::Handle<engine::GameObject>> listImageCoin;
    // Entry 0: the next-level button; entry 1: the reward button.
    std::array<engine::Handle<UIButton>, 2> m_listButton;

    bool m_isSpin = false;
    float m_angle = 0.0f;
    int m_score = 0;
    int m_indexMulti = 0;
    bool m_isFirstTimeGameResult = false;

  private:
    void ReadMultiplier();
    void SetButtonInteractable(std::size_t entry, bool interactable);
    void Show(const glm::vec3& startPosition, const glm::vec3& destinationPosition, int number);
    void StartCrediting();
    engine::Routine IECredit();
    void StartNextLevel();
    void ResetCoins();
    glm::vec3 PositionOf(const engine::Handle<engine::GameObject>& object) const;

    bool m_isViewingAds = false;
    bool m_isCrediting = false;
    // Tells an ad that answers late which opening it belongs to.
    int m_opening = 0;
};

}  // namespace Harbix::Gildrun
