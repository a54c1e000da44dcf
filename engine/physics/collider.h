#pragma once
// Base of the trigger volumes. Contacts are reported, never resolved: there is no solid
// collision response, so a pair needs at least one trigger to report anything, and at least
// one side under a Rigidbody (the rigidbody on the collider's object or its nearest ancestor).
// Colliders sharing a rigidbody never pair with each other.
#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/physics/world_shape.h"

namespace engine {

class PhysicsSystem;
class Rigidbody;

class Collider : public Component {
  public:
    ~Collider() override;

    bool IsTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger) { m_isTrigger = trigger; }
    // Offset of the volume in the object's local space.
    const glm::vec3& Center() const { return m_center; }
    void SetCenter(const glm::vec3& center) {
        m_center = center;
        ShapeChanged();
    }

    // The rigidbody this collider moves with: on its object or the nearest ancestor; or null.
    Rigidbody* AttachedRigidbody() const;

    virtual WorldShape ComputeWorldShape() const = 0;
    std::string_view TypeName() const override { return "Collider"; }

    // The physics step keeps its list of live colliders from these; a subclass cannot replace
    // them without the step losing track.
    void OnEnable() final;
    void OnDisable() final;

  protected:
    Collider();

    // A bound of the volume in the parent's space, given the object's local matrix: the world
    // shape's bounding box lies inside parentWorld applied to the box centre +- halfSize, grown
    // by radius times the sum of parentWorld's absolute entries (a sphere's radius, which any
    // scale of the parent may stretch). Only the step's coarse test uses it.
    struct ParentSpaceBound {
        glm::vec3 center{0.0f};
        glm::vec3 halfSize{0.0f};
        float radius = 0.0f;
    };
    virtual ParentSpaceBound ComputeParentSpaceBound(const glm::mat4& local) const = 0;
    // Subclasses call this when a field the volume depends on changes.
    void ShapeChanged() { ++m_shapeVersion; }

  private:
    friend class PhysicsSystem;

    bool m_isTrigger = false;
    glm::vec3 m_center{0.0f};
    PhysicsSystem* m_system;
    std::uint64_t m_sequence = 0;   // creation order, fixes the order of reports
    std::uint64_t m_stepStamp = 0;  // last step that found the collider present
    std::uint32_t m_activeSlot;     // index in the system's active list, or kNotActive
    std::uint32_t m_shapeVersion = 0;
    // Equal to the system's epoch while the collider is in its body cache.
    std::uint64_t m_bodyEpoch = 0;
    // The parent-space bound and the local pose it was made for.
    bool m_boundValid = false;
    std::uint32_t m_boundShapeVersion = 0;
    const Transform* m_boundParent = nullptr;
    glm::vec3 m_boundPosition{0.0f};
    glm::quat m_boundRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_boundScale{1.0f};
    ParentSpaceBound m_bound;
    std::uint32_t m_boundGroup = 0;       // index in the system's parent groups while the epoch
    std::uint32_t m_boundGroupEpoch = 0;  // is the system's
    int m_boundClass = 0;                 // binary order of the bound's size, keys the group
};

}  // namespace engine
