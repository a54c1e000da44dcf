#pragma once
#include <string_view>

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
  public:
    // In the object's local space; the world radius uses the largest axis scale.
    float Radius() const { return m_radius; }
    void SetRadius(float radius) {
        m_radius = radius;
        ShapeChanged();
    }

    WorldShape ComputeWorldShape() const override;
    std::string_view TypeName() const override { return "SphereCollider"; }

  protected:
    ParentSpaceBound ComputeParentSpaceBound(const glm::mat4& local) const override;

  private:
    float m_radius = 0.5f;
};

}  // namespace engine
