#pragma once
// The thief ("Modul_Thief"): walks across the road, turning at its edges, and attacks the
// runner on contact. Its money loss comes from the SingleQuestion of type Thief beside it; it
// needs no wiring: its own trigger volume reports the runner.
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace Harbix::Gildrun {

class ThiefBehaviour : public engine::Component {
  public:
    // Units per second; the sign is the direction.
    float m_moveSpeed = 1.7f;
    // Turned to face the walking direction.
    engine::Handle<engine::GameObject> m_objDisplay;
    // Bool "StartMove", trigger "Attack".
    engine::Handle<engine::Animator> m_thiefAnimator;
    bool m_canMove = false;
    // The visual's Euler angles, kept across turns.
    glm::vec3 m_currentRotate{0.0f};

    static constexpr float kTurnDuration = 0.5f;

    // Called by the spawner for each use.
    void Setup(bool canMove);

    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    std::string_view TypeName() const override { return "ThiefBehaviour"; }
};

}  // namespace Harbix::Gildrun
