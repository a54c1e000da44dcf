/*
 * Moves the runner's body onto a swing's seat and back to its rest height. OnPlayerInSwing
 * releases a seat still held, hides the shadow and tweens the body to the seat position; when that
 * tween completes, TakeSeat makes the seat a child of this module. OnPlayerOutSwing kills the
 * tween before ReleaseSeat hands the seat back to the road. Both moves share m_bodyTween, so the
 * running one is killed before the other starts.
 */
#include "game/player/player_swing_controller.h"

#include "engine/anim/tweens.h"
#include "engine/core/log.h"
#include "game/rules/swing_componnent.h"

namespace Harbix::Gildrun {
namespace {

void SetShown(const engine::Handle<engine::GameObject>& handle, bool shown) {
    if (engine::GameObject* object = handle.Get()) object->SetActive(shown);
}

}  // namespace

void PlayerSwingController::OnEnable() {
    Init();
}

// Has to run while the body is at rest, since OnPlayerOutSwing brings it back to the height
// recorded here.
void PlayerSwingController::Init() {
    if (engine::GameObject* body = m_objectPlayer.Get()) {
        m_firstPosOfPlayer = body->transform().LocalPosition();
    }
}

glm::vec3 PlayerSwingController::GetZipLinePos() const {
    if (engine::GameObject* anchor = m_zipLinePos.Get()) return anchor->transform().Position();
    // Warns once per module, however often the position is asked for.
    if (!m_reportedNoZipLine) {
        m_reportedNoZipLine = true;
        engine::Log::Warning(
            "PlayerSwingController: no zip line anchor; using the runner's position");
    }
    return transform().Position();
}

void PlayerSwingController::OnPlayerInSwing(SwingComponnent* component) {
    if (!component) {
        engine::Log::Warning("PlayerSwingController: swing start without a swing; ignored");
        return;
    }
    // A new swing while still seated on the last one: the old seat goes back to the road.
    ReleaseSeat();
    SetShown(m_playerShadow, false);

    engine::GameObject* body = m_objectPlayer.Get();
    engine::GameObject* sit = component->SitPosition.Get();
    if (!body || !sit) {
        engine::Log::Warning("PlayerSwingController: swing without a body or a seat position");
        // With no jump to wait for, the seat is taken at once.
        TakeSeat(component->ObjectSwing.Get());
        return;
    }
    m_bodyTween.Kill();
    // Handles and not pointers, as the module or the seat may be gone by the time the tween
    // completes.
    engine::Handle<PlayerSwingController> self(this);
    engine::Handle<engine::GameObject> seat = component->ObjectSwing;
    m_bodyTween = engine::Tweens::Move(body, sit->transform().Position(), m_jumpInSpeed)
                      .OnComplete([self, seat] {
                          if (PlayerSwingController* module = self.Get()) {
                              module->TakeSeat(seat.Get());
                          }
                      });
}

void PlayerSwingController::OnPlayerOutSwing() {
    SetShown(m_playerShadow, true);
    // Leaving before the body arrived: the seat was never taken, and must not be later.
    m_bodyTween.Kill();
    ReleaseSeat();
    if (engine::GameObject* body = m_objectPlayer.Get()) {
        m_bodyTween = engine::Tweens::LocalMoveY(body, m_firstPosOfPlayer.y, m_jumpOutSpeed);
    }
    SetShown(m_effectSwing, false);
}

void PlayerSwingController::TakeSeat(engine::GameObject* seat) {
    if (seat) {
        seat->transform().SetParent(&transform(), true);
        m_objectSwing = seat;
    } else {
        engine::Log::Warning("PlayerSwingController: the swing has no seat to carry");
    }
    SetShown(m_effectSwing, true);
}

void PlayerSwingController::ReleaseSeat() {
    engine::GameObject* seat = m_objectSwing.Get();
    // Cleared before the checks, so a second release finds no seat and returns.
    m_objectSwing.Reset();
    if (!seat) return;
    engine::GameObject* road = m_parentRoad.Get();
    if (!road) engine::Log::Warning("PlayerSwingController: no road to return the seat to");
    seat->transform().SetParent(road ? &road->transform() : nullptr, true);
}

}  // namespace Harbix::Gildrun
