/*
 * Checks that a Camera's ways of relating world and screen agree: ScreenToWorldPoint, its inverse
 * WorldToScreenPoint, and the view and projection matrices. Screen points are in pixels with y
 * growing upward, and their z is the depth along the camera's forward axis. Expected values come
 * from simple geometry, from round trips or from the matrices. The lookup of the main camera is
 * tested last.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine {
namespace {

constexpr glm::vec2 kScreen{540.0f, 960.0f};

class CameraTest : public ::testing::Test {
  protected:
    // The object has no parent, so the local position and angles set here are also its world ones.
    Camera* MakeCamera(glm::vec3 position, glm::vec3 euler) {
        GameObject* object = GameObject::Create("Main Camera");
        object->SetTag("MainCamera");
        object->transform().SetLocalPosition(position);
        object->transform().SetLocalEulerAngles(euler);
        return object->AddComponent<Camera>();
    }
    World world;
};

TEST_F(CameraTest, the_screen_centre_lies_on_the_forward_axis_at_the_given_depth) {
    Camera* camera = MakeCamera({1.0f, 5.0f, -7.0f}, {0.0f, 0.0f, 0.0f});
    // Half of 540 by 960 is the centre, so only depth moves the point: z = -7 + 3 = -4.
    const glm::vec3 p = camera->ScreenToWorldPoint({270.0f, 480.0f, 3.0f}, kScreen);
    EXPECT_NEAR(p.x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.y, 5.0f, 1e-5f);
    EXPECT_NEAR(p.z, -4.0f, 1e-5f);
}

TEST_F(CameraTest, screen_edges_span_the_field_of_view_and_right_is_plus_x) {
    Camera* camera = MakeCamera({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    camera->fieldOfView = 90.0f;  // half height = depth
    const glm::vec3 top = camera->ScreenToWorldPoint({270.0f, 960.0f, 2.0f}, kScreen);
    const glm::vec3 right = camera->ScreenToWorldPoint({540.0f, 480.0f, 2.0f}, kScreen);
    EXPECT_NEAR(top.y, 2.0f, 1e-5f);
    // The horizontal half extent is the vertical one times the aspect: 2 * 540 / 960 = 1.125.
    EXPECT_NEAR(right.x, 2.0f * 540.0f / 960.0f, 1e-5f);
}

// A tall phone keeps the width a 9:16 screen sees; a 9:16 or wider screen keeps the vertical view.
TEST_F(CameraTest, a_screen_narrower_than_the_minimum_aspect_keeps_its_width_of_view) {
    Camera* camera = MakeCamera({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    camera->fieldOfView = 90.0f;  // half height = depth on an unwidened view
    camera->minAspect = 9.0f / 16.0f;
    struct Case {
        glm::vec2 screen;
        float halfWidthAtDepth2;
        float halfHeightAtDepth2;
    };
    // The minimum aspect is 0.5625. At 1080x2400 the aspect is 0.45, so the half width stays 2 *
    // 0.5625 = 1.125 and the half height grows to 1.125 / 0.45 = 2.5. At 800x600 the aspect is
    // above the minimum, so the half height stays 2 and the half width is 2.67.
    const Case cases[] = {
        {{540.0f, 960.0f}, 2.0f * 9.0f / 16.0f, 2.0f},  // 9:16: as it was
        {{1080.0f, 2400.0f}, 2.0f * 9.0f / 16.0f, 2.0f * (9.0f / 16.0f) / 0.45f},  // 9:20: taller
        {{800.0f, 600.0f}, 2.0f * 800.0f / 600.0f, 2.0f},  // landscape: as it was
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
        const glm::vec3 right =
            camera->ScreenToWorldPoint({c.screen.x, 0.5f * c.screen.y, 2.0f}, c.screen);
        const glm::vec3 top =
            camera->ScreenToWorldPoint({0.5f * c.screen.x, c.screen.y, 2.0f}, c.screen);
        EXPECT_NEAR(right.x, c.halfWidthAtDepth2, 1e-4f);
        EXPECT_NEAR(top.y, c.halfHeightAtDepth2, 1e-4f);
        // The drawn picture agrees with the mapping the steering uses.
        const glm::vec4 clip = camera->ProjectionMatrix(c.screen) * camera->ViewMatrix() *
                               glm::vec4(right.x, 0.0f, 2.0f, 1.0f);
        // The point was taken from the right edge of the screen, which is x = 1 after the
        // perspective divide. A projection that ignored the minimum aspect would miss it on the
        // narrow screen.
        EXPECT_NEAR(clip.x / clip.w, 1.0f, 1e-4f);
        const glm::vec3 back = camera->WorldToScreenPoint(top, c.screen);
        EXPECT_NEAR(back.y, c.screen.y, 1e-2f);
    }
}

TEST_F(CameraTest, world_to_screen_undoes_screen_to_world_for_a_pitched_camera) {
    Camera* camera = MakeCamera({0.5f, 5.2f, -7.0f}, {22.0f, 10.0f, 0.0f});
    // With pitch and yaw, depth no longer equals the difference in world z, so a mapping that
    // confused the two would fail here.
    for (const glm::vec3 screen : {glm::vec3(10.0f, 20.0f, 3.0f), glm::vec3(500.0f, 900.0f, 8.0f),
                                   glm::vec3(270.0f, 480.0f, 0.5f)}) {
        const glm::vec3 back =
            camera->WorldToScreenPoint(camera->ScreenToWorldPoint(screen, kScreen), kScreen);
        EXPECT_NEAR(back.x, screen.x, 1e-2f);
        EXPECT_NEAR(back.y, screen.y, 1e-2f);
        // Depth is in world units and gets a tighter tolerance than x and y, which are pixels in
        // the hundreds.
        EXPECT_NEAR(back.z, screen.z, 1e-4f);
    }
}

TEST_F(CameraTest, the_projection_matrix_agrees_with_the_point_mapping) {
    // An error shared by both point mappings would cancel out in a round trip; comparing with the
    // matrices exposes it.
    Camera* camera = MakeCamera({0.0f, 2.0f, -5.0f}, {15.0f, -20.0f, 0.0f});
    const glm::vec3 world(1.0f, 0.5f, 4.0f);
    const glm::vec4 clip =
        camera->ProjectionMatrix(kScreen) * camera->ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    const glm::vec3 screen = camera->WorldToScreenPoint(world, kScreen);
    // Maps -1..1 to 0..width, so 0 lands on pixel 270. The y line needs no flip because screen y
    // also grows upward.
    EXPECT_NEAR((ndc.x + 1.0f) * 0.5f * kScreen.x, screen.x, 1e-2f);
    EXPECT_NEAR((ndc.y + 1.0f) * 0.5f * kScreen.y, screen.y, 1e-2f);
}

TEST_F(CameraTest, main_is_the_enabled_camera_tagged_main_camera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    // Created first and left without the tag, so a lookup that took just any camera would return
    // this one.
    GameObject::Create("Other")->AddComponent<Camera>();
    Camera* main = MakeCamera({}, {});
    EXPECT_EQ(Camera::Main(), main);
    main->gameObject().SetActive(false);
    // The untagged camera is still active but must not stand in for the deactivated one.
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace engine
