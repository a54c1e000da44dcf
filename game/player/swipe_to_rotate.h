#pragma once
// Drag-to-turn for a displayed model: each drag event turns the model a fixed step about its
// vertical axis, against the sign of the change of the pointer's angle atan2(x, y) on screen.
// The input layer (and tests) call the pointer handlers with screen positions.
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/component.h"

namespace Harbix::Gildrun {

class SwipeToRotate : public engine::Component {
  public:
    // Degrees turned per drag event.
    float m_smoothSpeed = 5.0f;

    void OnPointerDown(glm::vec2 screen);
    void OnDrag(glm::vec2 screen);

    std::string_view TypeName() const override { return "SwipeToRotate"; }

  private:
    glm::vec2 m_lastPosition{0.0f};
};

}  // namespace Harbix::Gildrun
