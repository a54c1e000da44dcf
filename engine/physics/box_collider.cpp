#include "engine/physics/box_collider.h"

#include <cmath>

#include "engine/core/transform.h"

namespace engine {

WorldShape BoxCollider::ComputeWorldShape() const {
    const glm::mat4& m = transform().LocalToWorldMatrix();
    WorldShape s;
    s.kind = WorldShape::Kind::Box;
    s.center = glm::vec3(m * glm::vec4(Center(), 1.0f));
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 column(m[i]);
        const float length = glm::length(column);
        // A zero scale flattens the box; keep a unit axis so the tests stay finite.
        if (length > 1e-12f) s.axes[i] = column / length;
        s.halfExtents[i] = 0.5f * length * glm::abs(m_size[i]);
    }
    return s;
}

Collider::ParentSpaceBound BoxCollider::ComputeParentSpaceBound(const glm::mat4& local) const {
    // The box is the parallelepiped spanned by the scaled columns; this is its bounding box.
    ParentSpaceBound b;
    b.center = glm::vec3(local * glm::vec4(Center(), 1.0f));
    for (int i = 0; i < 3; ++i)
        b.halfSize += glm::abs(glm::vec3(local[i])) * (0.5f * std::abs(m_size[i]));
    return b;
}

}  // namespace engine
