#include "game/player/swipe_to_rotate.h"

#include <cmath>

#include <glm/vec3.hpp>

#include "engine/core/transform.h"

namespace Harbix::Gildrun {

void SwipeToRotate::OnPointerDown(glm::vec2 screen) {
    m_lastPosition = screen;
}

void SwipeToRotate::OnDrag(glm::vec2 screen) {
    const float deltaAngle =
        std::atan2(screen.x, screen.y) - std::atan2(m_lastPosition.x, m_lastPosition.y);
    m_lastPosition = screen;
    if (deltaAngle == 0.0f) return;
    // Only the sign of the change counts: the step is the same for any drag length.
    const float step = deltaAngle > 0.0f ? -m_smoothSpeed : m_smoothSpeed;
    transform().Rotate(glm::vec3(0.0f, step, 0.0f), engine::Space::Self);
}

}  // namespace Harbix::Gildrun
