#pragma once
// A casino gate: each activation draws its reward from weighted options; touching it plays the
// casino sound and shows a gain or loss effect by the reward's sign. It posts no score change
// itself: a template that wants the reward counted adds a contact action for it.
#include <span>
#include <string_view>
#include <vector>

#include "game/road/random_value_model.h"
#include "game/road/trigger_base.h"

namespace Harbix::Gildrun {

class RandomQuestion : public TriggerBase {
  public:
    std::vector<RandomValueModel> m_optionsRewards;
    bool m_dontDestroyWhenTriger = false;
    int m_rewardValue = 0;

    // The reward of the option whose [start, start + Percent) holds r, options laid end to end
    // from 0 in order; previous when none does (r at or past the total).
    static int PickReward(std::span<const RandomValueModel> options, float r, int previous);
    // Draws r uniformly in [0, total weight] and keeps the picked reward.
    void RandomValueReward();

    void OnEnable() override { RandomValueReward(); }
    void OnTriggerPlayer(engine::GameObject* player) override;
    std::string_view TypeName() const override { return "RandomQuestion"; }
};

}  // namespace Harbix::Gildrun
