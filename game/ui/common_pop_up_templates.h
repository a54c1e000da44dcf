#pragma once
// Templates of the common popups and the popup layer a scene adds to show them. The object tree
// of the layer, as scenario taps address it:
//
//   PopupCanvas                    UIPopUpManager, a canvas drawn above the HUD
//     BlackBG                      the dimming background (hidden until a popup asks for it)
//     PopUpParent/UI_PopUp_Setting/ButtonSound
//     BoardFull/...
#include <string_view>

#include "engine/core/game_object.h"
#include "game/ui/ui_pop_up_manager.h"

namespace Harbix::Gildrun {

class CommonPopUpTemplates {
  public:
    static constexpr std::string_view ResourcePathUIPopUpSetting = "UI/UI_PopUp_Setting";
    static constexpr std::string_view UI_POPUP_UPDATE_GAME = "Prefabs/UI_PopUp_UpdateGame";
    static constexpr std::string_view ResourcePathUIPopUpNotify = "UI/UI_PopUp_Notify";

    // Settings, update and notification popups. Buttons are children named after them:
    // ButtonClose everywhere; ButtonSound, ButtonMusic, ButtonVibration (settings);
    // ButtonUpdate (update); ButtonConfirm (notification, closes it like ButtonClose).
    static void Register();

    // The popup layer of a scene, with the notification template set.
    static UIPopUpManager* CreatePopUpLayer(engine::GameObject* parent = nullptr);
};

}  // namespace Harbix::Gildrun
