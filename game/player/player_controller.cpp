/*
 * Turns finger drags into sideways steps of the runner. Update first lets a new touch arm
 * steering, which also tells the player manager that movement starts, and then, while the game is
 * playing, turns each finger movement into a delta, scales it by the gain and clamps the result to
 * the current limits. The finger's reference position and the target x carry over between steps.
 * Railing events narrow the limits through the same clamping code. Until a level or popup event
 * opens the gate, touches are ignored.
 */
#include "game/player/player_controller.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/content/remote_config.h"
#include "game/player/player_manager.h"
#include "game/rules/event_in_game_config.h"
#include "game/rules/main_game_state.h"
#include "game/rules/railing_component.h"

namespace Harbix::Gildrun {

void PlayerController::Awake() {
    // The runner collects nothing before the run starts.
    if (engine::Collider* collider = m_playerCollider.Get()) collider->SetEnabled(false);
}

void PlayerController::OnEnable() {
    RegisterListener(this, EventInGameConfig::OnPlayerHitRailing,
                     MakeCallback(this, &PlayerController::OnPlayerHitRailing));
    RegisterListener(this, EventInGameConfig::OnClosePopUpUpgrade,
                     MakeCallback(this, &PlayerController::OnClosePopUpUpgrade));
    RegisterListener(this, EventInGameConfig::OnOpenLevel1,
                     MakeCallback(this, &PlayerController::OnOpenFirstLevel));
}

void PlayerController::OnDisable() {
    RemoveListener(this, EventInGameConfig::OnPlayerHitRailing,
                   MakeCallback(this, &PlayerController::OnPlayerHitRailing));
    RemoveListener(this, EventInGameConfig::OnClosePopUpUpgrade,
                   MakeCallback(this, &PlayerController::OnClosePopUpUpgrade));
    RemoveListener(this, EventInGameConfig::OnOpenLevel1,
                   MakeCallback(this, &PlayerController::OnOpenFirstLevel));
}

void PlayerController::Start() {
    FetchRemoteData();
    m_cursorPos = transform().Position();
}

void PlayerController::FetchRemoteData() {
    m_playerSpeed = RemoteConfig::Current().PlayerMoveSpeed;
}

void PlayerController::OnChangeValuePlayerMovement(float sliderValue) {
    // The slider replaces the gain fetched at start: a value of 0.5 gives 0.5 * 15 = 7.5.
    m_playerSpeed = sliderValue * SliderSpeedScale;
}

void PlayerController::Update() {
    if (!m_isClosePopUp || MainGameState::MainGamePlayState == GameState::GameOver) return;
    GetTouchDown();
    // Read again: the touch that started steering may have set the run playing.
    if (MainGameState::MainGamePlayState == GameState::Playing) InputTouchControl();
}

engine::Camera* PlayerController::TouchCamera() {
    engine::Camera* camera = m_mainCamera.Get();
    if (!camera && !m_loggedNoCamera) {
        engine::Log::Error(
            "PlayerController: no camera to place touches; the runner is not steered");
        m_loggedNoCamera = true;
    }
    return camera;
}

glm::vec3 PlayerController::TouchToWorld(const engine::Camera& camera, const engine::Touch& touch) {
    m_mousePos = glm::vec3(touch.position.x, touch.position.y, TouchDepth);
    glm::vec3 world = camera.ScreenToWorldPoint(m_mousePos);
    // The world point includes the camera's own sideways position. Left in, a camera gliding after
    // the runner would read as finger movement and feed back into the steering.
    world.x -= CameraFolow::CurrentXCamera;
    return world;
}

void PlayerController::GetTouchDown() {
    if (engine::Input::TouchCount() < 1) return;
    m_touch = engine::Input::GetTouch(0);
    if (m_isControlling) return;
    // Without a camera the run still starts; only the steering is lost.
    if (engine::Camera* camera = TouchCamera()) m_lastPosCursor = TouchToWorld(*camera, m_touch).x;
    StartInputControl();
}

void PlayerController::StartInputControl() {
    m_isControlling = true;
    if (engine::Collider* collider = m_playerCollider.Get()) collider->SetEnabled(true);
    // Zero stands for "no previous step", so CalculateCurrentSpeed skips the camera bookkeeping on
    // the first movement.
    m_lastAlphaPosCursor = 0.0f;
    PostEvent(this, EventInGameConfig::OndisableHandTutorial);
    // Runs again for each new touch, so a module's StartMove must bear repeated calls within one
    // run.
    if (PlayerManager* manager = m_playerManager.Get()) manager->OnPlayerStartMovement();
}

void PlayerController::InputTouchControl() {
    if (engine::Input::TouchCount() < 1) {
        // With steering dropped, the next touch passes GetTouchDown again and sets a fresh
        // reference, so the runner does not leap by the distance between two fingers.
        m_isControlling = false;
        return;
    }
    if (!m_isControlling) return;
    m_touch = engine::Input::GetTouch(0);
    if (m_touch.phase == engine::TouchPhase::Moved) GetPosCursorTouch(m_touch);
}

void PlayerController::GetPosCursorTouch(const engine::Touch& touch) {
    engine::Camera* camera = TouchCamera();
    if (!camera) return;
    // Each step starts from the runner's real position, dropping a target that the last step
    // computed but did not apply.
    m_cursorPos = transform().Position();
    m_playerPos = TouchToWorld(*camera, touch);
    MovePlayerByCursor();
}

void PlayerController::MovePlayerByCursor() {
    // Last minus current, so a drag to the right is negative and the subtraction below turns it
    // back into a move to the right. With last 0.10, current 0.14 and a gain of 15, the delta is
    // -0.04 and the target grows by 0.6.
    m_alphaPosCursor = m_lastPosCursor - m_playerPos.x;
    CalculateCurrentSpeed();
    m_lastAlphaPosCursor = m_alphaPosCursor;
    m_cursorPos.x -= m_alphaPosCursor * m_currentSpeed;
    LimitPosPlayerExcute();
}

void PlayerController::CalculateCurrentSpeed() {
    m_currentSpeed = m_playerSpeed;
    // The gain is the same on every path; what follows only manages the camera lag. A missing
    // previous delta or a change of sign ends the work here, so a reversal counts only once two
    // steps in a row go the new way.
    if (!m_isUseAccerationSpeed || m_lastAlphaPosCursor == 0.0f ||
        m_lastAlphaPosCursor * m_alphaPosCursor < 0.0f) {
        return;
    }
    if (m_alphaPosCursor < -DirectionDeadZone) {
        m_currentDirection = true;
    } else if (m_alphaPosCursor > DirectionDeadZone) {
        m_currentDirection = false;
    }

    CameraFolow* camera = m_cameraFolow.Get();
    const float targetX = m_cursorPos.x;
    const float innerLeft = GildrunConfig::LeftPosLimit + CamDelayMargin;
    const float innerRight = GildrunConfig::RightPosLimit - CamDelayMargin;
    if (m_currentDirection != m_isChangeDirection) {
        m_isChangeDirection = m_currentDirection;
        if (innerLeft < targetX && targetX < innerRight) {
            if (camera) camera->ResetDrangPositionCam();
            m_isInRangeDelayCamMove = true;
        }
    }
    if ((targetX > innerRight || targetX < innerLeft) && m_isInRangeDelayCamMove) {
        m_isInRangeDelayCamMove = false;
        if (camera) camera->RemoveDelayCamMovement();
    }
    if (camera && std::fabs(camera->LastPosMoved - transform().Position().x) > CamCatchUpDistance) {
        camera->CamCantMove = true;
    }
}

void PlayerController::MoveRunnerToX(float x) {
    engine::Transform& runner = transform();
    glm::vec3 position = runner.Position();
    position.x = x;
    runner.SetPosition(position);
}

void PlayerController::LimitPosPlayerExcute() {
    m_addRange = GildrunConfig::RangeAddToPlayerPos;
    if (m_countTrigerStay < 1) {
        m_rightLimit = GildrunConfig::RightPosLimit + m_addRange;
        m_leftLimit = GildrunConfig::LeftPosLimit - m_addRange;
    } else {
        // Keep the runner on the side of the railing it is on.
        const float mid = (m_minRangeRailing + m_maxRangeRailing) * 0.5f;
        // Only the bound facing the railing is replaced; the other keeps its value from the last
        // call. With a span of -0.7 to 0.7 and the runner at 1.2, mid is 0 and the left limit
        // becomes 0.7.
        if (transform().Position().x > mid) {
            m_leftLimit = m_maxRangeRailing;
        } else {
            m_rightLimit = m_minRangeRailing;
        }
    }

    float& target = m_cursorPos.x;
    if (m_leftLimit < target && target < m_rightLimit) {
        MoveRunnerToX(target);
        m_lastPosCursor = m_playerPos.x;
    } else if (target > 1.0f) {
        target = m_rightLimit;
        m_lastPosCursor = m_playerPos.x;
        MoveRunnerToX(target);
    } else if (target < -1.0f) {
        // Also catches a drag across a railing: with the left limit at 0.7, a target of -1.3 is
        // put back to 0.7, while one of 0.5 matches no branch and leaves the runner where it is.
        target = m_leftLimit;
        m_lastPosCursor = m_playerPos.x;
        MoveRunnerToX(target);
    }
    // Otherwise the finger's movement keeps adding up from the last applied step.
    if (m_leftLimit <= target && target <= m_rightLimit) MoveRunnerToX(target);
}

void PlayerController::OnPlayerHitRailing(const EventPayload& payload) {
    const RailingComponent* railing = payload.GetComponent<RailingComponent>();
    if (!railing) {
        engine::Log::Warning("PlayerController: railing event without its railing; ignored");
        return;
    }
    // The first of several overlapping zones sets the span. Later entries just raise the count,
    // and the span is held until the count is back at zero.
    if (!m_isTrigerStaydirty) {
        m_isTrigerStaydirty = true;
        m_minRangeRailing = railing->MinLimit;
        m_maxRangeRailing = railing->MaxLimit;
    }
    m_countTrigerStay += railing->IsIn ? 1 : -1;
    if (m_countTrigerStay < 0) {
        // A leave whose entry was never seen (the runner was not listening then).
        engine::Log::Warning("PlayerController: left a railing zone it never entered");
        m_countTrigerStay = 0;
    }

    const float x = transform().Position().x;
    if (m_countTrigerStay == 0) {
        m_isTrigerStaydirty = false;
        // The target is taken from the runner again, or the clamping below would move it to a
        // stale x.
        m_cursorPos.x = x;
    } else if (-RailingSnapX < x && x < RailingSnapX) {
        // An x of 0.3 goes to 0.7, and exactly 0 goes to -0.7. The runner has to move before
        // LimitPosPlayerExcute, which picks the side of the railing from its position.
        m_cursorPos.x = x > 0.0f ? RailingSnapX : -RailingSnapX;
        MoveRunnerToX(m_cursorPos.x);
    }
    m_alphaPosCursor = 0.0f;
    LimitPosPlayerExcute();
}

void PlayerController::OnOpenFirstLevel() {
    m_isClosePopUp = true;
}

void PlayerController::OnClosePopUpUpgrade() {
    m_isClosePopUp = true;
    StartInputControl();
}

}  // namespace Harbix::Gildrun
