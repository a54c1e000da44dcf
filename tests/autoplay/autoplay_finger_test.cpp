/*
 * Steers the real PlayerController through touches that AutoplayFinger places, and checks where
 * the runner ends up and which touch phases the input reports. Each frame runs in a fixed order:
 * Steer places the touch, the world's tick lets the steering act on it, then the camera moves, so
 * the next Steer meets a changed view. The fixture sets up the runner, camera and game state that
 * the tests share.
 */
#include "autoplay/autoplay_finger.h"

#include <cmath>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/device_info.h"
#include "engine/render/camera.h"
#include "game/content/remote_config.h"
#include "game/player/camera_folow.h"
#include "game/player/player_controller.h"
#include "game/rules/main_game_state.h"
#include "tests/support/log_capture.h"

namespace gildrun::autoplay {
namespace {

using Harbix::Gildrun::CameraFolow;
using Harbix::Gildrun::MainGameState;
using Harbix::Gildrun::PlayerController;
using Harbix::Gildrun::RemoteConfig;

constexpr float kStep = 1.0f / 60.0f;

// The real steering on a runner, and a tilted camera that follows part of the runner's moves
// and turns with them after each frame, as the game's following camera does: touches taken
// through it drift unless they are placed through the camera as it stands.
class FingerSteering : public ::testing::Test {
  protected:
    FingerSteering() {
        world.System<engine::Input>();
        engine::DeviceInfo::SetScreenSize(1080, 1920);
        RemoteConfig::Reset();
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<engine::Camera>();
        runner = engine::GameObject::Create("Player");
        steering = runner->AddComponent<PlayerController>();
        steering->m_mainCamera = camera;
        steering->m_isClosePopUp = true;
        MainGameState::MainGamePlayState = Harbix::Gildrun::GameState::Playing;
        Follow();
        world.Tick(kStep);
    }
    // The game state, camera offset and remote configuration are static and outlive the world;
    // left as they are, they would leak into the next test.
    ~FingerSteering() override {
        MainGameState::RefreshGameState();
        CameraFolow::CurrentXCamera = 0.0f;
        RemoteConfig::Reset();
    }

    float RunnerX() const { return runner->transform().Position().x; }

    // With the runner at 0.5 the camera stands at 0.35 and is turned by 2 degrees.
    void Follow() {
        const float x = 0.7f * RunnerX();
        camera->transform().SetLocalPosition({x, 4.0f, -6.0f});
        camera->transform().SetLocalEulerAngles({25.0f, 4.0f * RunnerX(), 0.0f});
        CameraFolow::CurrentXCamera = x;
    }

    void Frame() {
        world.Tick(kStep);
        Follow();
    }

    // An empty result makes the finger work from its own record of the touch instead of the
    // steering's.
    std::optional<float> Reference(bool read) const {
        return read ? std::optional<float>(steering->m_lastPosCursor) : std::nullopt;
    }

    engine::World world;
    engine::Camera* camera = nullptr;
    engine::GameObject* runner = nullptr;
    PlayerController* steering = nullptr;
    AutoplayFinger finger;
};

TEST_F(FingerSteering, each_move_puts_the_runner_on_its_target_while_the_camera_follows) {
    const float gain = RemoteConfig::Current().PlayerMoveSpeed;
    for (const bool readReference : {true, false}) {
        SCOPED_TRACE(readReference ? "reading the steering's reference" : "on its own record");
        // The first call only puts the finger down; the steering starts from there.
        finger.Steer(*camera, gain, RunnerX(), RunnerX() + 0.2f, Reference(readReference));
        // Read afresh because the second pass starts where the first left the runner, near -0.3,
        // not at zero.
        const float before = RunnerX();
        Frame();
        EXPECT_FLOAT_EQ(RunnerX(), before);
        // The targets rise, turn back and cross the middle, and each must be reached within a
        // single frame.
        for (const float target : {0.2f, 0.4f, 0.6f, 0.45f, 0.3f, -0.5f, -0.3f}) {
            finger.Steer(*camera, gain, RunnerX(), target, Reference(readReference));
            Frame();
            ASSERT_NEAR(RunnerX(), target, 1e-3f);
        }
        // Ends the touch and lets it pass out of the input, so the second pass begins with a new
        // one.
        finger.Lift();
        Frame();
        Frame();
    }
    EXPECT_EQ(finger.Recentres(), 0);
}

TEST_F(FingerSteering, near_the_screen_edge_the_finger_is_put_back_in_the_middle) {
    // A low gain needs long finger travel: the finger meets the edge on the way.
    const float gain = 0.5f;
    // The finger and the steering must work with the same gain, so the configuration is changed
    // before the steering fetches it.
    RemoteConfig::Current().PlayerMoveSpeed = gain;
    steering->FetchRemoteData();
    std::vector<engine::TouchPhase> phases;
    float target = 0.0f;
    // The target climbs 0.05 a frame and reaches 2.5 after about 50 frames; the cap of 240 leaves
    // room for recentring and ends the loop if the runner never arrives.
    for (int frame = 0; frame < 240 && std::fabs(RunnerX() - 2.5f) > 1e-3f; ++frame) {
        target = std::min(2.5f, target + 0.05f);
        const float before = RunnerX();
        finger.Steer(*camera, gain, RunnerX(), target, steering->m_lastPosCursor);
        Frame();
        if (engine::Input::TouchCount() > 0) phases.push_back(engine::Input::GetTouch(0).phase);
        // A new touch restarts the steering where it lands: no jump.
        if (engine::Input::TouchCount() > 0 &&
            engine::Input::GetTouch(0).phase == engine::TouchPhase::Began) {
            EXPECT_FLOAT_EQ(RunnerX(), before);
            // Half of the 1080 pixel width set by the fixture; the very first touch is held to
            // this too.
            EXPECT_FLOAT_EQ(engine::Input::GetTouch(0).position.x, 540.0f);
        }
    }
    EXPECT_NEAR(RunnerX(), 2.5f, 1e-3f);
    EXPECT_GE(finger.Recentres(), 1);
    // Recentring has to end the touch: sliding it back to the middle would steer the runner along
    // with it.
    EXPECT_NE(std::find(phases.begin(), phases.end(), engine::TouchPhase::Ended), phases.end());
}

TEST_F(FingerSteering, a_gain_that_moves_nothing_is_reported_once_and_leaves_the_finger_still) {
    LogCapture log;
    for (int i = 0; i < 4; ++i) {
        // Only the finger is told the gain is zero; the steering keeps its own, so any movement of
        // the touch would show in the runner's position below.
        finger.Steer(*camera, 0.0f, RunnerX(), 1.0f);
        Frame();
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "the bot cannot steer"));
    // Asserted, since the checks after it read touch 0.
    ASSERT_EQ(engine::Input::TouchCount(), 1);
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Stationary);
    EXPECT_FLOAT_EQ(RunnerX(), 0.0f);
}

}  // namespace
}  // namespace gildrun::autoplay
