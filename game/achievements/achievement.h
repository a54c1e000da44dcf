#pragma once
// One achievement: unlocked when all of its conditions hold. Conditions are bound to operators
// that the manager hands out (and shares between achievements with the same condition).
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/achievements/achievement_models.h"
#include "game/achievements/notification.h"
#include "game/achievements/operator.h"

namespace Harbix::Achievement {

class Achievement {
  public:
    // The operator for a condition (its ID written in), or null when it cannot be made.
    using OperatorSource = std::function<Operator*(OperatorModel& condition)>;

    // A condition without an operator stops the binding: that condition and the ones after it
    // have none, so the achievement can never unlock. The operators must outlive it.
    Achievement(AchievementDataModel data, const OperatorSource& operators);

    Achievement(const Achievement&) = delete;
    Achievement& operator=(const Achievement&) = delete;

    const std::string& ID() const { return m_data.ID; }
    AchievementTag Tag() const { return m_data.Tag; }
    const AchievementDataModel& Data() const { return m_data; }
    void SetClaimed(bool claimed) { m_data.IsClaimed = claimed; }
    void SetUnlocked(bool unlocked) { m_data.IsUnlocked = unlocked; }

    // 0..1: each condition weighs 1/n, an incomplete one in proportion to its current value.
    float Progress() const;
    // "current/target" over the bound conditions, current capped at target.
    std::string ProgressString() const;

    // Not claimed, not unlocked, every condition's operator and property reset.
    void Reset();

    // Told once per unlock.
    Notification<Achievement&> OnAchievementCompleted;

  private:
    void OnOperatorDone();

    AchievementDataModel m_data;
    // Condition index -> its operator; conditions after an unbindable one are absent.
    std::vector<std::pair<std::size_t, Operator*>> m_operators;
    int m_totalOperator = 0;
    int m_operatorCompleted = 0;
};

}  // namespace Harbix::Achievement
