/*
 * Draws a gate's reward by weight when the gate is enabled and answers the runner's touch with a
 * sound and an effect. The drawn value waits in m_rewardValue until the touch, where it picks the
 * effect.
 */
#include "game/road/random_question.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "game/audio/gildrun_sound_path.h"
#include "game/audio/sound_manager.h"
#include "game/road/track_effects.h"
#include "game/rules/gildrun_config.h"

namespace Harbix::Gildrun {

int RandomQuestion::PickReward(std::span<const RandomValueModel> options, float r, int previous) {
    float start = 0.0f;
    for (const RandomValueModel& option : options) {
        // The spans are half-open, so they never overlap: with weights 10 and 30, r = 10 goes to
        // the second option. A weight of 0 gives an empty span that no r can hit.
        if (r >= start && r < start + option.Percent) return option.RewardValue;
        start += option.Percent;
    }
    return previous;
}

void RandomQuestion::RandomValueReward() {
    if (m_optionsRewards.empty()) return;
    float total = 0.0f;
    for (const RandomValueModel& option : m_optionsRewards) total += option.Percent;
    // Written as a negation so that a NaN total ends here too.
    if (!(total > 0.0f)) {
        engine::Log::Warning("RandomQuestion '" + gameObject().Name() +
                             "': option weights add up to " + std::to_string(total) +
                             "; the reward stays " + std::to_string(m_rewardValue));
        return;
    }
    m_rewardValue = PickReward(m_optionsRewards, engine::Random::Range(0.0f, total), m_rewardValue);
}

void RandomQuestion::OnTriggerPlayer(engine::GameObject* player) {
    TriggerBase::OnTriggerPlayer(player);
    if (!m_dontDestroyWhenTriger) gameObject().SetActive(false);
    SoundManager::Instance().PlaySound(GildrunSoundPath::Atm_Casino, false);
    // The reward is an int, so 0 shows the loss effect.
    SpawnInPool(m_rewardValue >= 1 ? GildrunConfig::FxAddMoney : GildrunConfig::FxSubMoney,
                transform().Position());
}

}  // namespace Harbix::Gildrun
