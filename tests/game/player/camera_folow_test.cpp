/*
 * Drives the follow camera through a small world of runner, facing target and camera, in fixed
 * ticks of 1/60 s. The first tick runs the component's Start, which takes the camera's offset from
 * the runner, so the tests that move the runner tick once beforehand. After that they place the
 * runner, tick, and compare the camera's position, its angles and the recorded runner x with
 * values worked out by hand. The remote config and CurrentXCamera are shared static state, hence
 * the reset of the process statics around each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/process_statics.h"
#include "engine/core/world.h"
#include "game/content/remote_config.h"
#include "game/player/camera_folow.h"

namespace Harbix::Gildrun {
namespace {

class CameraFolowTest : public ::testing::Test {
  protected:
    static constexpr float kStep = 1.0f / 60.0f;
    static constexpr glm::vec3 kCameraStart{1.0f, 2.0f, -5.0f};

    void SetUp() override {
        engine::ResetProcessStatics();
        RemoteConfig::Current().DeltaTimeCameraMopve = 0.25f;
        engine::World::BuildScope scope;
        runner = engine::GameObject::Create("Runner");
        facing = engine::GameObject::Create("Facing");
        facing->transform().SetPosition({0.0f, 0.0f, 20.0f});
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->transform().SetPosition(kCameraStart);
        cameraObject->transform().SetEulerAngles({20.0f, 0.0f, 0.0f});
        follow = cameraObject->AddComponent<CameraFolow>();
        follow->m_targetPos = runner;
        follow->m_targetFacing = facing;
        follow->m_offset = {0.5f, 9.0f, 9.0f};  // only x counts
    }
    void TearDown() override { engine::ResetProcessStatics(); }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Tick(kStep);
    }
    glm::vec3 CameraPosition() const { return follow->transform().Position(); }
    void PlaceRunnerX(float x) { runner->transform().SetPosition({x, 0.0f, 0.0f}); }

    engine::World world;
    engine::GameObject* runner = nullptr;
    engine::GameObject* facing = nullptr;
    CameraFolow* follow = nullptr;
};

TEST_F(CameraFolowTest, camera_moves_a_share_of_the_way_to_seven_tenths_of_the_runner_x) {
    Tick();  // Start: the offset to the runner is taken here
    ASSERT_TRUE(follow->m_isCameraFolow);
    // The runner still stands at the origin, so the offset equals the camera's own start position.
    EXPECT_EQ(follow->m_direction, kCameraStart);
    PlaceRunnerX(3.0f);
    const glm::vec3 before = CameraPosition();
    Tick();
    // Target x = offset x + direction x + 0.7 * 3.
    EXPECT_NEAR(follow->m_currentCamPos.x, 0.5f + 1.0f + 2.1f, 1e-5f);
    // The height stays at 2 although m_offset.y is 9: y and z of that offset do not enter the
    // target.
    EXPECT_NEAR(follow->m_currentCamPos.y, 2.0f, 1e-5f);
    EXPECT_NEAR(follow->m_currentCamPos.z, kCameraStart.z, 1e-5f);
    // A quarter of the remaining distance per frame, on each axis.
    const glm::vec3 expected = before + (follow->m_currentCamPos - before) * 0.25f;
    EXPECT_NEAR(CameraPosition().x, expected.x, 1e-5f);
    EXPECT_NEAR(CameraPosition().y, expected.y, 1e-5f);
    EXPECT_FLOAT_EQ(CameraFolow::CurrentXCamera, CameraPosition().x);

    Tick(200);
    // The gap shrinks by a factor of 0.75 per frame, so after 200 frames nothing measurable is
    // left of the way to 0.5 + 1.0 + 2.1 = 3.6.
    EXPECT_NEAR(CameraPosition().x, 3.6f, 1e-3f);
}

TEST_F(CameraFolowTest, camera_stays_when_it_may_not_move_but_still_publishes_its_x) {
    // The flag works against its name: false is what holds the camera still.
    follow->CamCantMove = false;
    Tick();
    PlaceRunnerX(2.0f);
    Tick(10);
    EXPECT_EQ(CameraPosition(), kCameraStart);
    EXPECT_FLOAT_EQ(CameraFolow::CurrentXCamera, kCameraStart.x);
}

TEST_F(CameraFolowTest, camera_yaws_towards_the_facing_target_and_keeps_its_pitch) {
    // 10 to the side and 10 ahead make a yaw of 45 degrees. The target is also 2 lower, which must
    // not change the pitch. Holding the camera in place keeps the angle exact.
    facing->transform().SetPosition({kCameraStart.x + 10.0f, 0.0f, kCameraStart.z + 10.0f});
    follow->CamCantMove = false;
    Tick(2);
    const glm::vec3 angles = follow->transform().EulerAngles();
    EXPECT_NEAR(angles.x, 20.0f, 1e-3f);
    EXPECT_NEAR(angles.y, 45.0f, 1e-3f);
    // Folds a roll reported as 360 back to 0, which is the same angle.
    EXPECT_NEAR(std::fmod(angles.z + 360.0f, 360.0f), 0.0f, 1e-3f);
}

// While the lag runs, a settled camera keeps recording the runner's x; once it has run out the
// record stays. A restart gives a full second, a shortened one half of it.
class CameraLagTest : public CameraFolowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CameraLagTest, camera_records_the_runner_x_only_while_the_lag_runs) {
    RemoteConfig::Current().DeltaTimeCameraMopve = 1.0f;  // the camera is on target at once
    const bool halfLag = GetParam();
    Tick();
    PlaceRunnerX(2.0f);
    // Runs past the first full second of lag, which is 60 frames, so the move to -1 below goes
    // unrecorded.
    Tick(65);
    ASSERT_FLOAT_EQ(follow->LastPosMoved, 2.0f);
    PlaceRunnerX(-1.0f);
    Tick(5);
    EXPECT_FLOAT_EQ(follow->LastPosMoved, 2.0f);

    if (halfLag) {
        follow->RemoveDelayCamMovement();
    } else {
        follow->ResetDrangPositionCam();
    }
    Tick();
    EXPECT_FLOAT_EQ(follow->LastPosMoved, -1.0f);
    const int lagFrames = halfLag ? 30 : 60;
    // With the tick before it and the one after it this makes lagFrames - 2 frames, 58 of 60 or 28
    // of 30, so the lag still runs. The five ticks further down carry it past the end. The margin
    // absorbs rounding in the summed steps.
    Tick(lagFrames - 4);
    PlaceRunnerX(1.0f);
    Tick();
    EXPECT_FLOAT_EQ(follow->LastPosMoved, 1.0f);
    Tick(5);
    PlaceRunnerX(0.5f);
    Tick();
    EXPECT_FLOAT_EQ(follow->LastPosMoved, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Camera, CameraLagTest, ::testing::Bool());

TEST_F(CameraFolowTest, camera_without_a_runner_stays_put) {
    // Cleared before the first tick, so Start has to cope with the missing runner as well.
    follow->m_targetPos = nullptr;
    Tick(3);
    EXPECT_EQ(CameraPosition(), kCameraStart);
    EXPECT_FLOAT_EQ(CameraFolow::CurrentXCamera, kCameraStart.x);
}

}  // namespace
}  // namespace Harbix::Gildrun
