/*
 * Drives the finale camera by tweens, one handler per event. On the throw path, OnSetCameraEndGame
 * creates the weapon and frames the aim, OnSetCameraThrowWeapon settles the end road and pulls
 * back, OnSetUpOffset flies along, OnPauseCamera stops camera and weapon, and OnSetCameraReset
 * takes the closing view. On the staircase, OnSetCameraSpreadMoney hands over to the rig instead.
 * The handlers share the weapon, the end road and the water, which is moved in and out from under
 * the camera. OnPlayerDance starts a countdown that Update ends by asking for the reward popup.
 */
#include "game/finale/start_cinematic.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/anim/tweens.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/constant_force.h"
#include "engine/physics/rigidbody.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/content/remote_config.h"
#include "game/finale/camera_rig.h"
#include "game/player/camera_folow.h"
#include "game/player/player_animation_controller.h"
#include "game/road/spin_object.h"
#include "game/rules/event_in_game_config.h"
#include "game/rules/gildrun_config.h"

namespace Harbix::Gildrun {
namespace {

namespace Tuning = CinematicTuning;
using engine::GameObject;
using engine::Handle;
namespace Tweens = engine::Tweens;

// Null means no parent for the new weapon. A bad index is logged, while an empty handle inside the
// list gives null without a message.
GameObject* At(const std::vector<Handle<GameObject>>& list, int index, std::string_view what) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        engine::Log::Warning("StartCinematic: no " + std::string(what) + " holder " +
                             std::to_string(index) + "; the weapon goes to the scene root");
        return nullptr;
    }
    return list[static_cast<std::size_t>(index)].Get();
}

}  // namespace

// Each range includes its lower bound and not its upper one, so a score equal to kWeaponSecondMin
// gives 1. Scores outside both ranges give 2, which keeps the result between 0 and 2.
int StartCinematic::WeaponIndex(int score) {
    if (score >= Tuning::kWeaponFirstMin && score < Tuning::kWeaponSecondMin) return 0;
    if (score >= Tuning::kWeaponSecondMin && score < Tuning::kWeaponThirdMin) return 1;
    return 2;
}

void StartCinematic::OnEnable() {
    RegisterListener(this, EventInGameConfig::OnSetCameraEndGame,
                     MakeCallback(this, &StartCinematic::OnSetCameraEndGame));
    RegisterListener(this, EventInGameConfig::OnSetCameraReset,
                     MakeCallback(this, &StartCinematic::OnSetCameraReset));
    RegisterListener(this, EventInGameConfig::OnSetUpOffset,
                     MakeCallback(this, &StartCinematic::OnSetUpOffset));
    RegisterListener(this, EventInGameConfig::OnSetCameraThrowWeapon,
                     MakeCallback(this, &StartCinematic::OnSetCameraThrowWeapon));
    RegisterListener(this, EventInGameConfig::OnPauseCamera,
                     MakeCallback(this, &StartCinematic::OnPauseCamera));
    RegisterListener(this, EventInGameConfig::OnSetRoadEndgame,
                     MakeCallback(this, &StartCinematic::OnSetRoadEndgame));
    RegisterListener(this, EventInGameConfig::OnSetCameraSpreadMoney,
                     MakeCallback(this, &StartCinematic::OnSetCameraSpreadMoney));
}

// Mirrors OnEnable pair by pair; a listener added there needs its removal here, or it stays
// registered while the component is disabled.
void StartCinematic::OnDisable() {
    RemoveListener(this, EventInGameConfig::OnSetCameraEndGame,
                   MakeCallback(this, &StartCinematic::OnSetCameraEndGame));
    RemoveListener(this, EventInGameConfig::OnSetCameraReset,
                   MakeCallback(this, &StartCinematic::OnSetCameraReset));
    RemoveListener(this, EventInGameConfig::OnSetUpOffset,
                   MakeCallback(this, &StartCinematic::OnSetUpOffset));
    RemoveListener(this, EventInGameConfig::OnSetCameraThrowWeapon,
                   MakeCallback(this, &StartCinematic::OnSetCameraThrowWeapon));
    RemoveListener(this, EventInGameConfig::OnPauseCamera,
                   MakeCallback(this, &StartCinematic::OnPauseCamera));
    RemoveListener(this, EventInGameConfig::OnSetRoadEndgame,
                   MakeCallback(this, &StartCinematic::OnSetRoadEndgame));
    RemoveListener(this, EventInGameConfig::OnSetCameraSpreadMoney,
                   MakeCallback(this, &StartCinematic::OnSetCameraSpreadMoney));
}

void StartCinematic::Start() {
    // Read once, so the gameplay mode stays fixed after Start, whereas WeaponHolder reads
    // IsUseNewCharacter again on each call.
    m_isNewGamePlay = RemoteConfig::Current().IDGamePlayVerion > 0;
}

