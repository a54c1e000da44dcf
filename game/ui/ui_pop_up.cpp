#include "game/ui/ui_pop_up.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/ui/button_back_stack.h"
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

EventCallback UIPopUp::BackAction() {
    return MakeCallback(this, &UIPopUp::OnButtonBackKey);
}

void UIPopUp::OnButtonBackKey() {
    ButtonBackStack* stack = ButtonBackStack::Installed();
    if (!gameObject().ActiveInHierarchy()) {
        // Hidden without the manager: the press belongs to what is under it.
        if (stack) stack->ExcuteButtonBackAction();
        return;
    }
    // Back on top before the popup acts: closing takes it out again, a popup opened from here
    // goes above it.
    if (stack) stack->AddButtonBackAction(BackAction());
    OnBackKey();
}

void UIPopUp::OnBackKey() {
    const UIButton* close = m_btnClosePopUp.Get();
    if (close && close->gameObject().ActiveInHierarchy()) ClosePopUp(true, true);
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
