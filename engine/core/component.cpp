/*
 * Ties a component's enabled flag and its routines to the current world. Flag changes reach the
 * world only for an awoken component that is not being destroyed and whose object is active in the
 * hierarchy; otherwise just the flag is stored. Routines are started under the component's Id, so
 * they can be stopped together.
 */
#include "engine/core/component.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/world.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return m_gameObject->transform();
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    World* world = World::CurrentOrNull();
    if (!world || !m_awoken || m_destroyRequested || !m_gameObject->ActiveInHierarchy()) return;
    // m_enabledCalled keeps the calls paired: no second enable without a disable between.
    if (enabled && !m_enabledCalled) {
        world->EnableComponent(*this);
    } else if (!enabled && m_enabledCalled) {
        world->DisableComponent(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return m_enabled && !m_destroyRequested && m_gameObject->ActiveInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    World* world = World::CurrentOrNull();
    // An invalid routine gives a null handle silently, before the inactive check can warn.
    if (!routine.Valid()) return {};
    if (!world || m_destroyRequested || !m_gameObject->ActiveInHierarchy()) {
        Log::Warning("StartCoroutine refused: '" + m_gameObject->Name() + "' is inactive");
        return {};
    }
    return world->Routines().Start(Id(), std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    if (World* world = World::CurrentOrNull()) world->Routines().Stop(handle);
}

void Component::StopAllCoroutines() {
    if (World* world = World::CurrentOrNull()) world->Routines().StopOwnedBy(Id());
}

}  // namespace engine
