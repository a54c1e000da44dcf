#pragma once
// Shown when a run is lost: one replay button that starts the same level again.
//
// Its template (RegisterTemplate), as scenario taps address it:
//   UI_PopUp_Endgame_Lose/ButtonReplay
#include <string_view>

#include "engine/core/object.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_pop_up.h"

namespace Harbix::Gildrun {

class UIPopUpEndgameLose : public UIPopUp {
  public:
    static constexpr std::string_view ResourcePathUIPopUpEndgameLose = "UI/UI_PopUp_Endgame_Lose";

    static void RegisterTemplate();

    std::string_view TypeName() const override { return "UIPopUpEndgameLose"; }

    void OnEnable() override;

    // Starts the level again; a second tap before the scene changes does nothing.
    void Replay();

    // Set by the template.
    engine::Handle<UIButton> m_bttnReplay;
};

}  // namespace Harbix::Gildrun
