#pragma once
// Offered when the runner dies on the road: a rewarded ad continues the same run, declining
// restarts the level. A ring and a seconds count run down while it is open; the close button
// may wait a few seconds before it shows. The run manager calls SetupDisplay right after it
// opens the popup.
//
// One ad per opening: taps on continue while an ad is showing, or after the popup has decided
// (continued, declined or timed out), start nothing. The countdown stands still while an ad runs.
//
// Its template (RegisterTemplate), as scenario taps address it:
//   UI_PopUp_Revive/ButtonContinue, ButtonClose, Ring/FillCircle, Ring/TxtTimeRemaining
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/ui_pop_up.h"

namespace Harbix::Gildrun {

class UIPopUpRevive : public UIPopUp {
  public:
    static constexpr std::string_view ResourcePathUIPopUpRevive = "UI/UI_PopUp_Revive";

    static void RegisterTemplate();

    std::string_view TypeName() const override { return "UIPopUpRevive"; }

    void OnEnable() override;
    void Update() override;
    void TrackingShowPopup() override;
    void TrackingClosePopup() override;

    void SetupDisplay();
    void OnButtonContinue();
    void OnButtonClose();

    // True once the popup has continued, declined or timed out in this opening.
    bool IsDecided() const { return m_isDecided; }

    // Set by the template.
    engine::Handle<engine::ui::Image> m_fillCircle;
    engine::Handle<engine::ui::Text> m_txtTimeRemaining;
    engine::Handle<engine::GameObject> m_buttonClose;

    float m_timeClose = 5.0f;
    float m_countdownTime = 0.0f;
    bool m_isViewingAds = false;
    bool m_isAutoClose = true;
    float m_timeEnableButtonClose = 0.0f;

  private:
    void ResetCountdown();
    void ShowSeconds();
    void ShowCloseButton(bool show);
    // The run is over: back to the start of the level.
    void RestartLevel();

    bool m_isDecided = false;
    // The whole seconds on screen, so the text changes only when the number does.
    int m_shownSeconds = -1;
    // Tells an ad that answers late which opening it belongs to.
    int m_opening = 0;
};

}  // namespace Harbix::Gildrun
