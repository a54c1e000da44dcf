/*
 * Start records the camera's gap to the runner and its pitch; LateUpdate then eases the camera
 * towards a point built from that gap and the runner's position, turns it to the facing target and
 * lays the shake on top. The order within a frame matters: the previous shake comes off first and
 * the new one goes on last, so the easing, the yaw and the static CurrentXCamera all work from the
 * unshaken position. Shake only stores its settings, which NextShakeOffset counts down frame by
 * frame.
 */
#include "game/player/camera_folow.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/log.h"
#include "engine/core/process_statics.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/content/remote_config.h"

namespace Harbix::Gildrun {

CameraFolow::CameraFolow() {
    static const bool registered = [] {
        // CurrentXCamera is static and outlives each camera, so its reset is registered too; the
        // local static makes that happen once, however many cameras are constructed.
        engine::RegisterStaticReset([] { CameraFolow::CurrentXCamera = 0.0f; });
        return true;
    }();
    (void)registered;
}

void CameraFolow::Start() {
    CurrentXCamera = transform().Position().x;
    ParseDataCamera();
}

void CameraFolow::ParseDataCamera() {
    m_isCameraFolow = true;
    m_deltaCameraMove = RemoteConfig::Current().DeltaTimeCameraMopve;
    engine::GameObject* target = m_targetPos.Get();
    if (!target) {
        engine::Log::Warning("CameraFolow: no runner to follow; the camera stays where it is");
        m_loggedNoTarget = true;
        return;
    }
    m_direction = transform().Position() - target->transform().Position();
    m_originCamRotation = glm::vec3(transform().EulerAngles().x, 0.0f, 0.0f);
}

void CameraFolow::LateUpdate() {
    if (!m_isCameraFolow) return;
    engine::GameObject* target = m_targetPos.Get();
    if (!target) {
        if (!m_loggedNoTarget) {
            engine::Log::Warning("CameraFolow: the runner is gone; the camera stops following");
            m_loggedNoTarget = true;
        }
        return;
    }
    engine::Transform& cam = transform();
    // The follow works on the unshaken position.
    if (m_shakeApplied != glm::vec3(0.0f)) {
        cam.SetPosition(cam.Position() - m_shakeApplied);
        m_shakeApplied = glm::vec3(0.0f);
    }
    const glm::vec3 runner = target->transform().Position();
    glm::vec3 position = cam.Position();

    // Sideways the target takes only a share of the runner's x, while height follows in full and z
    // stays as it is. With no offset and a starting gap of 0, a runner at x = 2 gives a target x
    // of 1.4.
    m_currentCamPos = glm::vec3(m_offset.x + m_direction.x + FollowShareX * runner.x,
                                runner.y + m_direction.y, position.z);

    if (m_deltaTimeCuve < 1.0f) {
        m_deltaTimeCuve += engine::Time::DeltaTime();
        // Cleared on each frame of the curve's first second, so LastPosMoved can be written again
        // once the camera is within reach of its target.
        m_endMove = false;
        m_velocity = (m_currentCamPos - position) * m_curveCameraMovement.Evaluate(m_deltaTimeCuve);
    }

    if (CamCantMove) {
        // A share above 1 would overshoot the target and a negative one would move away from it; 1
        // lands on it in a single frame.
        const float share = std::clamp(m_deltaCameraMove, 0.0f, 1.0f);
        position += (m_currentCamPos - position) * share;
        cam.SetPosition(position);
    }

    if (std::fabs(position.x - m_currentCamPos.x) <= SettledDistance && !m_endMove) {
        m_endMove = true;
        LastPosMoved = runner.x;
    }

    CurrentXCamera = position.x;
    FaceTarget();
    m_shakeApplied = NextShakeOffset();
    if (m_shakeApplied != glm::vec3(0.0f)) cam.SetPosition(cam.Position() + m_shakeApplied);
}

void CameraFolow::Shake(float amplitude, float seconds) {
    // The negated comparisons also turn NaN away. A positive duration here keeps the division in
    // NextShakeOffset from dividing by zero.
    if (!(amplitude > 0.0f) || !(seconds > 0.0f)) return;
    m_shakeAmplitude = amplitude;
    m_shakeDuration = seconds;
    m_shakeLeft = seconds;
}

glm::vec3 CameraFolow::NextShakeOffset() {
    if (m_shakeLeft <= 0.0f) return glm::vec3(0.0f);
    m_shakeLeft -= engine::Time::UnscaledDeltaTime();
    if (m_shakeLeft <= 0.0f) {
        m_shakeLeft = 0.0f;
        return glm::vec3(0.0f);
    }
    // The fade is squared below: halfway through a shake of amplitude 0.18 it is 0.5, which leaves
    // a peak of 0.045.
    const float fade = m_shakeLeft / m_shakeDuration;
    const float t = m_shakeDuration - m_shakeLeft;
    // Two unrelated frequencies per axis: a jolt, not a wobble.
    const float amplitude = m_shakeAmplitude * fade * fade;
    return {amplitude * std::sin(t * 71.0f), amplitude * 0.6f * std::sin(t * 53.0f + 1.3f), 0.0f};
}

void CameraFolow::FaceTarget() {
    engine::GameObject* facing = m_targetFacing.Get();
    if (!facing) return;
    engine::Transform& cam = transform();
    const glm::vec3 toTarget = facing->transform().Position() - cam.Position();
    // Straight above or below: no yaw to take, keep the current one.
    const bool hasYaw = std::fabs(toTarget.x) > 1e-6f || std::fabs(toTarget.z) > 1e-6f;
    // With x before z, yaw is measured from +z: a target straight along +z gives 0 degrees, one
    // along +x gives 90.
    const float yaw =
        hasYaw ? glm::degrees(std::atan2(toTarget.x, toTarget.z)) : cam.EulerAngles().y;
    cam.SetEulerAngles(glm::vec3(m_originCamRotation.x, yaw, 0.0f));
}

}  // namespace Harbix::Gildrun
