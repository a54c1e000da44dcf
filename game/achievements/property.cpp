/*
 * Resets and increases go through SetValue, which stores before it notifies, so a handler that
 * reads Value sees the new number.
 */
#include "game/achievements/property.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Harbix::Achievement {

Property::Property(PropertyModel model) : m_data(std::move(model)) {}

Property::Property(std::string id, int initialValue, int value) {
    m_data.ID = std::move(id);
    m_data.InitValue = initialValue;
    // Nobody can have subscribed yet, so this write is heard by no one.
    SetValue(value);
}

void Property::SetValue(int value) {
    m_data.CurrentValue = value;
    OnValueChanged.Notify(value);
}

void Property::Increase(int delta) {
    // Stored counts come from the save file; a huge one must not overflow.
    const long long sum = static_cast<long long>(m_data.CurrentValue) + delta;
    // With 2147483647 stored, a delta of 1 stays at 2147483647.
    SetValue(static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max())));
}

void Property::Reset() {
    SetValue(m_data.InitValue);
}

}  // namespace Harbix::Achievement