void StartCinematic::Update() {
    if (m_progessShowed) return;
    m_delayShowProgess -= engine::Time::DeltaTime();
    if (m_delayShowProgess <= 0.0f) {
        // Marked as shown before the event is posted, so a handler that starts another dance can
        // set a new countdown without it being cancelled here. With a delay of 1 s and frames of
        // 0.25 s, the fourth Update posts.
        m_progessShowed = true;
        PostEvent(this, EventInGameConfig::OnOpenPopUpReward);
    }
}

// In the newer gameplay the character model picks the holder and the weapon index plays no part;
// with no animation controller, model 0 is used. Otherwise m_index picks it, so that must be set
// before this is called.
GameObject* StartCinematic::WeaponHolder() const {
    if (m_isNewGamePlay) {
        const PlayerAnimationController* looks = m_playerAnimController.Get();
        return At(m_arrayPosHoldWeapon, looks ? looks->GetIndexPlayer() : 0, "character");
    }
    const bool newCharacter = RemoteConfig::Current().IsUseNewCharacter;
    return At(newCharacter ? m_parentThrow2 : m_parentThrow, m_index, "weapon");
}

void StartCinematic::AttachWater() {
    if (GameObject* water = m_gobjWater.Get()) {
        water->transform().SetParent(&transform(), true);
    }
}

void StartCinematic::OnSetCameraEndGame(const EventPayload& payload) {
    m_index = WeaponIndex(payload.GetInt());
    m_index2 = m_index;
    const std::string_view name = GildrunConfig::WeaponName[static_cast<std::size_t>(m_index)];
    GameObject* weapon = engine::Templates::Instantiate(name, WeaponHolder());
    if (weapon) {
        weapon->SetActive(false);
    } else {
        // Logged by the templates; the throw popup still opens and throws nothing.
        engine::Log::Warning("StartCinematic: weapon '" + std::string(name) + "' not created");
    }
    // Stored even when creation failed, so OnPauseCamera finds an empty handle and not the weapon
    // of an earlier finale.
    m_gobjWeapon = weapon;

    if (CameraFolow* follow = m_cameraFolow.Get()) follow->SetEnabled(false);
    // Taken off the camera so that it doesn't swing along to the aiming pose; AttachWater puts it
    // back when the throw starts.
    if (GameObject* water = m_gobjWater.Get()) water->transform().SetParent(nullptr, true);

    // The move takes time, and the weapon or this component may be destroyed meanwhile. Handles
    // let the callback notice: without the component nothing is posted, and without the weapon the
    // event carries null.
    const Handle<GameObject> handed(weapon);
    const Handle<StartCinematic> self(this);
    Tweens::LocalRotate(&gameObject(), m_vtRotationEnd, Tuning::kFinaleStartMove);
    Tweens::LocalMove(&gameObject(), m_vtPositionEnd, Tuning::kFinaleStartMove)
        .OnComplete([self, handed] {
            if (StartCinematic* cinematic = self.Get()) {
                PostEvent(cinematic, EventInGameConfig::OnSetUpWeapon, handed.Get());
            }
        });
}

void StartCinematic::OnSetCameraThrowWeapon() {
    GameObject* camera = &gameObject();
    Tweens::KillTweensOf(camera);
    GameObject* road = m_transRoad.Get();
    // Whatever still moves the road would compete with the settling move below.
    if (road) Tweens::KillTweensOf(road);
    AttachWater();

    const Handle<GameObject> cameraHandle(camera);
    // Shared by both branches below, so the camera pulls back after kThrowSettle whether or not
    // there is a road to wait for.
    auto pullBack = [cameraHandle] {
        if (GameObject* cam = cameraHandle.Get()) {
            Tweens::LocalMove(cam, Tuning::kOverviewPosition, Tuning::kThrowPullBack);
            Tweens::LocalRotate(cam, Tuning::kOverviewEuler, Tuning::kThrowPullBack);
        }
    };
    if (road) {
        const glm::vec3 at = road->transform().Position();
        // Only z changes; the road keeps its current x and y.
        Tweens::Move(road, {at.x, at.y, FinaleTuning::kEndRoadRestZ}, Tuning::kThrowSettle)
            .OnComplete(pullBack);
    } else {
        engine::Log::Warning("StartCinematic: no end road to settle; the camera pulls back alone");
        Tweens::Delay(Tuning::kThrowSettle, pullBack, this);
    }
    const Handle<StartCinematic> self(this);
    // Takes as long as the road's settling, so the throw pose is reached about when the pull back
    // begins. Attaching the water again at the end covers a detach during the move.
    Tweens::LocalMove(camera, m_vtPositionThrow, Tuning::kThrowSettle).OnComplete([self] {
        if (StartCinematic* cinematic = self.Get()) cinematic->AttachWater();
    });
    Tweens::LocalRotate(camera, m_vtRotation, Tuning::kThrowSettle);
}

