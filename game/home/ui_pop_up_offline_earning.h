#pragma once
// Coins earned while the player was away (counted by the run controller into "coin_offline"),
// claimed as they are or doubled for a rewarded ad. A claim sends coin images flying to the
// balance and pays 0.6 s later, then closes the popup.
//
// A claim pays once per opening: taps during those 0.6 s, a double after a claim, or a reward
// that arrives after one, start no second payout.
//
// Its template (RegisterTemplate), as scenario taps address it:
//   UI_PopUp_Earning/ButtonClaim, ButtonReward, ButtonClose, TxtClaim, TxtReward
//   UI_PopUp_Earning/Destination, DefaultSpawnCoin, RewardSpawnCoin, Coins/Coin0 .. Coin19
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"
#include "game/ui/ui_pop_up.h"

namespace Harbix::Gildrun {

class UIPopUpOfflineEarning : public UIPopUp {
  public:
    // The run opens it by this path.
    static constexpr std::string_view ResourcePathUIPopUpEarning = "UI/UI_PopUp_Earning";
    static constexpr int kClaimCoins = 15;
    static constexpr int kRewardCoins = 20;
    static constexpr int kTemplateCoinImages = 20;
    static constexpr float kPayoutDelay = 0.6f;
    static constexpr float kCoinLifetime = 1.35f;
    static constexpr float kFlyToDestination = 0.45f;

    static void RegisterTemplate();

    std::string_view TypeName() const override { return "UIPopUpOfflineEarning"; }

    void OnEnable() override;

    void OnClickClaim();
    void OnClickReward();
    // Claims when there is something to claim, otherwise closes. The template's close button
    // calls this one.
    void OnButtonClosePopUp();
    // As the close button: coins due are claimed, not lost.
    void OnBackKey() override { OnButtonClosePopUp(); }
    void Show(const glm::vec3& startPosition, const glm::vec3& destinationPosition, int number);
    engine::Routine WaitCoinFly();

    // A claim (plain or doubled) was accepted since the popup opened.
    bool IsClaimed() const { return m_isClaimed; }

    // Set by the template.
    engine::Handle<engine::GameObject> m_objDestination;
    std::vector<engine::Handle<engine::GameObject>> listImageCoin;
    float distanceSquareSpawn = 0.7f;
    engine::Handle<engine::GameObject> m_objDefaultSpawnCoin;
    engine::Handle<engine::GameObject> m_objRewardSpawnCoin;
    engine::Handle<engine::ui::Text> m_txtClaim;
    engine::Handle<engine::ui::Text> m_txtReward;
    engine::Handle<engine::GameObject> m_buttonEarned;
    engine::Handle<engine::GameObject> m_buttonReward;

    int m_coinEarned = 0;

  private:
    // Starts the flight and the payout unless a claim was already accepted.
    bool Claim(const engine::Handle<engine::GameObject>& spawn, int number);
    // Coins left mid-flight when the popup last closed go back to the pool.
    void ResetCoins();
    glm::vec3 PositionOf(const engine::Handle<engine::GameObject>& object) const;

    bool m_isClaimed = false;
    bool m_isPaid = false;
    // Tells a reward that arrives late which opening it belongs to.
    int m_opening = 0;
};

}  // namespace Harbix::Gildrun
