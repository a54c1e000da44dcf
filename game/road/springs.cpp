/*
 * Switches the springs' compression animation on at contact and off on leaving, and posts the
 * start event that sets off the runner's bounce. Leaving posts nothing, so the bounce runs its own
 * course.
 */
#include "game/road/springs.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/road/trigger_base.h"
#include "game/rules/event_in_game_config.h"
#include "game/rules/gildrun_config.h"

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
    PostEvent(this, EventInGameConfig::OnStartElastic);
}

void Springs::OnPlayerEndElastic() {
    SetAnimation(false);
}

void Springs::WireContacts(TriggerBase& trigger, Springs& springs) {
    // The callbacks hold a handle instead of the reference, so a contact after the springs are
    // gone does nothing.
    const engine::Handle<Springs> target(&springs);
    trigger.m_eventOnTrigerPlayer.push_back([target] {
        if (Springs* s = target.Get()) s->OnPlayerStartElastic();
    });
    trigger.m_eventOnTrigerExitPlayer = [target] {
        if (Springs* s = target.Get()) s->OnPlayerEndElastic();
    };
}

}  // namespace Harbix::Gildrun
