#include "game/road/auto_destructor.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/pool/object_pool.h"

namespace Harbix::Utility {

void AutoDestructor::OnEnable() {
    // Deactivation stops the routine, so each activation gets its own full delay.
    StartCoroutine(IEDestruction());
}

engine::Routine AutoDestructor::IEDestruction() {
    co_await engine::WaitForSeconds(m_timeDestruction);
    if (m_isNormalObj) {
        engine::GameObject::Destroy(&gameObject());
    } else {
        // An object the pool does not know is destroyed by it, with a warning.
        engine::World::Current().System<engine::ObjectPool>().Despawn(&gameObject());
    }
}

}  // namespace Harbix::Utility
