/*
 * Checks how rigid bodies gain speed and move under gravity, one-off pushes and a constant force
 * component. Each test creates bodies in a fresh world, advances it by ticks of fixed length and
 * compares speed, height or rotation with values worked out by hand. Time scale is set through a
 * static call and so outlives a world, which is why the test that changes it puts it back.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/constant_force.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace {

using engine::ForceMode;
using engine::GameObject;
using engine::Rigidbody;

constexpr float kStep = 1.0f / 60.0f;

class RigidbodyTest : public ::testing::Test {
  protected:
    // The caller must not delete the returned pointer; the component belongs to its game object,
    // which goes through GameObject::Destroy.
    Rigidbody* Body(const char* name = "body") {
        return GameObject::Create(name)->AddComponent<Rigidbody>();
    }
    void RunSeconds(float seconds) {
        // Adding 0.5 rounds to the nearest count: one second gives 60 ticks even if the float
        // division lands just under 60.
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) world.Tick(kStep);
    }
    engine::World world;
};

struct FallCase {
    const char* label;
    bool useGravity;
    bool kinematic;
    float timeScale;
    float expectedVelocityY;
};

TEST_F(RigidbodyTest, gravity_moves_only_dynamic_bodies_that_use_it_in_scaled_time) {
    const FallCase cases[] = {
        {"falls", true, false, 1.0f, -9.81f},
        {"gravity off", false, false, 1.0f, 0.0f},
        {"kinematic", true, true, 1.0f, 0.0f},
        {"half time scale", true, false, 0.5f, -9.81f * 0.5f},
    };
    for (const FallCase& c : cases) {
        SCOPED_TRACE(c.label);
        engine::Time::SetTimeScale(c.timeScale);
        Rigidbody* body = Body();
        body->SetUseGravity(c.useGravity);
        body->SetIsKinematic(c.kinematic);
        RunSeconds(1.0f);
        EXPECT_NEAR(body->Velocity().y, c.expectedVelocityY, 1e-3f);
        // Semi-implicit Euler lands a little below the exact 1/2 g t^2.
        const float fallen = c.expectedVelocityY * 0.5f * 1.0167f * c.timeScale;
        // After n equal steps the distance is 1/2 g t^2 times (1 + 1/n), and n = 60 gives 1.0167.
        // At full speed that is -9.81 * 0.5 * 1.0167, about -4.99. At half time scale both speed
        // and elapsed time halve, giving about -1.25.
        EXPECT_NEAR(body->transform().Position().y, fallen, 0.01f);
        GameObject::Destroy(&body->gameObject());
    }
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(RigidbodyTest, gravity_is_set_on_the_system) {
    world.System<engine::PhysicsSystem>().SetGravity({2.0f, 0.0f, 0.0f});
    Rigidbody* body = Body();
    RunSeconds(1.0f);
    EXPECT_NEAR(body->Velocity().x, 2.0f, 1e-3f);
    // Zero here shows that the new gravity replaced the downward default and was not added to it.
    EXPECT_NEAR(body->Velocity().y, 0.0f, 1e-6f);
}

struct ModeCase {
    ForceMode mode;
    float velocityAfterOneStep;  // mass 2, push 4, one step of 0.5 s
};

TEST_F(RigidbodyTest, force_modes_scale_by_mass_and_time_as_named) {
    // With mass 2, push 4 and 0.5 s: Force gives 4 / 2 * 0.5 = 1, Acceleration 4 * 0.5 = 2,
    // Impulse 4 / 2 = 2, and VelocityChange 4 unchanged.
    const ModeCase cases[] = {
        {ForceMode::Force, 1.0f},
        {ForceMode::Acceleration, 2.0f},
        {ForceMode::Impulse, 2.0f},
        {ForceMode::VelocityChange, 4.0f},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody* body = Body();
        body->SetUseGravity(false);
        body->SetMass(2.0f);
        body->AddForce({4, 0, 0}, c.mode);
        body->AddTorque({0, 4, 0}, c.mode);
        world.Tick(0.5f);
        EXPECT_NEAR(body->Velocity().x, c.velocityAfterOneStep, 1e-5f);
        // The same numbers hold for spin, so the mass also serves as the resistance to turning.
        EXPECT_NEAR(body->AngularVelocity().y, c.velocityAfterOneStep, 1e-5f);
        world.Tick(0.5f);  // a push is spent in one step
        EXPECT_NEAR(body->Velocity().x, c.velocityAfterOneStep, 1e-5f);
        GameObject::Destroy(&body->gameObject());
    }
}

TEST_F(RigidbodyTest, constant_torque_spins_a_thrown_object_about_the_world_axis) {
    Rigidbody* body = Body();
    body->SetUseGravity(false);
    auto* push = body->gameObject().AddComponent<engine::ConstantForce>();
    push->SetTorque({0, 2, 0});
    push->SetForce({0, 0, 3});
    RunSeconds(1.0f);

    EXPECT_NEAR(body->AngularVelocity().y, 2.0f, 1e-3f);
    EXPECT_NEAR(body->Velocity().z, 3.0f, 1e-3f);
    const glm::quat r = body->transform().Rotation();
    // A torque of 2 on the default mass of 1 reaches 2 rad/s in one second, so the angle is 1/2 *
    // 2 * 1.0167, about 1.02 rad.
    EXPECT_NEAR(glm::angle(r), 2.0f * 0.5f * 1.0167f, 0.01f);
    EXPECT_NEAR(glm::axis(r).y, 1.0f, 1e-3f);

    push->SetEnabled(false);
    RunSeconds(0.5f);
    EXPECT_NEAR(body->AngularVelocity().y, 2.0f, 1e-3f) << "spin keeps, torque stops";
}

TEST_F(RigidbodyTest, refuses_a_mass_that_is_not_positive) {
    Rigidbody* body = Body();
    body->SetMass(0.0f);
    body->SetMass(-3.0f);
    // Both calls must leave the default mass of 1 in place; forces are divided by the mass, so
    // zero could not be used.
    EXPECT_FLOAT_EQ(body->Mass(), 1.0f);
}

}  // namespace
