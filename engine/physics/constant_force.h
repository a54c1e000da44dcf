#pragma once
// Pushes the Rigidbody on the same object every physics step (world space, ForceMode::Force):
// a steady thrust, or a steady spin for thrown objects.
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

class Rigidbody;

class ConstantForce : public Component {
  public:
    ConstantForce();

    const glm::vec3& Force() const { return m_force; }
    void SetForce(const glm::vec3& force) { m_force = force; }
    const glm::vec3& Torque() const { return m_torque; }
    void SetTorque(const glm::vec3& torque) { m_torque = torque; }

    std::string_view TypeName() const override { return "ConstantForce"; }

  private:
    friend class PhysicsSystem;
    void Apply();

    glm::vec3 m_force{0.0f};
    glm::vec3 m_torque{0.0f};
    Handle<Rigidbody> m_body;  // cached lookup
    bool m_warnedNoBody = false;
};

}  // namespace engine
