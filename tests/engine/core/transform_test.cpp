/*
 * Checks how world poses are derived from local values through the parent chain, and how
 * reparenting, Euler conversion and LookAt affect them. Tests that need objects make a World first
 * and then create them, and results are compared through Near.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/world.h"

namespace {

using namespace engine;

bool Near(const glm::vec3& a, const glm::vec3& b) {
    // The tolerance is 1e-4 per component, since rotation arithmetic rarely gives exact values.
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

TEST(TransformTest, world_pose_composes_parent_translation_rotation_and_scale) {
    World world;
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", parent);
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    child->transform().SetLocalPosition({0, 0, 1});
    // Yaw 90 turns forward (+z) into +x; scale 2 doubles the offset.
    EXPECT_TRUE(Near(child->transform().Position(), {12, 0, 0}));
    EXPECT_TRUE(Near(child->transform().Forward(), {1, 0, 0}));
    // Moving the parent afterwards moves the cached child too.
    parent->transform().SetPosition({0, 5, 0});
    // The local offset (0,0,1) scales to (0,0,2), turns to (2,0,0), and the parent adds (0,5,0).
    EXPECT_TRUE(Near(child->transform().Position(), {2, 5, 0}));
    EXPECT_TRUE(Near(child->transform().InverseTransformPoint({2, 5, 0}), {0, 0, 0}));
}

TEST(TransformTest, euler_angles_round_trip) {
    // Near compares plain numbers, so an equivalent angle would fail: 350 must come back as 350
    // and not as -10.
    const glm::vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 270, 0}, {45, 0, 350}};
    for (const glm::vec3& e : cases) {
        EXPECT_TRUE(Near(EulerFromQuat(QuatFromEuler(e)), e)) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(TransformTest, reparenting_keeps_world_pose_or_local_values_as_asked) {
    World world;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->transform().SetPosition({5, 0, 0});
    b->transform().SetPosition({1, 1, 1});
    b->transform().SetParent(&a->transform(), true);
    EXPECT_TRUE(Near(b->transform().Position(), {1, 1, 1}));
    // Keeping the world pose under a at (5,0,0) gave b the local position (-4,1,1). Detaching with
    // false keeps those local values, which then become its world position.
    b->transform().SetParent(nullptr, false);
    EXPECT_TRUE(Near(b->transform().Position(), {-4, 1, 1}));
    // A cycle is refused.
    a->transform().SetParent(&b->transform());
    b->transform().SetParent(&a->transform());
    EXPECT_EQ(a->transform().Parent(), &b->transform());
    EXPECT_EQ(b->transform().Parent(), nullptr);
}

TEST(TransformTest, look_at_points_forward_at_the_target) {
    World world;
    GameObject* cam = GameObject::Create("cam");
    cam->transform().SetPosition({0, 5, -10});
    // The direction is target minus position, (0,0,10), which normalizes to +z; the second call
    // gives (10,0,0), so +x.
    cam->transform().LookAt({0, 5, 0});
    EXPECT_TRUE(Near(cam->transform().Forward(), {0, 0, 1}));
    cam->transform().LookAt({10, 5, -10});
    EXPECT_TRUE(Near(cam->transform().Forward(), {1, 0, 0}));
}

}  // namespace
