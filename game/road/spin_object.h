#pragma once
// Turns its object every frame: props at the common spin speed, or a custom spin (the finale
// weapon) that is off until switched on.
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "game/rules/gildrun_config.h"

namespace Harbix::Gildrun {

class SpinObject : public engine::Component {
  public:
    // Degrees per frame about y of the common spin (a saw turns faster than a prop).
    float m_propSpeed = GildrunConfig::ObjectRotationSpeed;
    // Degrees per frame of a custom spin.
    float m_xAngle = 0.0f;
    float m_yAngle = 0.0f;
    bool m_isCustomSpin = false;
    bool m_isSpin = true;

    void SetSpin(bool value) { m_isSpin = value; }

    void Start() override;
    void Update() override;
    std::string_view TypeName() const override { return "SpinObject"; }

  private:
    void Turn(const glm::vec3& eulerDegrees);

    // The turn of one frame, kept while its angles stay the same (they rarely change).
    glm::vec3 m_turnEuler{0.0f};
    glm::quat m_turn{1.0f, 0.0f, 0.0f, 0.0f};
    bool m_turnKnown = false;
};

}  // namespace Harbix::Gildrun
