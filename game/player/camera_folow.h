#pragma once
// Keeps the main camera behind the runner: it follows 70 % of the runner's sideways movement
// at a fixed offset, looks at a facing target and publishes its own x, which the steering
// subtracts from touch positions so that they are camera-relative. Sits on the camera object.
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/anim/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace Harbix::Gildrun {

class CameraFolow : public engine::Component {
  public:
    // Share of the runner's x the camera follows.
    static constexpr float FollowShareX = 0.7f;
    // The camera counts as settled within this distance of its target x.
    static constexpr float SettledDistance = 0.1f;

    // The camera's world x after its last update (0 in a fresh process).
    static inline float CurrentXCamera = 0.0f;

    // The camera moves towards its target each frame; the steering may set it, nothing clears it.
    bool CamCantMove = true;
    // The runner's x when the camera last settled.
    float LastPosMoved = 0.0f;

    // Scene settings. Only the x of the offset is used.
    glm::vec3 m_offset{0.0f};
    engine::Handle<engine::GameObject> m_targetPos;
    engine::Handle<engine::GameObject> m_targetFacing;
    engine::AnimationCurve m_curveCameraMovement = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

    bool m_isCameraFolow = false;
    // Share of the remaining distance covered each frame.
    float m_deltaCameraMove = 0.0f;
    glm::vec3 m_currentCamPos{0.0f};
    glm::vec3 m_originCamRotation{0.0f};
    glm::vec3 m_direction{0.0f};
    // Lag bookkeeping only: it never moves the camera.
    glm::vec3 m_velocity{0.0f};
    float m_deltaTimeCuve = 0.0f;
    bool m_endMove = false;

    CameraFolow();

    void ParseDataCamera();
    void ResetDrangPositionCam() { m_deltaTimeCuve = 0.0f; }
    // Shakes the camera about where it follows for `seconds` of unscaled time (it plays while
    // the run is paused), `amplitude` world units at first and dying away. The steering's
    // camera x stays the unshaken one.
    void Shake(float amplitude, float seconds);
    bool IsShaking() const { return m_shakeLeft > 0.0f; }
    void RemoveDelayCamMovement() { m_deltaTimeCuve = 0.5f; }

    std::string_view TypeName() const override { return "CameraFolow"; }
    void Start() override;
    // After the runner's steering, so the camera follows this frame's position.
    void LateUpdate() override;

  private:
    void FaceTarget();
    // This frame's shake offset; 0 once the shake is over.
    glm::vec3 NextShakeOffset();

    bool m_loggedNoTarget = false;
    float m_shakeAmplitude = 0.0f;
    float m_shakeDuration = 0.0f;
    float m_shakeLeft = 0.0f;
    // What the last frame added to the camera's position.
    glm::vec3 m_shakeApplied{0.0f};
};

}  // namespace Harbix::Gildrun
