#include "engine/physics/collider.h"

#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Collider::Collider() {
    // Components only exist inside a world, so there is always one here.
    World::Current().System<PhysicsSystem>().Register(*this);
}

Collider::~Collider() = default;

Rigidbody* Collider::AttachedRigidbody() const {
    return gameObject().GetComponentInParent<Rigidbody>();
}

}  // namespace engine
