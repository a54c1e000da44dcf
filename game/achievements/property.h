#pragma once
// A named counter. Its model is the live state: Value reads and writes CurrentValue, and every
// write tells the subscribers, even when the value stays the same.
#include <string>

#include "game/achievements/achievement_models.h"
#include "game/achievements/notification.h"

namespace Harbix::Achievement {

class Property {
  public:
    explicit Property(PropertyModel model);
    // Makes its own model (tag Once) and writes `value`.
    Property(std::string id, int initialValue, int value);

    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;

    const std::string& ID() const { return m_data.ID; }
    AchievementTag Tag() const { return m_data.Tag; }
    int Value() const { return m_data.CurrentValue; }
    void SetValue(int value);
    // Adds `delta`, saturating at the limits of int.
    void Increase(int delta);
    // Writes InitValue.
    void Reset();
    const PropertyModel& Model() const { return m_data; }

    Notification<int> OnValueChanged;

  private:
    PropertyModel m_data;
};

}  // namespace Harbix::Achievement