void StartCinematic::OnSetUpOffset(const EventPayload& payload) {
    const float force = payload.GetFloat();
    // A NaN or infinite force would spread into both the flight's duration and its target, so it
    // is turned away before smoothSpeed is changed.
    if (!std::isfinite(force)) {
        engine::Log::Warning("StartCinematic: throw force is not a number; the camera stays");
        return;
    }
    // Gives the flight's duration, which the callback below reads when the lead ends. A force
    // equal to kFlightDivisor yields the old smoothSpeed plus kFlightBase, and a stronger throw
    // lasts longer.
    smoothSpeed = smoothSpeed * force / Tuning::kFlightDivisor + Tuning::kFlightBase;

    GameObject* camera = &gameObject();
    const Handle<StartCinematic> self(this);
    Tweens::LocalMove(camera, Tuning::kFlightPosition, Tuning::kFlightLead)
        .OnComplete([self, force] {
            StartCinematic* cinematic = self.Get();
            if (!cinematic) return;
            // The second leg changes z alone and ends kFlightTrail short of the throw's force,
            // converted to scene z. A negative force can make the duration negative, hence the
            // floor at 0.
            Tweens::LocalMoveZ(&cinematic->gameObject(),
                               FinaleTuning::ToSceneZ(force - Tuning::kFlightTrail),
                               std::max(0.0f, cinematic->smoothSpeed))
                .SetEase(cinematic->m_ease);
        });
    Tweens::LocalRotate(camera, Tuning::kOverviewEuler, Tuning::kFlightLead);
    if (GameObject* water = m_gobjWater.Get()) {
        Tweens::Rotate(water, glm::vec3(0.0f), Tuning::kFlightLead);
        Tweens::Move(water, Tuning::kWaterFlightPosition, Tuning::kFlightLead);
    }
}

void StartCinematic::OnPauseCamera() {
    // Nothing resumes these animations: stopping them where they are is the pause.
    Tweens::KillTweensOf(&gameObject());
    GameObject* weapon = m_gobjWeapon.Get();
    if (!weapon) {
        engine::Log::Warning("StartCinematic: the weapon stop came with no weapon");
        return;
    }
    Tweens::KillTweensOf(weapon);
    // With its tweens gone the weapon is left to physics: a push, then gravity. The spin and the
    // constant torque are switched off as well, or they would keep turning it.
    if (auto* body = weapon->GetComponent<engine::Rigidbody>()) {
        body->AddForce(Tuning::kStopPush);
        body->SetUseGravity(true);
    }
    if (auto* spin = weapon->GetComponentInChildren<SpinObject>(true)) spin->SetSpin(false);
    if (auto* force = weapon->GetComponent<engine::ConstantForce>()) {
        force->SetTorque(glm::vec3(0.0f));
    }
}

void StartCinematic::OnSetCameraReset() {
    // Posts the dance event without starting the reward countdown itself; the method OnPlayerDance
    // does both.
    PostEvent(this, EventInGameConfig::OnPlayerDance);
    GameObject* camera = &gameObject();
    // A flight that never reached the weapon stop would fight the final framing.
    Tweens::KillTweensOf(camera);
    Tweens::LocalMove(camera, Tuning::kOverviewPosition, Tuning::kResetMove);
    Tweens::LocalRotate(camera, Tuning::kOverviewEuler, Tuning::kResetMove);
}

void StartCinematic::OnSetRoadEndgame(const EventPayload& payload) {
    // Needed before the throw: OnSetCameraThrowWeapon moves this object, and with an empty handle
    // it only waits out the same time.
    m_transRoad = payload.GetGameObject();
}

void StartCinematic::OnSetCameraSpreadMoney(const EventPayload& payload) {
    const glm::vec3 step = payload.GetVector3();
    // The follow camera would pull against the rig.
    if (CameraFolow* follow = m_cameraFolow.Get()) follow->SetEnabled(false);
    Tweens::KillTweensOf(&gameObject());
    // The climb lifts the camera well above the road: the water stays down where it is.
    if (GameObject* water = m_gobjWater.Get()) water->transform().SetParent(nullptr, true);
    FinaleCameraRig* rig = m_cameraRig.Get();
    GameObject* target = m_targetPosCamera.Get();
    // One test covers all three components, because a NaN or an infinity in any of them makes the
    // sum non-finite. The fallback calls OnPlayerDance directly, since no rig path will run to
    // lead to it and the reward popup would never be asked for.
    if (!rig || !target || !std::isfinite(step.x + step.y + step.z)) {
        engine::Log::Warning("StartCinematic: no staircase framing; dancing where the camera is");
        OnPlayerDance();
        return;
    }
    // The target is placed and handed over before Play, so the rig starts with this staircase's
    // end point and not an older one.
    target->transform().SetPosition(step + Tuning::kStepsCameraOffset);
    rig->m_pathTarget = target;
    rig->SetEnabled(true);
    rig->Play();
}

void StartCinematic::OnPlayerDance() {
    PostEvent(this, EventInGameConfig::OnPlayerDance);
    // A second dance during the countdown starts it again from the full delay, so the two lead to
    // a single popup request.
    m_delayShowProgess = Tuning::kDelayShowProgess;
    m_progessShowed = false;
}

}  // namespace Harbix::Gildrun
