#pragma once
// Points the player to a newer version of the game (the address comes from remote
// configuration).
#include <string_view>

#include "game/ui/ui_pop_up.h"

namespace Harbix::Gildrun {

class UIPopUpUpdateGame : public UIPopUp {
  public:
    std::string_view TypeName() const override { return "UIPopUpUpdateGame"; }

    void OnButtonUpdate();
    void TrackingShowPopup() override;
    void TrackingClosePopup() override;
};

}  // namespace Harbix::Gildrun
