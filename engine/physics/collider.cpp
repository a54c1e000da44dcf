#include "engine/physics/collider.h"

#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Collider::Collider() : m_system(&World::Current().System<PhysicsSystem>()) {
    // Components only exist inside a world, so there is always one here.
    m_activeSlot = PhysicsSystem::kNotActive;
    m_system->Register(*this);
}

Collider::~Collider() {
    m_system->Unregister(*this);
}

void Collider::OnEnable() {
    m_system->OnColliderEnabled(*this);
}

void Collider::OnDisable() {
    m_system->OnColliderDisabled(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    return gameObject().GetComponentInParent<Rigidbody>();
}

}  // namespace engine
