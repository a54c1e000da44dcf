/*
 * Runs the spring's animation while the runner is on it and announces the start of the bounce.
 * WireContacts links both steps to a trigger's enter and exit.
 */
#include "game/track/springs.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/run/event_in_game_config.h"
#include "game/run/gildrun_config.h"
#include "game/shell/event_dispatcher_extension.h"
#include "game/track/trigger_base.h"

namespace Harbix::Gildrun {

void Springs::SetAnimation(bool on) {
    if (engine::Animator* animator = m_animElastic.Get()) {
        animator->SetBool(GildrunConfig::AnimSpring, on);
    } else {
        engine::Log::Warning("Springs '" + gameObject().Name() + "' has no animator");
    }
}

void Springs::OnPlayerStartElastic() {
    SetAnimation(true);
    // Posted even when the animator is missing, so the bounce does not depend on the animation.
    PostEvent(this, EventInGameConfig::OnStartElastic);
}

void Springs::OnPlayerEndElastic() {
    SetAnimation(false);
}

void Springs::WireContacts(TriggerBase& trigger, Springs& springs) {
    const engine::Handle<Springs> target(&springs);
    trigger.m_eventOnTrigerPlayer.push_back([target] {
        if (Springs* s = target.Get()) s->OnPlayerStartElastic();
    });
    // The exit action is assigned, not appended, so it replaces any earlier one.
    trigger.m_eventOnTrigerExitPlayer = [target] {
        if (Springs* s = target.Get()) s->OnPlayerEndElastic();
    };
}

}  // namespace Harbix::Gildrun
