#pragma once
// Base of every popup. A popup is shown by UIPopUpManager::CreatePopUp and hidden (never
// destroyed) by ClosePopUp; the next request for its template shows the same object again.
//
// Derived popups that override Start or OnEnable call the base version first: Start wires the
// close button, OnEnable refreshes the view and reports the show.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/ui/ui_button.h"

namespace Harbix::Gildrun {

class UIPopUp : public engine::Component {
  public:
    std::string_view TypeName() const override { return "UIPopUp"; }

    void Start() override;
    void OnEnable() override;

    virtual void UpdateView() {}
    virtual void ClosePopUp(bool hasSound = true, bool closeByButtonBack = false);
    virtual void TrackingShowPopup() {}
    virtual void TrackingClosePopup() {}

    void OnButtonClosePopUp();

    // Optional close button.
    engine::Handle<UIButton> m_btnClosePopUp;
};

}  // namespace Harbix::Gildrun
