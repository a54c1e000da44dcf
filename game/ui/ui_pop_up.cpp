/*
 * Gives popups their shared life cycle: Start connects the optional close button, OnEnable
 * refreshes the view and reports the show, and closing hides the object, through the manager if
 * there is one, before reporting the close.
 */
#include "game/ui/ui_pop_up.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/ui/ui_hooks.h"
#include "game/ui/ui_pop_up_manager.h"

namespace Harbix::Gildrun {

void UIPopUp::Start() {
    if (UIButton* close = m_btnClosePopUp.Get()) {
        engine::Handle<UIPopUp> self(this);
        close->AddListener([self] {
            if (UIPopUp* popup = self.Get()) popup->OnButtonClosePopUp();
        });
    }
}

void UIPopUp::OnEnable() {
    UpdateView();
    TrackingShowPopup();
}

void UIPopUp::OnButtonClosePopUp() {
    // The call is virtual, so a derived popup's own closing steps run for the button too.
    ClosePopUp(true, false);
}

void UIPopUp::ClosePopUp(bool hasSound, bool /*closeByButtonBack*/) {
    if (hasSound) UIHooks::PlayButtonSound();
    if (UIPopUpManager* manager = UIPopUpManager::Instance()) {
        manager->DisablePopUp(&gameObject());
    } else {
        // Without a manager there is no list or background to keep; hiding is still right.
        engine::Log::Warning("[UI] popup " + gameObject().Name() + " closed without a manager");
        gameObject().SetActive(false);
    }
    TrackingClosePopup();
}

}  // namespace Harbix::Gildrun
