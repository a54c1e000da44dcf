#pragma once
// Keeps one local axis of its object pointed at a world position, turning in the screen plane
// only (about z). The swing uses it to keep its rope towards the zip line.
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace Harbix::Gildrun {

class LookAt2D : public engine::Component {
  public:
    enum class Axis { x = 0, y = 1 };

    Axis m_axis = Axis::y;
    // Point the axis away from the target.
    bool m_inverted = false;
    bool m_isLooking = false;
    glm::vec3 m_lookAtPosition{0.0f};

    // Shorter distances to the target give no direction; the object then keeps its rotation.
    static constexpr float kMinDistance = 0.00001f;

    void SetLookAt(const glm::vec3& target);

    void Update() override;
    std::string_view TypeName() const override { return "LookAt2D"; }
};

}  // namespace Harbix::Gildrun
