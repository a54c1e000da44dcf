#include "engine/ui/button.h"

namespace engine::ui {

void Button::OnPointerClick() {
    if (!interactable) return;
    // By index: a listener may add another or clear them all.
    for (std::size_t i = 0; i < m_onClick.size(); ++i) {
        if (m_onClick[i]) m_onClick[i]();
    }
}

}  // namespace engine::ui
