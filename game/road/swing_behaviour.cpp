/*
 * Runs a ride on the swing from set-up through getting on to getting off, and puts moved parts
 * back for the next use. SetupSwing places the end trigger by the length of the note.
 * OnPlayerInSwing leaves that trigger on the road and hangs the swing under the holder, and
 * OnPlayerOutSwing finds the road again through the trigger's parent. SetupSwing has to run before
 * each ride, because it clears m_isRidden, which otherwise turns contacts away.
 */
#include "game/road/swing_behaviour.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/road/look_at_2d.h"
#include "game/road/trigger_base.h"
#include "game/rules/event_in_game_config.h"
#include "game/rules/gildrun_config.h"
#include "game/rules/swing_componnent.h"

namespace Harbix::Gildrun {

void SwingBehaviour::Awake() {
    CaptureParts();
}

void SwingBehaviour::CapturePart(TemplatePose& pose, engine::GameObject* part) {
    // The swing's own pose belongs to the spawner.
    if (pose.IsCaptured() || !part || part == &gameObject()) return;
    pose.Capture(part);
}

// Runs in Awake and again at each set-up, so a part assigned after Awake is still recorded. A pose
// already captured is left alone; otherwise a reused swing would record where the last ride left
// its parts.
void SwingBehaviour::CaptureParts() {
    CapturePart(m_endTriggerPose, m_trigerEndSwing.Get());
    if (LookAt2D* lookAt = m_objectLookAt.Get()) CapturePart(m_lookAtPose, &lookAt->gameObject());
    // The runner's swing module carries the seat away and leaves it on the road.
    if (SwingComponnent* component = m_swingComponent.Get()) {
        CapturePart(m_seatPose, component->ObjectSwing.Get());
    }
}

void SwingBehaviour::SetupSwing(const glm::vec3& target, float timeEndSwing,
                                engine::Transform* newPos) {
    // The negated comparison also catches NaN, which a plain test for less than 0 would let
    // through.
    if (!(timeEndSwing >= 0.0f)) {
        engine::Log::Warning("SwingBehaviour '" + gameObject().Name() + "': ride length " +
                             std::to_string(timeEndSwing) + " s is not valid; using 0");
        timeEndSwing = 0.0f;
    }
    CaptureParts();
    m_isRidden = false;
    if (LookAt2D* lookAt = m_objectLookAt.Get()) lookAt->m_isLooking = false;
    m_lookAtPose.Restore();
    m_seatPose.Restore();

    m_zipLine = target;
    if (m_endTriggerPose.Restore()) {
        engine::Transform& end = m_trigerEndSwing->transform();
        const glm::vec3 local = end.LocalPosition();
        // The distance is what the road covers during the ride: 2 s gives twice RoadSpeed, and 0
        // puts the trigger at the swing's own z.
        end.SetLocalPosition({local.x, local.y, GildrunConfig::RoadSpeed * timeEndSwing});
    } else {
        engine::Log::Warning("SwingBehaviour '" + gameObject().Name() +
                             "' has no end trigger; the ride will not end");
    }
    m_temporarySwingPos = newPos ? &newPos->gameObject() : nullptr;
}

void SwingBehaviour::OnPlayerInSwing() {
    if (m_isRidden) return;
    m_isRidden = true;
    // The end trigger keeps scrolling with the road.
    if (engine::GameObject* end = m_trigerEndSwing.Get()) {
        // This must come before the swing changes parent below: Parent() is still the road here,
        // but afterwards it would be the holder and the trigger would stop scrolling.
        end->transform().SetParent(transform().Parent(), true);
    }
    SwingComponnent* component = m_swingComponent.Get();
    if (!component) {
        engine::Log::Warning("SwingBehaviour '" + gameObject().Name() + "' has no seat to post");
    }
    PostEvent(this, EventInGameConfig::OnPlayerStartSwing,
              static_cast<engine::Component*>(component));
    if (LookAt2D* lookAt = m_objectLookAt.Get()) lookAt->SetLookAt(m_zipLine);
    if (engine::GameObject* holder = m_temporarySwingPos.Get()) {
        transform().SetParent(&holder->transform(), true);
    } else {
        engine::Log::Warning("SwingBehaviour '" + gameObject().Name() +
                             "': no holder set up; the swing stays on the road");
    }
}

void SwingBehaviour::OnPlayerOutSwing() {
    PostEvent(this, EventInGameConfig::OnPlayerStopSwing);
    // Back on the road behind the runner, so the spawner's sweep returns it to the pool; held
    // by the spawner it would never be swept and every later swing would need a new copy.
    engine::GameObject* end = m_trigerEndSwing.Get();
    engine::Transform* road = end ? end->transform().Parent() : nullptr;
    // Nothing moves if no ride took place, if the end trigger is gone or has no parent, if it is
    // still a child of the swing, or if the swing is already on the road.
    if (m_isRidden && road && road != &transform() && transform().Parent() != road) {
        transform().SetParent(road, true);
    }
}

void SwingBehaviour::WireContacts(TriggerBase& swingTrigger, TriggerBase& endTrigger,
                                  SwingBehaviour& swing) {
    const engine::Handle<SwingBehaviour> target(&swing);
    swingTrigger.m_eventOnTrigerPlayer.push_back([target] {
        if (SwingBehaviour* s = target.Get()) s->OnPlayerInSwing();
    });
    endTrigger.m_eventOnTrigerPlayer.push_back([target] {
        if (SwingBehaviour* s = target.Get()) s->OnPlayerOutSwing();
    });
}

}  // namespace Harbix::Gildrun
