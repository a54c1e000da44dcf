/*
 * A box volume whose size, inherited centre and object transform give the world box for overlap
 * tests and a coarse parent-space bound.
 */
#pragma once
#include <string_view>

#include <glm/glm.hpp>

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
  public:
    // Full edge lengths in the object's local space.
    const glm::vec3& Size() const { return m_size; }
    void SetSize(const glm::vec3& size) {
        m_size = size;
        // Without this the physics step keeps culling with the bound cached for the old size.
        ShapeChanged();
    }

    WorldShape ComputeWorldShape() const override;
    std::string_view TypeName() const override { return "BoxCollider"; }

  protected:
    ParentSpaceBound ComputeParentSpaceBound(const glm::mat4& local) const override;

  private:
    // Sign is ignored: at unit scale, -2 gives a half extent of 1.
    glm::vec3 m_size{1.0f};
};

}  // namespace engine
