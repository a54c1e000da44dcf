#pragma once
// The pet beside the runner: it trots from one side to the other, facing the way it goes, and
// waits a random while between moves; its legs keep a trot going all the while.
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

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
    // The walk cycle: the two diagonal leg pairs swing in turn about their hips, the tail wags.
    std::vector<engine::Handle<engine::GameObject>> m_legsA;
    std::vector<engine::Handle<engine::GameObject>> m_legsB;
    engine::Handle<engine::GameObject> m_tail;
    glm::vec3 m_tailRest{0.0f};
    float m_stepsPerSecond = 2.6f;
    float m_legSwing = 28.0f;  // degrees each way
    float m_walkPhase = 0.0f;

    std::string_view TypeName() const override { return "PetBehaviour"; }
    void Start() override;
    void Update() override;

  private:
    void MoveToOtherSide();
    void Walk();
};

}  // namespace Harbix::Gildrun
