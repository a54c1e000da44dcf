#pragma once
// Steers the runner sideways by dragging a finger: the runner follows the finger's world
// movement (touch positions taken relative to the following camera) times a gain, within the
// road's limits, and stays on its side of a railing while beside one. Every new touch starts
// (or re-starts) steering and posts the touch that starts the run. Sits on the runner.
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/input/touch.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/base/event_payload.h"
#include "game/player/camera_folow.h"
#include "game/rules/gildrun_config.h"

namespace Harbix::Gildrun {

class PlayerManager;

class PlayerController : public engine::Component {
  public:
    // Depth in front of the camera at which touches are taken into the world.
    static constexpr float TouchDepth = 3.0f;
    // The debug slider's value times this is the gain.
    static constexpr float SliderSpeedScale = 15.0f;
    // Pointer deltas inside this band keep the steering direction.
    static constexpr float DirectionDeadZone = 0.05f;
    // Distance from the road limits inside which the camera lag may be re-armed.
    static constexpr float CamDelayMargin = 0.3f;
    // Runner distance from where the camera last settled that makes the camera move again.
    static constexpr float CamCatchUpDistance = 0.5f;
    // Where the runner is put beside a railing zone it entered from inside its span.
    static constexpr float RailingSnapX = 0.7f;

    // Scene references. The collider is kept disabled until steering first starts.
    engine::Handle<engine::Camera> m_mainCamera;
    engine::Handle<engine::Collider> m_playerCollider;
    engine::Handle<CameraFolow> m_cameraFolow;
    engine::Handle<PlayerManager> m_playerManager;
    // Scene setting: the camera-lag bookkeeping.
    bool m_isUseAccerationSpeed = false;

    engine::Touch m_touch;
    glm::vec3 m_mousePos{0.0f};
    // The pointer's world position, x relative to the camera.
    glm::vec3 m_playerPos{0.0f};
    // Where the runner is going.
    glm::vec3 m_cursorPos{0.0f};
    float m_playerSpeed = 0.0f;
    float m_currentSpeed = 0.0f;
    float m_lastPosCursor = 0.0f;
    // Pointer delta of this step and of the previous one (last - current).
    float m_alphaPosCursor = 0.0f;
    float m_lastAlphaPosCursor = 0.0f;
    bool m_isControlling = false;
    bool m_currentDirection = false;
    bool m_isChangeDirection = false;
    bool m_isInRangeDelayCamMove = false;
    int m_countTrigerStay = 0;
    bool m_isTrigerStaydirty = false;
    float m_minRangeRailing = -0.7f;
    float m_maxRangeRailing = 0.7f;
    float m_rightLimit = GildrunConfig::RightPosLimit + GildrunConfig::RangeAddToPlayerPos;
    float m_leftLimit = GildrunConfig::LeftPosLimit - GildrunConfig::RangeAddToPlayerPos;
    float m_addRange = GildrunConfig::RangeAddToPlayerPos;
    // Touches may start and steer the run.
    bool m_isClosePopUp = false;

    void StartInputControl();
    void GetTouchDown();
    void InputTouchControl();
    void GetPosCursorTouch(const engine::Touch& touch);
    void MovePlayerByCursor();
    void CalculateCurrentSpeed();
    void LimitPosPlayerExcute();
    void FetchRemoteData();
    void OnChangeValuePlayerMovement(float sliderValue);

    // Payload: the railing's RailingComponent.
    void OnPlayerHitRailing(const EventPayload& payload);
    void OnClosePopUpUpgrade();
    void OnOpenFirstLevel();

    std::string_view TypeName() const override { return "PlayerController"; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

  private:
    // The camera, or null with one log line for the whole life of the controller.
    engine::Camera* TouchCamera();
    // Touch position in the world at TouchDepth, x relative to the camera.
    glm::vec3 TouchToWorld(const engine::Camera& camera, const engine::Touch& touch);
    void MoveRunnerToX(float x);

    bool m_loggedNoCamera = false;
};

}  // namespace Harbix::Gildrun
