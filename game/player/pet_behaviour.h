#pragma once
// The pet beside the runner: it trots from one side to the other, facing the way it goes, and
// waits a random while between moves.
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace Harbix::Gildrun {

class PetBehaviour : public engine::Component {
  public:
    float m_rangeMovement = 1.0f;  // lateral amplitude
    float m_minTimeChangePos = 2.0f;
    float m_maxTimeChangePos = 5.0f;
    float m_timeMoveDirection = 0.7f;
    float m_timeRotate = 0.1f;
    // Local position at start, then the target of the last move.
    glm::vec3 m_firstPosition{0.0f};
    bool m_isTurnLeft = false;
    float m_deltaTimeChangePos = 0.0f;  // seconds to the next move
    float angleY = 90.0f;

    std::string_view TypeName() const override { return "PetBehaviour"; }
    void Start() override;
    void Update() override;

  private:
    void MoveToOtherSide();
};

}  // namespace Harbix::Gildrun
