#pragma once
// A collider's volume in world space, and the overlap tests between volumes. Boxes are
// oriented (the transform's rotation and scale are applied); a skewed hierarchy (non-uniform
// scale under a rotated parent) is approximated by the box along its scaled axes.
#include <glm/glm.hpp>

namespace engine {

struct WorldShape {
    enum class Kind { Box, Sphere };
    Kind kind = Kind::Box;
    glm::vec3 center{0.0f};
    glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // unit length (boxes)
    glm::vec3 halfExtents{0.0f};                            // along axes (boxes)
    float radius = 0.0f;                                    // spheres

    // Half size of the axis-aligned box around the shape, for the cheap first test.
    glm::vec3 BoundsExtent() const;
};

// Touching counts as overlapping.
bool Overlaps(const WorldShape& a, const WorldShape& b);

}  // namespace engine
