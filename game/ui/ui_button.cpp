#include "game/ui/ui_button.h"

#include <utility>

namespace Harbix::Gildrun {

void UIButton::AddListener(Listener listener) {
    if (listener) m_onClick.push_back(std::move(listener));
}

void UIButton::OnPointerClick() {
    if (!m_interactable) return;
    // A listener may add listeners or close the popup that owns this button; run a copy.
    const std::vector<Listener> listeners = m_onClick;
    for (const Listener& listener : listeners) listener();
}

}  // namespace Harbix::Gildrun
