#pragma once
// A runner with its steering, a camera in front of it and a stand-in run manager that starts
// the run on the steering touch, plus helpers that drive real touches through the input.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/process_statics.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/io/app_paths.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/device_info.h"
#include "engine/render/camera.h"
#include "game/base/event_dispatcher.h"
#include "game/content/remote_config.h"
#include "game/player/camera_folow.h"
#include "game/player/player_controller.h"
#include "game/player/player_manager.h"
#include "game/player/player_module_base.h"
#include "game/rules/event_in_game_config.h"
#include "game/rules/main_game_state.h"
#include "game/rules/railing_component.h"
#include "game/rules/swing_componnent.h"
#include "tests/support/temp_dir.h"

namespace Harbix::Gildrun::testing {

// Writes each call it gets into a shared record, prefixed with its name.
class RecordingModule : public PlayerModuleBase {
  public:
    std::string name;
    std::vector<std::string>* record = nullptr;
    SwingComponnent* lastSwing = nullptr;

    void StartMove() override { record->push_back(name + " start"); }
    void OnPlayerInSwing(SwingComponnent* component) override {
        lastSwing = component;
        record->push_back(name + " in");
    }
    void OnPlayerOutSwing() override { record->push_back(name + " out"); }
};

class SteeringFixture : public ::testing::Test {
  protected:
    static constexpr float kStep = 1.0f / 60.0f;
    static constexpr glm::vec3 kRunnerStart{0.0f, 0.0f, 5.0f};

    void SetUp() override {
        engine::ResetProcessStatics();
        // The runner reads the profile (level, pet, wing); its saves stay in the test's folder.
        engine::AppPaths::SetDataDir(dir / "data");
        engine::DeviceInfo::SetScreenSize(540, 960);
        MainGameState::MainGamePlayState = GameState::Initialize;
        RemoteConfig::Current().PlayerMoveSpeed = 1.5f;
        EventDispatcher::Instance().RegisterListener(
            EventInGameConfig::OndisableHandTutorial,
            EventCallback::Make(this, 1, [this](const EventPayload&) {
                ++runStarts;
                // As the run manager does: the first touch sets the run playing.
                if (MainGameState::MainGamePlayState == GameState::Initialize) {
                    MainGameState::SetStatePlaying();
                }
            }));
    }

    void TearDown() override {
        engine::DeviceInfo::ResetToDefaults();
        engine::ResetProcessStatics();
        engine::AppPaths::SetDataDir({});
    }

    // The runner at kRunnerStart, the camera at the origin looking down the road (+z). Their
    // Start runs in the next Tick.
    void Build(bool withCamera = true, bool withFollow = false) {
        engine::World::BuildScope scope;
        using engine::GameObject;
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<engine::Camera>();
        runner = GameObject::Create("Runner");
        runner->transform().SetPosition(kRunnerStart);
        collider = runner->AddComponent<engine::BoxCollider>();
        collider->SetIsTrigger(true);
        manager = runner->AddComponent<PlayerManager>();
        for (const char* moduleName : {"looks", "swing", "score"}) {
            auto* module = runner->AddComponent<RecordingModule>();
            module->name = moduleName;
            module->record = &calls;
            manager->m_listModule.emplace_back(module);
        }
        controller = runner->AddComponent<PlayerController>();
        if (withCamera) controller->m_mainCamera = camera;
        controller->m_playerCollider = collider;
        controller->m_playerManager = manager;
        if (withFollow) {
            follow = cameraObject->AddComponent<CameraFolow>();
            follow->m_targetPos = runner;
            controller->m_cameraFolow = follow;
        }
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Tick(kStep);
    }

    float Width() const { return static_cast<float>(engine::DeviceInfo::ScreenWidth()); }
    float Height() const { return static_cast<float>(engine::DeviceInfo::ScreenHeight()); }
    // Screen pixels per world unit across the screen, at the steering's touch depth.
    float PixelsPerUnit() const {
        const float halfHeight =
            std::tan(glm::radians(camera->fieldOfView) * 0.5f) * PlayerController::TouchDepth;
        return Width() / (2.0f * halfHeight * Width() / Height());
    }
    glm::vec2 Centre() const { return {Width() * 0.5f, Height() * 0.5f}; }

    // Touch helpers: one input event per frame.
    void Press(glm::vec2 at) {
        finger = at;
        engine::Input::InjectTouch(0, engine::TouchPhase::Began, at);
        Tick();
    }
    // Moves the finger by this many world units across the screen.
    void DragUnits(float units, int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            finger.x += units * PixelsPerUnit() / static_cast<float>(steps);
            engine::Input::InjectTouch(0, engine::TouchPhase::Moved, finger);
            Tick();
        }
    }
    void Release() {
        engine::Input::InjectTouch(0, engine::TouchPhase::Ended, finger);
        Tick(2);
    }
    // Opens the greeting that lets the first touch start the run.
    void Open() { EventDispatcher::Instance().PostEvent(EventInGameConfig::OnOpenLevel1, true); }

    void PostRailing(bool isIn, float minLimit = -0.7f, float maxLimit = 0.7f) {
        if (!railing) {
            railing = engine::GameObject::Create("Railing")->AddComponent<RailingComponent>();
        }
        railing->IsIn = isIn;
        railing->MinLimit = minLimit;
        railing->MaxLimit = maxLimit;
        EventDispatcher::Instance().PostEvent(EventInGameConfig::OnPlayerHitRailing,
                                              static_cast<engine::Component*>(railing));
    }

    float RunnerX() const { return runner->transform().Position().x; }
    void PlaceRunnerX(float x) {
        glm::vec3 p = runner->transform().Position();
        p.x = x;
        runner->transform().SetPosition(p);
    }

    TempDir dir{"steering"};
    engine::World world;
    engine::Camera* camera = nullptr;
    engine::GameObject* runner = nullptr;
    engine::BoxCollider* collider = nullptr;
    PlayerManager* manager = nullptr;
    PlayerController* controller = nullptr;
    CameraFolow* follow = nullptr;
    RailingComponent* railing = nullptr;
    glm::vec2 finger{0.0f};
    int runStarts = 0;
    std::vector<std::string> calls;
};

}  // namespace Harbix::Gildrun::testing
