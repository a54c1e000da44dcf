#include "engine/core/component.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/world.h"

namespace engine {

namespace {
std::uint32_t g_typeIds = 0;  // constant initialised: ids may be handed out during static start-up
}  // namespace

namespace detail {

std::uint32_t NextComponentTypeId() {
    return ++g_typeIds;
}

void StoreCastAnswer(CastAnswers& table, std::uint32_t typeId, std::int32_t answer) {
    if (typeId == 0) return;  // not attached by AddComponent: no class to key the answer on
    if (typeId >= table.size) {
        // Room for every id given so far, so that meeting the classes one by one does not
        // reallocate each time. Never freed: queries may come from static destructors.
        const std::uint32_t size = std::max(typeId + 1, g_typeIds + 1);
        auto* grown = new std::int32_t[size];
        std::copy_n(table.answers, table.size, grown);
        std::fill(grown + table.size, grown + size, kCastUnknown);
        delete[] table.answers;
        table.answers = grown;
        table.size = size;
    }
    table.answers[typeId] = answer;
}

}  // namespace detail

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
