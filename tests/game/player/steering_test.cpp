/*
 * Drives the steering with injected touches and checks where the runner ends up across the road.
 * The usual path is Build, one Tick so that Start runs, Open to let touches through, then Press
 * and DragUnits, which inject one input event and tick one frame per step. Drags are given in
 * world units at the touch depth, so an unblocked drag should move the runner by units times
 * PlayerMoveSpeed, which the fixture sets to 1.5. The play state, the config and the dispatcher
 * are shared statics, so the order in which a test changes them matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <glm/trigonometric.hpp>

#include "engine/core/log.h"
#include "game/base/event_dispatcher.h"
#include "game/player/player_controller.h"
#include "game/rules/main_game_state.h"
#include "tests/game/player/steering_fixture.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/log_capture.h"

namespace Harbix::Gildrun {
namespace {

using testing::SteeringFixture;

// One drag from x = 0: units is the finger's travel in world units, and expectedX is where the
// runner stands after the side limits are applied.
struct DragCase {
    float gain;
    float units;
    float expectedX;
};

class DragTest : public SteeringFixture, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragTest, dragging_moves_the_runner_by_the_finger_world_movement_times_gain) {
    const DragCase& c = GetParam();
    RemoteConfig::Current().PlayerMoveSpeed = c.gain;
    Build();
    Tick();
    PlaceRunnerX(0.0f);
    Open();
    Press(Centre());
    DragUnits(c.units, 4);
    EXPECT_NEAR(RunnerX(), c.expectedX, 1e-3f);
    EXPECT_FLOAT_EQ(runner->transform().Position().y, kRunnerStart.y);
    EXPECT_FLOAT_EQ(runner->transform().Position().z, kRunnerStart.z);
}

INSTANTIATE_TEST_SUITE_P(Steering, DragTest,
                         ::testing::Values(DragCase{1.5f, 1.0f, 1.5f}, DragCase{1.5f, -1.0f, -1.5f},
                                           // The default gain overshoots: held at the limits.
                                           DragCase{12.0f, 1.0f, 3.0f},
                                           DragCase{12.0f, -1.0f, -3.0f}));

class ResolutionTest : public SteeringFixture,
                       public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(ResolutionTest, same_share_of_the_screen_moves_the_same_at_every_resolution) {
    engine::DeviceInfo::SetScreenSize(GetParam().first, GetParam().second);
    Build();
    Tick();
    PlaceRunnerX(0.0f);
    Open();
    Press(Centre());
    // Moves by a share of the width instead of through DragUnits: 108 pixels at 540 wide, 216 at
    // 1080. Both must give the same x, about 0.58.
    finger.x += 0.2f * Width();
    engine::Input::InjectTouch(0, engine::TouchPhase::Moved, finger);
    Tick();
    // A fifth of the view's width at depth 3 (vertical field of view 60, aspect 9:16), times 1.5.
    const float visibleWidth = 2.0f * 3.0f * std::tan(glm::radians(30.0f)) * 9.0f / 16.0f;
    EXPECT_NEAR(RunnerX(), 1.5f * 0.2f * visibleWidth, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Steering, ResolutionTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{1080, 1920}));

TEST_F(SteeringFixture, touches_are_taken_relative_to_the_following_camera) {
    Build(true, true);
    Tick();
    follow->m_deltaCameraMove = 0.5f;  // a camera that visibly moves during the drag
    Open();
    Press(Centre());
    DragUnits(1.0f, 10);
    // Proves that the camera really moved; otherwise the next check would pass even if the
    // camera's own motion leaked into the steering.
    EXPECT_GT(CameraFolow::CurrentXCamera, 0.3f);
    EXPECT_NEAR(RunnerX(), 1.5f, 1e-3f);
}

TEST_F(SteeringFixture, runner_held_at_the_limit_follows_the_finger_back_at_once) {
    RemoteConfig::Current().PlayerMoveSpeed = 12.0f;
    Build();
    Tick();
    Open();
    Press(Centre());
    DragUnits(1.0f);
    ASSERT_FLOAT_EQ(RunnerX(), GildrunConfig::RightPosLimit);
    DragUnits(0.5f);
    EXPECT_FLOAT_EQ(RunnerX(), GildrunConfig::RightPosLimit);
    // The overshoot is not stored: a small move back leaves the limit.
    DragUnits(-0.1f);
    // Of the 1.5 units dragged right, worth 18 at this gain, only the part up to the limit counts.
    // Moving back 0.1 units therefore takes effect at once, as 0.1 x 12 = 1.2.
    EXPECT_NEAR(RunnerX(), GildrunConfig::RightPosLimit - 1.2f, 1e-3f);
}

TEST_F(SteeringFixture, debug_slider_sets_gain_to_fifteen_times_its_value) {
    Build();
    Tick();
    // 0.2 x 15 gives a gain of 3, replacing the configured 1.5, so half a unit of drag moves the
    // runner 1.5.
    controller->OnChangeValuePlayerMovement(0.2f);
    Open();
    Press(Centre());
    DragUnits(0.5f);
    EXPECT_NEAR(RunnerX(), 1.5f, 1e-3f);
}

// Before Open, a whole press, drag and release must leave no trace: no start event, no movement,
// and the collider still off. The same touch after Open starts the run and calls the modules'
// StartMove in the order they were listed.
TEST_F(SteeringFixture, touches_are_ignored_until_the_first_level_opens) {
    Build();
    Tick();
    EXPECT_FALSE(collider->Enabled());
    Press(Centre());
    DragUnits(0.5f);
    Release();
    EXPECT_EQ(runStarts, 0);
    EXPECT_FLOAT_EQ(RunnerX(), kRunnerStart.x);
    EXPECT_EQ(MainGameState::MainGamePlayState, GameState::Initialize);

    Open();
    Press(Centre());
    EXPECT_EQ(runStarts, 1);
    EXPECT_TRUE(collider->Enabled());
    EXPECT_EQ(calls, (std::vector<std::string>{"looks start", "swing start", "score start"}));
    DragUnits(0.5f);
    EXPECT_NEAR(RunnerX(), 0.75f, 1e-3f);
    // Every new touch starts steering again, from where the finger now is.
    Release();
    Press(Centre());
    // The start event is posted again for the second touch. The counter therefore counts touches
    // that were let through, not runs.
    EXPECT_EQ(runStarts, 2);
    DragUnits(-0.5f);
    EXPECT_NEAR(RunnerX(), 0.0f, 1e-3f);
}

TEST_F(SteeringFixture, closing_the_upgrade_popup_starts_the_run_without_a_touch) {
    Build();
    Tick();
    // Open is never called here, so closing the popup must both start the run and let later
    // touches through.
    EventDispatcher::Instance().PostEvent(EventInGameConfig::OnClosePopUpUpgrade);
    EXPECT_EQ(runStarts, 1);
    EXPECT_EQ(MainGameState::MainGamePlayState, GameState::Playing);
    EXPECT_TRUE(collider->Enabled());
    EXPECT_EQ(calls.size(), 3u);
    // And the touches that follow steer.
    Tick();
    Press(Centre());
    DragUnits(1.0f);
    EXPECT_NEAR(RunnerX(), 1.5f, 1e-3f);
}

TEST_F(SteeringFixture, steering_moves_the_runner_only_while_playing) {
    Build();
    Tick();
    Open();
    // Paused (a saw hit): the touch is still posted, but the runner keeps its place.
    MainGameState::SetStatePause();
    Press(Centre());
    DragUnits(1.0f);
    // The fixture's listener switches to Playing only from Initialize, so this touch is counted
    // without ending the pause.
    EXPECT_EQ(runStarts, 1);
    EXPECT_FLOAT_EQ(RunnerX(), kRunnerStart.x);

    MainGameState::SetStatePlaying();
    Release();
    Press(Centre());
    DragUnits(1.0f);
    EXPECT_NEAR(RunnerX(), 1.5f, 1e-3f);
    Release();

    // Over: touches are ignored entirely.
    MainGameState::MainGamePlayState = GameState::GameOver;
    Press(Centre());
    DragUnits(-1.0f);
    EXPECT_EQ(runStarts, 2);
    EXPECT_NEAR(RunnerX(), 1.5f, 1e-3f);
}

// Only the controller's camera pointer is left unset; the fixture still has its camera, which
// DragUnits needs to work out pixels. Two touches and several drags must log the error once, not
// once per frame.
TEST_F(SteeringFixture, without_a_camera_the_run_starts_but_the_runner_is_not_steered) {
    LogCapture log;
    Build(false);
    Tick();
    Open();
    Press(Centre());
    DragUnits(1.0f, 3);
    Release();
    Press(Centre());
    DragUnits(1.0f);
    EXPECT_EQ(runStarts, 2);
    EXPECT_FLOAT_EQ(RunnerX(), kRunnerStart.x);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "no camera"));
}

// Distances are in world units for a railing from -0.7 to 0.7. From 0.2 the right side is nearer
// (0.5 against 0.9), so the runner snaps to 0.7.
struct RailingCase {
    float startX;
    float snappedX;
    float blockedDrag;  // towards the railing: no effect
    float freeDrag;     // away from it
};

class RailingTest : public SteeringFixture, public ::testing::WithParamInterface<RailingCase> {};

TEST_P(RailingTest, entering_a_railing_puts_the_runner_on_its_nearer_side) {
    const RailingCase& c = GetParam();
    Build();
    Tick();
    PlaceRunnerX(c.startX);
    Open();
    Press(Centre());
    PostRailing(true);
    EXPECT_FLOAT_EQ(RunnerX(), c.snappedX);

    // Small steps, then one far across: the runner stays on its side.
    DragUnits(c.blockedDrag, 2);
    EXPECT_FLOAT_EQ(RunnerX(), c.snappedX);
    // At ten times the length this drag would carry the runner from 0.7 to -2.3, past the far side
    // at -0.7. It checks that one large step cannot jump across the railing.
    DragUnits(c.blockedDrag * 10.0f);
    EXPECT_FLOAT_EQ(RunnerX(), c.snappedX);
    Release();
    Press(Centre());
    DragUnits(c.freeDrag);
    EXPECT_NEAR(RunnerX(), c.snappedX + 1.5f * c.freeDrag, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Steering, RailingTest,
                         ::testing::Values(RailingCase{0.2f, 0.7f, -0.2f, 0.5f},
                                           RailingCase{-0.3f, -0.7f, 0.2f, -0.5f}));

// PostRailing reuses one component, so the two entries differ only by being counted. After one
// leave, a drag that would reach -0.8 must still be held at 0.7; after the second leave it goes
// through.
TEST_F(SteeringFixture, overlapping_railings_keep_the_limits_until_the_last_is_left) {
    Build();
    Tick();
    PlaceRunnerX(0.2f);
    Open();
    PostRailing(true);
    PostRailing(true);
    ASSERT_FLOAT_EQ(RunnerX(), 0.7f);
    PostRailing(false);
    Press(Centre());
    DragUnits(-1.0f);
    EXPECT_FLOAT_EQ(RunnerX(), 0.7f);
    Release();

    PostRailing(false);
    Press(Centre());
    DragUnits(-1.0f);
    EXPECT_NEAR(RunnerX(), 0.7f - 1.5f, 1e-3f);
}

TEST_F(SteeringFixture, an_unmatched_railing_leave_does_not_unbalance_the_count) {
    LogCapture log;
    Build();
    Tick();
    PlaceRunnerX(0.2f);
    PostRailing(false);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "never entered"));
    EXPECT_FLOAT_EQ(RunnerX(), 0.2f);
    // The next railing still blocks.
    PostRailing(true);
    EXPECT_FLOAT_EQ(RunnerX(), 0.7f);
    // If the stray leave had taken the count to -1, this entry would only bring it back to 0 and
    // the railing would look as if it had been left.
    EXPECT_EQ(controller->m_countTrigerStay, 1);
}

TEST_F(SteeringFixture, direction_changes_rearm_the_camera_lag_and_the_limits_release_it) {
    Build(true, true);
    Tick();
    follow->SetEnabled(false);  // only its bookkeeping is watched
    follow->CamCantMove = false;
    follow->m_deltaTimeCuve = 1.0f;
    follow->LastPosMoved = 0.0f;
    controller->m_isUseAccerationSpeed = true;
    Open();
    Press(Centre());

    DragUnits(0.1f);  // the first step has no previous delta
    EXPECT_FLOAT_EQ(follow->m_deltaTimeCuve, 1.0f);
    DragUnits(0.1f);  // now heading right: the lag restarts
    EXPECT_FLOAT_EQ(follow->m_deltaTimeCuve, 0.0f);
    EXPECT_TRUE(controller->m_isInRangeDelayCamMove);
    EXPECT_FALSE(follow->CamCantMove);

    // Set back to 1 by hand so that an unwanted second restart would show up as 0.
    follow->m_deltaTimeCuve = 1.0f;
    DragUnits(0.1f);  // same direction: nothing new
    EXPECT_FLOAT_EQ(follow->m_deltaTimeCuve, 1.0f);
    DragUnits(0.1f);
    EXPECT_FALSE(follow->CamCantMove);  // the runner was still within 0.5 of where it settled
    DragUnits(0.1f);
    EXPECT_TRUE(follow->CamCantMove);

    DragUnits(1.5f);  // the runner ends near the right limit: the lag is cut to half
    DragUnits(0.1f);
    EXPECT_FLOAT_EQ(follow->m_deltaTimeCuve, 0.5f);
    EXPECT_FALSE(controller->m_isInRangeDelayCamMove);
}

TEST_F(SteeringFixture, steady_steering_frames_allocate_nothing) {
    Build(true, true);
    Tick();
    Open();
    Press(Centre());
    DragUnits(0.2f, 4);  // warm the input and the bus
    long allocations = 0;
    {
        AllocationScope scope;
        // Three rounds of ten frames right and ten left, 0.5 units each way. The runner swings
        // between about 0.3 and 1.05, clear of the limits, and the direction changes are measured
        // too.
        for (int i = 0; i < 60; ++i) DragUnits(i % 20 < 10 ? 0.05f : -0.05f);
        // The count is read inside the scope and checked after it, so the assertion's own work is
        // not measured.
        allocations = scope.Count();
    }
    EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace Harbix::Gildrun
