/*
 * Moves the rig to its target along an eased straight line and keeps turning it towards a watched
 * object. Play records the starting point, LateUpdate advances the path or, between paths, sticks
 * to the target, and Watch runs after each move so that it aims from the new position.
 */
#include "game/finale/camera_rig.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace Harbix::Gildrun {

void FinaleCameraRig::Play() {
    m_pathStart = transform().Position();
    m_pathTime = 0.0f;
    m_playing = true;
    if (!m_pathTarget.Get()) {
        engine::Log::Warning("FinaleCameraRig: no path target; the framing path holds still");
    }
}

void FinaleCameraRig::LateUpdate() {
    const float dt = engine::Time::DeltaTime();
    if (m_playing) {
        m_pathTime += dt;
        const float t = m_pathDuration > 0.0f ? std::min(m_pathTime / m_pathDuration, 1.0f) : 1.0f;
        const engine::GameObject* target = m_pathTarget.Get();
        // The end point is read again each frame, so a moving target is still met exactly at t =
        // 1; without one the rig stays at its start.
        const glm::vec3 end = target ? target->transform().Position() : m_pathStart;
        transform().SetPosition(m_pathStart +
                                (end - m_pathStart) * engine::EvaluateEase(m_pathEase, t));
        if (t >= 1.0f) {
            // Cleared before the callback, so that a Play call made inside it is not cancelled.
            m_playing = false;
            Watch(dt);
            // The callback may disable the rig or start another path.
            if (m_onPathEnd) m_onPathEnd();
            return;
        }
    } else if (const engine::GameObject* target = m_pathTarget.Get()) {
        // Between paths the rig stays on its target.
        transform().SetPosition(target->transform().Position());
    }
    Watch(dt);
}

void FinaleCameraRig::Watch(float dt) {
    const engine::GameObject* watched = m_lookAt.Get();
    if (!watched) return;
    engine::Transform& t = transform();
    const glm::vec3 toTarget = watched->transform().Position() + m_lookOffset - t.Position();
    // Closer than 0.001 units there is no usable direction to normalize, so the rotation is kept.
    if (glm::dot(toTarget, toTarget) < 1e-6f) return;
    const glm::vec3 dir = glm::normalize(toTarget);
    // Straight up or down has no yaw to keep: look along +z as the up reference then.
    const glm::vec3 up = std::abs(dir.y) > 0.9999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::quat facing = glm::quatLookAtLH(dir, up);
    // An exponential share makes the turn independent of frame rate: sharpness 5 over 0.1 s covers
    // 1 - e^-0.5, about 39%, whether in one step or two.
    const float share = 1.0f - std::exp(-std::max(0.0f, m_lookSharpness) * dt);
    t.SetRotation(glm::normalize(glm::slerp(t.Rotation(), facing, share)));
}

}  // namespace Harbix::Gildrun
