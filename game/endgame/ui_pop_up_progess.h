#pragma once
// Shown first after every finished run: a wing picture that fills by one step per run towards a
// randomly chosen locked wing, or, once every wing is owned, towards a coin prize. At a full bar
// a rewarded ad grants the prize; "No thanks" leaves the bar full for the next run. Either way
// the popup hands over to the reward popup. The run manager calls Init right after opening it.
//
// One hand-over per opening: taps while the ad is showing, or after the hand-over, start
// nothing; the prize is granted at most once per opening.
//
// Its template (RegisterTemplate), as scenario taps address it:
//   UI_PopUp_Endgame_Progess/ButtonAds, ButtonNoThanks, ButtonNext, TxtPercent, Wallet/TxtCoin
//   UI_PopUp_Endgame_Progess/Item/ItemNull, Item/ItemFill
//   UI_PopUp_Endgame_Progess/Item/Silhouette/Wing<Kind>/<piece>, Silhouette/Coin/<piece>
//
// The prize shows as a dark silhouette of its shop picture that colours in from the bottom as
// the bar fills: every piece's coloured copy fills up to the same line across the whole shape.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/ui_pop_up.h"

namespace Harbix::Gildrun {

class UIPopUpProgess : public UIPopUp {
  public:
    static constexpr std::string_view ResourcePathUIPopUpProgess = "UI/UI_PopUp_Endgame_Progess";

    static void RegisterTemplate();

    std::string_view TypeName() const override { return "UIPopUpProgess"; }

    void OnEnable() override;
    void OnDisable() override;
    void TrackingShowPopup() override;

    // `action` runs once, when the popup hands over to the reward popup.
    void Init(std::function<void()> action);
    void OnButtonGetReward();
    void OnButtonNextLevel();

    // Set by the template.
    engine::Handle<engine::ui::Image> m_imgItem;
    engine::Handle<engine::ui::Image> m_imgItemNull;
    // Indexed by the wing's AvatarID.
    std::vector<std::string> m_arrayWingSprites;
    std::vector<std::string> m_arrayWingSpritesNull;
    engine::Handle<engine::ui::Text> m_textPercent;
    engine::Handle<engine::ui::Text> m_textCoin;
    engine::Handle<engine::GameObject> m_buttonAds;
    engine::Handle<engine::GameObject> m_buttonNoThanks;
    engine::Handle<engine::GameObject> m_buttonNext;
    // Silhouette, then picture.
    std::array<std::string, 2> m_spriteCoinReward;

    // One piece of a prize's silhouette: its dark shape, the coloured copy over it that fills
    // from the bottom, and the vertical extent it covers in the item's space.
    struct SilhouettePiece {
        engine::Handle<engine::ui::Image> dark;
        engine::Handle<engine::ui::Image> fill;
        float bottom = 0.0f;
        float top = 0.0f;
    };
    struct Silhouette {
        engine::Handle<engine::GameObject> root;
        std::vector<SilhouettePiece> pieces;
        float bottom = 0.0f;
        float top = 0.0f;
    };
    // One per wing shape, and the one the prize shows (a copy of its handles).
    std::vector<Silhouette> m_wingSilhouettes;
    Silhouette m_wingSilhouette;
    Silhouette m_coinSilhouette;

    // How full a piece spanning pieceBottom..pieceTop is when the shape spanning
    // shapeBottom..shapeTop is coloured up to `progress` (0..1) of its height.
    static float PieceFill(float progress, float pieceBottom, float pieceTop, float shapeBottom,
                           float shapeTop);
    // The bar and the shown silhouette at `progress` (0..1).
    void SetProgressFill(float progress);

    std::function<void()> onpopupClose;
    bool m_isRewardCoin = true;

  private:
    void OnCoinChanged();
    // A new target when there is none or the current one is owned already.
    static void EnsureTargetWing();
    static void ChooseNewTarget();
    void ShowReward();
    void ShowPercent();
    void GrantPrize();
    void HandOver();
    void Hide();
    void SetPercentText(int percent);

    bool m_isViewingAds = false;
    bool m_isHandedOver = false;
    bool m_isPrizeGranted = false;
    // Tells an ad that answers late which opening it belongs to.
    int m_opening = 0;
};

}  // namespace Harbix::Gildrun
