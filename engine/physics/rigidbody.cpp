/*
 * Turns forces and torques into motion of the object's transform. The continuous modes add to
 * accumulators that Integrate consumes and clears, while the instant modes change the velocities
 * at once. Integrate expects the caller to have left out kinematic and inactive bodies, as it does
 * not check for them itself.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"

namespace engine {

Rigidbody::Rigidbody() {
    World::Current().System<PhysicsSystem>().Register(*this);
}

void Rigidbody::SetMass(float mass) {
    // Written as a negated comparison so that NaN is refused too; isfinite then rules out
    // infinity. Integrate divides by this value.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Warning("Rigidbody::SetMass: " + std::to_string(mass) + " refused; mass stays " +
                     std::to_string(m_mass));
        return;
    }
    m_mass = mass;
}

void Rigidbody::SetInertia(float inertia) {
    if (!(inertia > 0.0f) || !std::isfinite(inertia)) {
        Log::Warning("Rigidbody::SetInertia: " + std::to_string(inertia) + " refused");
        return;
    }
    m_inertia = inertia;
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    // The input is dropped, not saved for when the body stops being kinematic.
    if (m_isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            m_force += force;
            break;
        case ForceMode::Acceleration:
            m_acceleration += force;
            break;
        case ForceMode::Impulse:
            // An impulse of 10 on a mass of 2 adds 5 to the velocity.
            m_velocity += force / m_mass;
            break;
        case ForceMode::VelocityChange:
            m_velocity += force;
            break;
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (m_isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            m_torque += torque;
            break;
        case ForceMode::Acceleration:
            m_angularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            m_angularVelocity += torque / Inertia();
            break;
        case ForceMode::VelocityChange:
            m_angularVelocity += torque;
            break;
    }
}

void Rigidbody::Integrate(float dt, const glm::vec3& gravity) {
    // Semi-implicit Euler: velocity first, then the pose from the new velocity.
    glm::vec3 a = m_force / m_mass + m_acceleration;
    if (m_useGravity) a += gravity;
    m_velocity += a * dt;
    // The clamp stops a body instead of reversing it: drag 3 with dt 0.5 would give a factor of
    // -0.5, which becomes 0.
    m_velocity *= glm::max(0.0f, 1.0f - m_drag * dt);
    m_angularVelocity += (m_torque / Inertia() + m_angularAcceleration) * dt;
    m_angularVelocity *= glm::max(0.0f, 1.0f - m_angularDrag * dt);
    // Cleared so that each continuous input acts for one step only.
    m_force = m_acceleration = m_torque = m_angularAcceleration = glm::vec3(0.0f);

    Transform& t = transform();
    if (m_velocity != glm::vec3(0.0f)) t.SetPosition(t.Position() + m_velocity * dt);
    const float speed = glm::length(m_angularVelocity);
    // Guards the division that makes the axis a unit vector.
    if (speed > 0.0f) {
        const glm::quat turn = glm::angleAxis(speed * dt, m_angularVelocity / speed);
        // Multiplying from the left turns about world axes; normalizing keeps rounding errors from
        // building up.
        t.SetRotation(glm::normalize(turn * t.Rotation()));
    }
}

}  // namespace engine
