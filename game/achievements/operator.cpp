/*
 * Reduces the stream of values its property announces to crossings of the target, so achievements
 * hear only changes between done and undone.
 */
#include "game/achievements/operator.h"

#include <utility>

namespace Harbix::Achievement {

Operator::Operator(OperatorModel data, Property& property)
    : m_data(std::move(data)), m_property(&property), m_currentValue(property.Value()) {
    property.OnValueChanged.Add([this](int value) { OnValueChanged(value); });
}

void Operator::OnValueChanged(int value) {
    m_currentValue = value;
    if (value < m_data.TargetValue && m_isCompleted) {
        m_isCompleted = false;
        OnUndone.Notify();
    } else if (value >= m_data.TargetValue && !m_isCompleted) {
        m_isCompleted = true;
        OnDone.Notify();
    }
}

void Operator::Reset() {
    if (m_isCompleted) {
        // Cleared before the property is rewritten; otherwise a low initial value would send
        // undone a second time.
        m_isCompleted = false;
        OnUndone.Notify();
    }
    m_property->Reset();
}

}  // namespace Harbix::Achievement
