/*
 * Runs a tap's listeners unless the button is disabled or still settling; ActionChanged sets the
 * deadline that IsSettling compares with the clock.
 */
#include "game/ui/ui_button.h"

#include <utility>

#include "engine/core/time.h"

namespace Harbix::Gildrun {

void UIButton::AddListener(Listener listener) {
    // Calling an empty std::function throws, so one is never stored.
    if (listener) m_onClick.push_back(std::move(listener));
}

void UIButton::ActionChanged() {
    // A repeat call restarts the wait: changes at 10.0 s and 10.3 s block taps until 10.7 s.
    m_settledAt = engine::Time::RealTimeSinceStart() + kSettleSeconds;
}

void UIButton::ActionChanged(std::initializer_list<engine::Handle<engine::GameObject>> objects) {
    for (const engine::Handle<engine::GameObject>& object : objects) {
        if (const engine::GameObject* o = object.Get()) {
            if (UIButton* button = o->GetComponent<UIButton>()) button->ActionChanged();
        }
    }
}

bool UIButton::IsSettling() const {
    return engine::Time::RealTimeSinceStart() < m_settledAt;
}

void UIButton::OnPointerClick() {
    if (!m_interactable || IsSettling()) return;
    // A listener may add listeners or close the popup that owns this button; run a copy.
    const std::vector<Listener> listeners = m_onClick;
    for (const Listener& listener : listeners) listener();
}

}  // namespace Harbix::Gildrun
