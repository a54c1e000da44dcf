#pragma once
// The pause popup over a held run (RunPause): resume (a 3-2-1 countdown, then the run goes on),
// the settings popup above it, or home (the run is left as the run manager's close leaves it).
// The back key resumes, as the resume button does.
//
// Its template (RegisterTemplate), as scenario taps address it:
//   UI_PopUp_Pause/ButtonResume, ButtonSetting, ButtonHome
#include <string_view>

#include "game/ui/ui_pop_up.h"

namespace Harbix::Gildrun {

class UIPopUpPause : public UIPopUp {
  public:
    static constexpr std::string_view ResourcePathUIPopUpPause = "UI/UI_PopUp_Pause";

    static void RegisterTemplate();

    std::string_view TypeName() const override { return "UIPopUpPause"; }
    void OnBackKey() override { OnButtonResume(); }

    void OnButtonResume();
    void OnButtonSetting();
    void OnButtonHome();
};

}  // namespace Harbix::Gildrun
