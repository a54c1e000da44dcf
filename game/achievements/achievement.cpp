/*
 * Binds one achievement's conditions to shared operators and follows them until it unlocks. The
 * constructor subscribes OnOperatorDone to the operators, and that handler recounts completed
 * conditions and raises OnAchievementCompleted when all hold. The progress methods read the
 * operators' current values on demand, so nothing about progress is cached for them.
 */
#include "game/achievements/achievement.h"

#include <algorithm>
#include <utility>

namespace Harbix::Achievement {

Achievement::Achievement(AchievementDataModel data, const OperatorSource& operators)
    : m_data(std::move(data)), m_totalOperator(static_cast<int>(m_data.ListConditions.size())) {
    for (std::size_t i = 0; i < m_data.ListConditions.size(); ++i) {
        Operator* op = operators ? operators(m_data.ListConditions[i]) : nullptr;
        // The total still counts the whole list: with three conditions and the second unbindable,
        // at most one of three completes.
        if (!op) break;
        // A solo condition reports to the first achievement that took it, and to no other.
        if (!op->IsSoloUse() || op->OnDone.Count() == 0) {
            op->OnDone.Add([this] { OnOperatorDone(); });
        }
        // No undone handler: an unlocked achievement stays unlocked when a condition stops
        // holding.
        m_operators.emplace_back(i, op);
    }
}

void Achievement::OnOperatorDone() {
    // Recounted from scratch, so a condition that stopped holding is not counted and a repeated
    // notice adds nothing.
    m_operatorCompleted = static_cast<int>(std::count_if(
        m_operators.begin(), m_operators.end(), [](const std::pair<std::size_t, Operator*>& entry) {
            return entry.second->IsCompleted();
        }));
    if (m_operatorCompleted != m_totalOperator || m_data.IsUnlocked) return;
    // Set before notifying, so handlers receive a record already marked unlocked.
    m_data.IsUnlocked = true;
    OnAchievementCompleted.Notify(*this);
}

float Achievement::Progress() const {
    if (m_totalOperator == 0) return 0.0f;
    // With two conditions, one complete and one at 3 of 10, the sum is 0.5 + 0.5 * 0.3 = 0.65.
    const double share = 1.0 / m_totalOperator;
    double sum = 0.0;
    for (const auto& [index, op] : m_operators) {
        if (op->IsCompleted()) {
            sum += share;
        } else if (op->TargetValue() > 0) {
            const double part = static_cast<double>(op->CurrentValue()) / op->TargetValue();
            sum += share * std::clamp(part, 0.0, 1.0);
        }
    }
    return static_cast<float>(std::clamp(sum, 0.0, 1.0));
}

std::string Achievement::ProgressString() const {
    long long current = 0;
    long long target = 0;
    for (const auto& [index, op] : m_operators) {
        current += op->CurrentValue();
        target += op->TargetValue();
    }
    // The cap applies to the sums: 15/10 and 0/10 give "15/20".
    return std::to_string(std::min(current, target)) + "/" + std::to_string(target);
}

void Achievement::Reset() {
    m_data.IsClaimed = false;
    m_data.IsUnlocked = false;
    for (const auto& [index, op] : m_operators) op->Reset();
}

}  // namespace Harbix::Achievement
