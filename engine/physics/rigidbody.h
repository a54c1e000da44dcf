#pragma once
// A body moved by the physics step: gravity, forces and torques integrate into velocity and
// angular velocity, which move the object's transform. A kinematic body is moved by game code
// only (forces are ignored) but still counts as a rigidbody for trigger contacts. A disabled
// body does neither.
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

enum class ForceMode {
    Force,           // continuous, divided by mass (or inertia)
    Acceleration,    // continuous, ignores mass
    Impulse,         // instant velocity change, divided by mass (or inertia)
    VelocityChange,  // instant velocity change, ignores mass
};

class Rigidbody : public Component {
  public:
    Rigidbody();

    float Mass() const { return m_mass; }
    void SetMass(float mass);  // > 0; other values are refused with a warning
    // Scalar rotational inertia; the mass unless set.
    float Inertia() const { return m_inertia > 0.0f ? m_inertia : m_mass; }
    void SetInertia(float inertia);
    bool UseGravity() const { return m_useGravity; }
    void SetUseGravity(bool use) { m_useGravity = use; }
    bool IsKinematic() const { return m_isKinematic; }
    void SetIsKinematic(bool kinematic) { m_isKinematic = kinematic; }
    // Fraction of velocity lost per second (0: none).
    float Drag() const { return m_drag; }
    void SetDrag(float drag) { m_drag = glm::max(0.0f, drag); }
    float AngularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag) { m_angularDrag = glm::max(0.0f, drag); }

    // World space, units per second.
    const glm::vec3& Velocity() const { return m_velocity; }
    void SetVelocity(const glm::vec3& v) { m_velocity = v; }
    // Radians per second about the world axes.
    const glm::vec3& AngularVelocity() const { return m_angularVelocity; }
    void SetAngularVelocity(const glm::vec3& w) { m_angularVelocity = w; }

    // Continuous modes act on the next step; the instant modes change velocity now.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    std::string_view TypeName() const override { return "Rigidbody"; }

  private:
    friend class PhysicsSystem;
    void Integrate(float dt, const glm::vec3& gravity);

    float m_mass = 1.0f;
    float m_inertia = 0.0f;  // 0: follow the mass
    bool m_useGravity = true;
    bool m_isKinematic = false;
    float m_drag = 0.0f;
    float m_angularDrag = 0.0f;
    glm::vec3 m_velocity{0.0f};
    glm::vec3 m_angularVelocity{0.0f};
    // Continuous inputs gathered until the next step.
    glm::vec3 m_force{0.0f};
    glm::vec3 m_acceleration{0.0f};
    glm::vec3 m_torque{0.0f};
    glm::vec3 m_angularAcceleration{0.0f};
};

}  // namespace engine
