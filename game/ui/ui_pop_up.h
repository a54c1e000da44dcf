#pragma once
// Base of every popup. A popup is shown by UIPopUpManager::CreatePopUp and hidden (never
// destroyed) by ClosePopUp; the next request for its template shows the same object again.
//
// Derived popups that override Start or OnEnable call the base version first: Start wires the
// close button, OnEnable refreshes the view and reports the show.
//
// The back key: while a popup is shown, UIPopUpManager keeps BackAction() on the back stack, so
// a press reaches the newest popup first and runs its OnBackKey.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/base/event_callback.h"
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

    // What the back key does to this popup: what its close button does when it shows one. A
    // popup without one decides through its own buttons (a revive countdown, an end-of-run
    // prize), and back leaves it as it is.
    virtual void OnBackKey();
    // The back stack's entry for this popup; it stays on top while the popup stays open.
    EventCallback BackAction();
    void OnButtonBackKey();

    // Optional close button.
    engine::Handle<UIButton> m_btnClosePopUp;
};

}  // namespace Harbix::Gildrun
