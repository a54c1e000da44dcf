/*
 * Stores the on state and makes the graphic match before SetIsOn notifies; setting the same value
 * again does not notify.
 */
#include "engine/ui/toggle.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on) {
    if (on == m_isOn) return;
    SetIsOnWithoutNotify(on);
    if (onValueChanged) onValueChanged(m_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    m_isOn = on;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (GameObject* g = graphic.Get(); g && g->ActiveSelf() != m_isOn) g->SetActive(m_isOn);
}

}  // namespace engine::ui
