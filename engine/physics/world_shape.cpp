/*
 * Decides whether two world-space shapes overlap, and how large an upright box encloses one.
 * Overlaps picks the test by the two kinds: box pairs go through a separating axis search, while
 * pairs with a sphere compare squared distances, which avoids a square root. The tests agree that
 * exact contact overlaps, so their comparisons have to stay inclusive together.
 */
#include "engine/physics/world_shape.h"

#include <cmath>

namespace engine {
namespace {

float ProjectedRadius(const WorldShape& box, const glm::vec3& axis) {
    return box.halfExtents.x * std::abs(glm::dot(box.axes[0], axis)) +
           box.halfExtents.y * std::abs(glm::dot(box.axes[1], axis)) +
           box.halfExtents.z * std::abs(glm::dot(box.axes[2], axis));
}

// Both sides grow in proportion to the axis length, so the edge cross products can be passed in
// without normalising them.
bool SeparatedOn(const WorldShape& a, const WorldShape& b, const glm::vec3& offset,
                 const glm::vec3& axis) {
    return std::abs(glm::dot(offset, axis)) > ProjectedRadius(a, axis) + ProjectedRadius(b, axis);
}

// Separating axis test over the 3 + 3 face normals and the 9 edge cross products.
bool BoxBox(const WorldShape& a, const WorldShape& b) {
    const glm::vec3 offset = b.center - a.center;
    for (const glm::vec3& axis : a.axes) {
        if (SeparatedOn(a, b, offset, axis)) return false;
    }
    for (const glm::vec3& axis : b.axes) {
        if (SeparatedOn(a, b, offset, axis)) return false;
    }
    for (const glm::vec3& ea : a.axes) {
        for (const glm::vec3& eb : b.axes) {
            const glm::vec3 axis = glm::cross(ea, eb);
            // Parallel edges: the face axes above already decide.
            if (glm::dot(axis, axis) < 1e-10f) continue;
            if (SeparatedOn(a, b, offset, axis)) return false;
        }
    }
    return true;
}

// Clamping the centre's offset along each box axis gives the box point nearest to it. With half
// extents 1 and a radius 1 sphere at x = 2, that point is x = 1 and the gap is 1, a touch. A
// centre inside the box leaves no gap.
bool SphereBox(const WorldShape& sphere, const WorldShape& box) {
    const glm::vec3 d = sphere.center - box.center;
    glm::vec3 closest = box.center;
    for (int i = 0; i < 3; ++i) {
        const float along =
            glm::clamp(glm::dot(d, box.axes[i]), -box.halfExtents[i], box.halfExtents[i]);
        closest += box.axes[i] * along;
    }
    const glm::vec3 gap = sphere.center - closest;
    return glm::dot(gap, gap) <= sphere.radius * sphere.radius;
}

bool SphereSphere(const WorldShape& a, const WorldShape& b) {
    const glm::vec3 d = b.center - a.center;
    const float r = a.radius + b.radius;
    return glm::dot(d, d) <= r * r;
}

}  // namespace

// Half extents of 1 turned 45 degrees about z give about 1.41 in x and y.
glm::vec3 WorldShape::BoundsExtent() const {
    if (kind == Kind::Sphere) return glm::vec3(radius);
    return glm::abs(axes[0]) * halfExtents.x + glm::abs(axes[1]) * halfExtents.y +
           glm::abs(axes[2]) * halfExtents.z;
}

bool Overlaps(const WorldShape& a, const WorldShape& b) {
    using K = WorldShape::Kind;
    if (a.kind == K::Sphere && b.kind == K::Sphere) return SphereSphere(a, b);
    if (a.kind == K::Sphere) return SphereBox(a, b);
    if (b.kind == K::Sphere) return SphereBox(b, a);
    return BoxBox(a, b);
}

}  // namespace engine
