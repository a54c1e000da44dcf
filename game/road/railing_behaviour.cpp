/*
 * Converts the runner's contacts with a railing into events. WireContacts installs the handlers,
 * which go through PostHit; that fills in the RailingComponent found or added by Awake and posts
 * it. Entering and leaving reuse the same component, so its fields describe only the latest
 * contact.
 */
#include "game/road/railing_behaviour.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/rules/event_in_game_config.h"
#include "game/rules/railing_component.h"

namespace Harbix::Gildrun {

void RailingBehaviour::Awake() {
    RailingComponent* component = GetComponent<RailingComponent>();
    if (!component) {
        engine::Log::Warning("RailingBehaviour '" + gameObject().Name() +
                             "' has no RailingComponent beside it; adding one");
        component = gameObject().AddComponent<RailingComponent>();
    }
    m_component = component;
}

void RailingBehaviour::PostHit(bool isIn) {
    RailingComponent* component = m_component.Get();
    if (!component) {
        engine::Log::Warning("RailingBehaviour '" + gameObject().Name() +
                             "': its RailingComponent is gone; nothing posted");
        return;
    }
    // The limits are taken from the world position at each contact, so they follow a railing that
    // was moved: x = 2 gives 1.3 to 2.7.
    const float x = transform().Position().x;
    component->IsIn = isIn;
    component->MinLimit = x - kHalfWidth;
    component->MaxLimit = x + kHalfWidth;
    PostEvent(this, EventInGameConfig::OnPlayerHitRailing,
              static_cast<engine::Component*>(component));
}

void RailingBehaviour::OnPlayerInRailing() {
    PostHit(true);
}

void RailingBehaviour::OnPlayerOutRailing() {
    PostHit(false);
}

void RailingBehaviour::WireContacts(RailingBehaviour& railing) {
    const engine::Handle<RailingBehaviour> target(&railing);
    // The enter handler is appended while the exit handler is assigned, so wiring one railing
    // twice would register entering twice but leaving once. Both hold a handle, which makes them
    // do nothing once the railing is gone.
    railing.m_eventOnTrigerPlayer.push_back([target] {
        if (RailingBehaviour* r = target.Get()) r->OnPlayerInRailing();
    });
    railing.m_eventOnTrigerExitPlayer = [target] {
        if (RailingBehaviour* r = target.Get()) r->OnPlayerOutRailing();
    };
}

}  // namespace Harbix::Gildrun
