#pragma once
// The game camera's finale work. It takes over from the follow camera when a won throw finale
// starts (puts the weapon in the runner's hand and hands it to the result stage), frames the
// throw and the weapon's flight, and closes with the dance; on the staircase it hands the camera
// to the rig, whose path end leads to the closing dance. The dance asks for the reward popups
// kDelayShowProgess seconds later, once per dance.
//
// Listens while enabled: "onsetcameraendgame" (int score), "onsetcamerareset",
// "onssetupoffset" (float force), "onsetcamerathrowweapon", "onpausecamera",
// "onsetroadendgame" (transform of the end road), "onsetcameraspreadmoney" (3-vector).
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/finale/cinematic_tuning.h"

class EventPayload;

namespace Harbix::Gildrun {

class CameraFolow;
class FinaleCameraRig;
class PlayerAnimationController;

class StartCinematic : public engine::Component {
  public:
    // Base of the flight's duration; each flight scales it by the throw's force.
    float smoothSpeed = CinematicTuning::kSmoothSpeed;
    engine::Handle<PlayerAnimationController> m_playerAnimController;
    // Weapon holders, by weapon index: classic character, new character.
    std::vector<engine::Handle<engine::GameObject>> m_parentThrow;
    std::vector<engine::Handle<engine::GameObject>> m_parentThrow2;
    // Weapon holders by character model, newer gameplay.
    std::vector<engine::Handle<engine::GameObject>> m_arrayPosHoldWeapon;
    // Camera poses, local to its parent.
    glm::vec3 m_vtPositionEnd{0.0f};
    // The aiming framing's turn, taken with m_vtPositionEnd.
    glm::vec3 m_vtRotationEnd = CinematicTuning::kRotationEnd;
    glm::vec3 m_vtPositionThrow{0.0f};
    glm::vec3 m_vtRotation{0.0f};
    engine::Handle<engine::GameObject> m_gobjWater;
    engine::AnimationCurve m_ease = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Handle<CameraFolow> m_cameraFolow;
    // The rig's path target on the staircase.
    engine::Handle<engine::GameObject> m_targetPosCamera;
    // Follows the runner and plays the staircase framing.
    engine::Handle<FinaleCameraRig> m_cameraRig;

    bool m_isNewGamePlay = false;
    engine::Handle<engine::GameObject> m_gobjWeapon;
    int m_index = 0;
    int m_index2 = 0;
    engine::Handle<engine::GameObject> m_transRoad;
    float m_delayShowProgess = 0.0f;
    bool m_progessShowed = true;

    // 0, 1 or 2, indexing GildrunConfig::WeaponName.
    static int WeaponIndex(int score);

    void OnSetCameraEndGame(const EventPayload& payload);
    void OnSetCameraThrowWeapon();
    void OnSetUpOffset(const EventPayload& payload);
    void OnPauseCamera();
    void OnSetCameraReset();
    void OnSetRoadEndgame(const EventPayload& payload);
    void OnSetCameraSpreadMoney(const EventPayload& payload);
    // The closing dance; wired to the end of the staircase framing.
    void OnPlayerDance();

    std::string_view TypeName() const override { return "StartCinematic"; }
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

  private:
    engine::GameObject* WeaponHolder() const;
    void AttachWater();
};

}  // namespace Harbix::Gildrun
