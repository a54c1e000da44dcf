#pragma once
// Base of the trigger volumes. Contacts are reported, never resolved: there is no solid
// collision response, so a pair needs at least one trigger to report anything, and at least
// one side under a Rigidbody (the rigidbody on the collider's object or its nearest ancestor).
// Colliders sharing a rigidbody never pair with each other.
#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/physics/world_shape.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
  public:
    ~Collider() override;

    bool IsTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger) { m_isTrigger = trigger; }
    // Offset of the volume in the object's local space.
    const glm::vec3& Center() const { return m_center; }
    void SetCenter(const glm::vec3& center) { m_center = center; }

    // The rigidbody this collider moves with: on its object or the nearest ancestor; or null.
    Rigidbody* AttachedRigidbody() const;

    virtual WorldShape ComputeWorldShape() const = 0;
    std::string_view TypeName() const override { return "Collider"; }

  protected:
    Collider();

  private:
    friend class PhysicsSystem;

    bool m_isTrigger = false;
    glm::vec3 m_center{0.0f};
    std::uint64_t m_sequence = 0;   // creation order, fixes the order of reports
    std::uint64_t m_stepStamp = 0;  // step in which m_proxy was filled
    std::uint32_t m_proxy = 0;
};

}  // namespace engine
