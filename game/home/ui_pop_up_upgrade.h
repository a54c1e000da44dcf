#pragma once
// The main game scene's home panel: three permanent upgrades bought with coins (or with a
// rewarded ad when the coins are short), and the ways to the settings, the song list and the
// skin shop. Closing it starts the run (OnClosePopUpUpgrade).
//
// Levels live in the preference store under GildrunConfig::BASE_UPGRADE, index 0 strength,
// 1 offline earning, 2 distance. The coin check uses m_currentCoin, taken when the popup opens
// and after each paid purchase; CoinChanged only refreshes the shown balance.
//
// Its template (RegisterTemplate) is built as scenario taps address it:
//   UI_PopUp_Upgrade/ButtonClose, ButtonSetting, ButtonListSong, ButtonShopSkin
//   UI_PopUp_Upgrade/ButtonStrength, ButtonOfflineEarning, ButtonDistance, each holding
//     Image (pay look), ImageReward (ad look), TxtLevel, TxtPrice, Particle
//   UI_PopUp_Upgrade/TxtCoin, TxtDistance
//   UI_PopUp_Upgrade/TxtLocked: in the empty box before any card unlocks, the level that
//     brings the first one ("Upgrades unlock at level 3", levels counted from 1 as on screen)
#include <array>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/render/particle_effect.h"
#include "engine/ui/text.h"
#include "game/base/event_payload.h"
#include "game/ui/ui_pop_up.h"

namespace Harbix::Gildrun {

class UIPopUpUpgrade : public UIPopUp {
  public:
    // The run opens it by this path.
    static constexpr std::string_view ResourcePathUIPopUpUpgrade = "UI/UI_PopUp_Upgrade";
    static constexpr int kUpgradeCount = 3;
    static constexpr int kStrength = 0;
    static constexpr int kOfflineEarning = 1;
    static constexpr int kDistance = 2;
    static constexpr int kBasePrice = 50;
    static constexpr std::string_view text_LevelUpGrade = "LEVEL ";
    // Analytics "type" of each upgrade.
    static constexpr std::array<std::string_view, kUpgradeCount> TrackingType = {
        "strength", "offline", "distance"};
    // Price steps the template gives m_listScore.
    static constexpr std::array<int, kUpgradeCount> kTemplatePriceSteps = {100, 150, 200};
    static constexpr std::array<std::string_view, kUpgradeCount> kButtonNames = {
        "ButtonStrength", "ButtonOfflineEarning", "ButtonDistance"};
    // The profile level (from 0) at which the first card, strength, shows.
    static constexpr int kFirstUpgradeLevel = 2;

    static void RegisterTemplate();

    // Price of the level after `level` for a price step; saturates instead of overflowing.
    static int Price(int priceStep, int level);
    // "1.1", "1.4", "1.7", "2", "2.3", ...
    static std::string DistanceFactorText(int level);

    std::string_view TypeName() const override { return "UIPopUpUpgrade"; }

    void OnEnable() override;
    void OnDisable() override;
    void ClosePopUp(bool hasSound = true, bool closeByButtonBack = false) override;
    // The home panel stays: closing it would start a run the player did not ask for.
    void OnBackKey() override {}

    void CheckIndex();
    void CheckLevel();
    void CheckScoreUpgrade();
    void CheckEnable();
    // Rewrites the shown balance only.
    void OnCoinChange(const EventPayload& sender = {});
    // Bound to the three upgrade buttons with 0, 1, 2.
    void OnClick(int index);
    void OnRewardUpgrade(int index);
    void OnButtonSetting();
    void OnButtonListSong();
    void OnButtonShopSkin();

    // Price of the next level of upgrade `index` at its current level.
    int PriceOf(int index) const;

    // Set by the template.
    std::array<engine::Handle<engine::GameObject>, kUpgradeCount> m_listImage;
    std::array<engine::Handle<engine::GameObject>, kUpgradeCount> m_listImageReward;
    std::array<int, kUpgradeCount> m_listScore = kTemplatePriceSteps;
    engine::Handle<engine::ui::Text> m_txtCoin;
    std::array<engine::Handle<engine::ui::Text>, kUpgradeCount> m_listTxtLevel;
    std::array<engine::Handle<engine::ui::Text>, kUpgradeCount> m_listTxtScoreUpgrade;
    std::array<engine::Handle<engine::ParticleEffect>, kUpgradeCount> m_particleOnClick;
    engine::Handle<engine::ui::Text> m_txtDistance;
    engine::Handle<engine::ui::Text> m_txtLocked;
    std::array<engine::Handle<engine::GameObject>, kUpgradeCount> m_listButtonUpgrades;

    int m_currentCoin = 0;
    std::array<int, kUpgradeCount> m_indexUpgrade{};

  private:
    static bool IsUpgradeIndex(int index);
    void SetButtonVisibility();
    void PlayEffect(int index);
};

}  // namespace Harbix::Gildrun
