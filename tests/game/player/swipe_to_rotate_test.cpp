#include <gtest/gtest.h>

#include <cmath>

#include <glm/vec2.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/player/swipe_to_rotate.h"

namespace Harbix::Gildrun {
namespace {

struct SwipeCase {
    glm::vec2 from;
    glm::vec2 to;
    float expectedYaw;
};

class SwipeToRotateTest : public ::testing::TestWithParam<SwipeCase> {
  protected:
    engine::World world;
};

TEST_P(SwipeToRotateTest, each_drag_turns_a_fixed_step_against_the_pointer_angle_change) {
    const SwipeCase& c = GetParam();
    auto* swipe = engine::GameObject::Create("Model")->AddComponent<SwipeToRotate>();
    swipe->m_smoothSpeed = 10.0f;
    swipe->OnPointerDown(c.from);
    swipe->OnDrag(c.to);
    const float yaw = std::remainder(swipe->transform().EulerAngles().y, 360.0f);
    EXPECT_NEAR(yaw, c.expectedYaw, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Swipe, SwipeToRotateTest,
    ::testing::Values(
        // atan2(x, y) grows as the pointer moves right across the top: turn by -step.
        SwipeCase{{100.0f, 400.0f}, {300.0f, 400.0f}, -10.0f},
        // A long drag turns no more than a short one.
        SwipeCase{{100.0f, 400.0f}, {101.0f, 400.0f}, -10.0f},
        SwipeCase{{300.0f, 400.0f}, {100.0f, 400.0f}, 10.0f},
        // Along a line through the origin the angle stays: no turn.
        SwipeCase{{100.0f, 200.0f}, {200.0f, 400.0f}, 0.0f}));

TEST(SwipeToRotateSequenceTest, steps_add_up_from_the_last_drag_position) {
    engine::World world;
    auto* swipe = engine::GameObject::Create("Model")->AddComponent<SwipeToRotate>();
    swipe->m_smoothSpeed = 10.0f;
    swipe->OnPointerDown({100.0f, 400.0f});
    swipe->OnDrag({200.0f, 400.0f});
    swipe->OnDrag({300.0f, 400.0f});
    swipe->OnDrag({300.0f, 400.0f});  // no change since the last event
    EXPECT_NEAR(std::remainder(swipe->transform().EulerAngles().y, 360.0f), -20.0f, 1e-3f);
}

}  // namespace
}  // namespace Harbix::Gildrun
