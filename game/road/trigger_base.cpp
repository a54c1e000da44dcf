#include "game/road/trigger_base.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/audio/vibration_setting.h"
#include "game/rules/gildrun_config.h"

namespace Harbix::Gildrun {

void TriggerBase::OnTriggerPlayer(engine::GameObject* /*player*/) {
    // Read on each pulse so that a switch flipped in the settings applies at once.
    VibrationSetting setting;
    setting.GetCurrentVibrationSetting();
    setting.OnTriggerVibration();
}

void TriggerBase::CancelTrigger(engine::GameObject* /*player*/) {}

void TriggerBase::SetUp(GateTypes /*functionType*/, int /*value*/) {}

void TriggerBase::SetUp(GateTypes /*functionType*/, int /*value*/, int /*step*/) {}

int TriggerBase::SetUp(engine::GameObject* /*parent*/, int /*index*/,
                       const SongDataModel& /*songDataModel*/) {
    return 0;
}

void TriggerBase::SetUp(float /*value_Time*/, float /*value_HeightPlayer*/) {}

void TriggerBase::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag(GildrunConfig::TagPlayer)) return;
    OnTriggerPlayer(&other.gameObject());
    for (const Action& action : m_eventOnTrigerPlayer) {
        if (action) action();
    }
}

void TriggerBase::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject().CompareTag(GildrunConfig::TagPlayer)) return;
    CancelTrigger(&other.gameObject());
    if (m_eventOnTrigerExitPlayer) m_eventOnTrigerExitPlayer();
}

}  // namespace Harbix::Gildrun
