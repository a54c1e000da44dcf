#pragma once
// One condition, "property at least target", bound to its property. Several achievements may
// share it; it tells them when it becomes complete (done) or stops being complete (undone).
#include <string>

#include "game/achievements/achievement_models.h"
#include "game/achievements/notification.h"
#include "game/achievements/property.h"

namespace Harbix::Achievement {

class Operator {
  public:
    // Subscribes to `property`, which must outlive it. Starts incomplete, having seen the
    // property's present value.
    Operator(OperatorModel data, Property& property);

    Operator(const Operator&) = delete;
    Operator& operator=(const Operator&) = delete;

    const std::string& ID() const { return m_data.ID; }
    const OperatorModel& Data() const { return m_data; }
    int TargetValue() const { return m_data.TargetValue; }
    int CurrentValue() const { return m_currentValue; }
    bool IsCompleted() const { return m_isCompleted; }
    bool IsSoloUse() const { return m_data.IsSoloUse; }
    Property& GetProperty() const { return *m_property; }

    // Incomplete again (telling undone if it was complete), then the property back to its
    // initial value.
    void Reset();

    Notification<> OnDone;
    Notification<> OnUndone;

  private:
    void OnValueChanged(int value);

    OperatorModel m_data;
    Property* m_property;  // owned by the achievement manager
    int m_currentValue = 0;
    bool m_isCompleted = false;
};

}  // namespace Harbix::Achievement
