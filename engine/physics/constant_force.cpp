/*
 * Registers itself with the physics system and, whenever Apply is called, adds its stored force
 * and torque to the Rigidbody it finds on its object.
 */
#include "engine/physics/constant_force.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace engine {

ConstantForce::ConstantForce() {
    World::Current().System<PhysicsSystem>().Register(*this);
}

void ConstantForce::Apply() {
    Rigidbody* body = m_body.Get();
    // Looks again once the cached body is gone, so a replacement is picked up.
    if (!body || body->IsDestroyed()) {
        body = GetComponent<Rigidbody>();
        m_body = body;
    }
    if (!body) {
        if (!m_warnedNoBody) {
            Log::Warning("ConstantForce on '" + gameObject().Name() + "' has no Rigidbody");
            m_warnedNoBody = true;
        }
        return;
    }
    body->AddForce(m_force, ForceMode::Force);
    body->AddTorque(m_torque, ForceMode::Force);
}

}  // namespace engine
