#include "game/road/look_at_2d.h"

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/transform.h"

namespace Harbix::Gildrun {

void LookAt2D::SetLookAt(const glm::vec3& target) {
    m_lookAtPosition = target;
    m_isLooking = true;
}

void LookAt2D::Update() {
    if (!m_isLooking) return;
    engine::Transform& t = transform();
    glm::vec3 d = m_lookAtPosition - t.Position();
    const float n = glm::length(d);
    d = n > kMinDistance ? d / n : glm::vec3(0.0f);
    glm::vec2 dir(d.x, d.y);
    if (m_inverted) dir = -dir;
    // A target straight ahead or behind leaves no direction in the plane.
    if (glm::length(dir) <= kMinDistance) return;
    // The turn about z that takes the axis (up: (0, 1), right: (1, 0)) onto dir.
    const float angle = m_axis == Axis::y ? std::atan2(-dir.x, dir.y) : std::atan2(dir.y, dir.x);
    t.SetRotation(glm::angleAxis(angle, glm::vec3(0.0f, 0.0f, 1.0f)));
}

}  // namespace Harbix::Gildrun
