/*
 * Walks the thief to and fro between the road's x limits and plays an attack when the player
 * touches it. Setup chooses walking or standing for each use. Update then moves the thief's own
 * object but turns only the visual, and the sign of m_moveSpeed carries the direction from frame
 * to frame.
 */
#include "game/road/thief_behaviour.h"

#include "engine/anim/tweens.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/rules/gildrun_config.h"

namespace Harbix::Gildrun {
namespace {

constexpr glm::vec3 kWalkingAngles{0.0f, 90.0f, 0.0f};
constexpr glm::vec3 kStandingAngles{0.0f, 180.0f, 0.0f};

}  // namespace

void ThiefBehaviour::Setup(bool canMove) {
    m_canMove = canMove;
    // A reused thief may still be walking or turning from its last use.
    if (engine::Animator* animator = m_thiefAnimator.Get()) {
        animator->SetBool(GildrunConfig::AnimPlayerStartMove, canMove);
    }
    engine::GameObject* display = m_objDisplay.Get();
    if (!display) {
        engine::Log::Warning("ThiefBehaviour '" + gameObject().Name() + "' has no visual");
        return;
    }
    // A turn still running would go on changing the angles set on the next line.
    engine::Tweens::KillTweensOf(display);
    display->transform().SetLocalEulerAngles(canMove ? kWalkingAngles : kStandingAngles);
    m_currentRotate = display->transform().LocalEulerAngles();
}

void ThiefBehaviour::Update() {
    if (!m_canMove) return;
    engine::Transform& t = transform();
    glm::vec3 local = t.LocalPosition();
    // The sign of the speed is tested too, so a thief still outside the limit on the frame after a
    // turn is already heading back and does not turn again.
    const bool turn = (local.x > GildrunConfig::RightPosLimit && m_moveSpeed > 0.0f) ||
                      (local.x < GildrunConfig::LeftPosLimit && m_moveSpeed < 0.0f);
    if (turn) {
        m_moveSpeed = -m_moveSpeed;
        // The target builds on the stored angles, not on the visual's, which may be mid-turn: 90
        // becomes 270, then 450.
        m_currentRotate.y += 180.0f;
        if (engine::GameObject* display = m_objDisplay.Get()) {
            engine::Tweens::LocalRotate(display, m_currentRotate, kTurnDuration);
        }
    }
    local.x += m_moveSpeed * engine::Time::DeltaTime();
    t.SetLocalPosition(local);
}

void ThiefBehaviour::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag(GildrunConfig::TagPlayer)) return;
    if (engine::Animator* animator = m_thiefAnimator.Get()) {
        animator->SetTrigger(GildrunConfig::AnimEnemyAttack);
    }
}

}  // namespace Harbix::Gildrun
