/*
 * Carries a local centre and radius through a matrix to give a sphere, in world space for the
 * exact overlap test or in the parent's space for the coarse bound.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"

namespace engine {

WorldShape SphereCollider::ComputeWorldShape() const {
    const glm::mat4& m = transform().LocalToWorldMatrix();
    WorldShape s;
    s.kind = WorldShape::Kind::Sphere;
    s.center = glm::vec3(m * glm::vec4(Center(), 1.0f));
    // The matrix columns' lengths are the axis scales: 1, 2 and 3 with radius -0.5 give 1.5.
    const float scale = std::max(
        {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
    s.radius = std::abs(m_radius) * scale;
    return s;
}

Collider::ParentSpaceBound SphereCollider::ComputeParentSpaceBound(const glm::mat4& local) const {
    ParentSpaceBound b;
    b.center = glm::vec3(local * glm::vec4(Center(), 1.0f));
    b.radius = std::abs(m_radius) *
               std::max({glm::length(glm::vec3(local[0])), glm::length(glm::vec3(local[1])),
                         glm::length(glm::vec3(local[2]))});
    return b;
}

}  // namespace engine
