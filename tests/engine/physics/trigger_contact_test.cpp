/*
 * Steps a small physics world and checks which trigger callbacks reach components, how often and
 * in what order. The fixture builds boxes that each carry a ContactRecorder, whose lines land in
 * the shared g_log. A test sets up overlaps, advances time through Run and compares the log with
 * the exact lines it expects, so a missing, repeated or reordered report fails. The log is global
 * and outlives a test, so it has to be emptied before each one.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/engine/physics/contact_recorder.h"

namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::Component;
using engine::GameObject;
using engine::Rigidbody;
using engine::World;

constexpr float kStep = 1.0f / 60.0f;

using physics_test::ContactRecorder;
using physics_test::g_log;

// Destroys whatever it touches at once, in the middle of the dispatch.
class Eater : public Component {
  public:
    void OnTriggerEnter(Collider& other) override {
        // The other object is gone once this returns, so the dispatch must not deliver any event
        // still pending for it.
        World::Current().DestroyImmediate(&other.gameObject());
    }
};

class TriggerContactTest : public ::testing::Test {
  protected:
    void SetUp() override { g_log.clear(); }

    // The recorder is added here, so a component that a test adds later comes after it on the
    // object.
    GameObject* Box(const std::string& name, glm::vec3 position, bool trigger) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(position);
        go->AddComponent<BoxCollider>()->SetIsTrigger(trigger);
        go->AddComponent<ContactRecorder>();
        return go;
    }
    Rigidbody* Body(GameObject* go) {
        auto* body = go->AddComponent<Rigidbody>();
        // Without gravity a body moves only by the velocity a test gives it, which keeps the
        // overlaps predictable.
        body->SetUseGravity(false);
        return body;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Tick(kStep);
    }

    World world;
};

TEST_F(TriggerContactTest, reports_enter_and_exit_once_to_both_sides_across_a_long_overlap) {
    GameObject* runner = Box("runner", {0, 0, 0}, false);
    Body(runner)->SetVelocity({0, 0, 3});
    Box("coin", {0, 0, 3}, true);
    // Each step moves the runner 3/60 = 0.05, so 120 steps take it from z = 0 to 6, well past the
    // coin at 3. The 40 frames of overlap are 2 units of travel, enough for an enter repeated per
    // frame to show up in the log.
    Run(120);  // about 40 frames of overlap

    const std::vector<std::string> expected = {"runner enter coin", "coin enter runner",
                                               "runner exit coin", "coin exit runner"};
    EXPECT_EQ(g_log, expected);
    EXPECT_EQ(world.System<engine::PhysicsSystem>().ContactCount(), 0u);
}

// One row of the pairing rule: contact is expected when at least one side is a trigger and at
// least one side has a body, no matter whether it is the same side.
struct PairCase {
    const char* label;
    bool triggerA, triggerB;
    bool bodyA, bodyB;
    bool expectContact;
};

TEST_F(TriggerContactTest, pair_needs_a_trigger_and_a_rigidbody) {
    const PairCase cases[] = {
        {"two triggers, no body", true, true, false, false, false},
        {"two solids with a body", false, false, true, false, false},
        {"trigger beside a body", true, false, false, true, true},
        {"body on the trigger", true, false, true, false, true},
        {"both with bodies", true, true, true, true, true},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.label);
        g_log.clear();
        GameObject* a = Box("a", {0, 0, 0}, c.triggerA);
        // The centres are only 0.5 apart, so the flags alone decide whether the pair is reported.
        GameObject* b = Box("b", {0.5f, 0, 0}, c.triggerB);
        if (c.bodyA) Body(a);
        if (c.bodyB) Body(b);
        Run(3);
        const std::vector<std::string> expected =
            c.expectContact ? std::vector<std::string>{"a enter b", "b enter a"}
                            : std::vector<std::string>{};
        EXPECT_EQ(g_log, expected);
        GameObject::Destroy(a);
        GameObject::Destroy(b);
        // Gives the world a tick to finish the removal before the next pair is placed at the same
        // spot.
        Run(1);
    }
}

TEST_F(TriggerContactTest, colliders_of_one_rigidbody_never_pair) {
    GameObject* runner = Box("runner", {0, 0, 0}, true);
    Body(runner);
    GameObject* hand = GameObject::Create("hand", runner);
    // The hand has no body of its own and sits under the runner's. Both are overlapping triggers
    // and a body is present, so only the shared body keeps them from pairing.
    hand->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
    hand->AddComponent<ContactRecorder>();
    Run(3);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(TriggerContactTest, deactivated_collider_leaves_silently_and_enters_again_when_back) {
    GameObject* runner = Box("runner", {0, 0, 0}, false);
    // Kinematic and never moved, so the overlap lasts and the log can grow only through the
    // switching below.
    Body(runner)->SetIsKinematic(true);
    GameObject* coin = Box("coin", {0, 0, 0.5f}, true);
    Run(2);
    ASSERT_EQ(g_log.size(), 2u);

    coin->SetActive(false);
    Run(5);
    EXPECT_EQ(g_log.size(), 2u) << "no exit for a deactivated collider";

    coin->SetActive(true);
    Run(5);
    // Stops the test here if lines are missing, because begin() + 2 below needs at least two
    // entries.
    ASSERT_EQ(g_log.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(g_log.begin() + 2, g_log.end()),
              (std::vector<std::string>{"runner enter coin", "coin enter runner"}));

    // Off and on again between two steps (a pooled item despawned and respawned) still counts.
    coin->SetActive(false);
    coin->SetActive(true);
    Run(1);
    // No step saw the coin inactive, yet it must enter afresh: 4 lines become 6, two enters and
    // still no exit.
    EXPECT_EQ(g_log.size(), 6u);

    // Switching off only the collider behaves the same.
    coin->GetComponent<BoxCollider>()->SetEnabled(false);
    Run(3);
    EXPECT_EQ(g_log.size(), 6u);
    coin->GetComponent<BoxCollider>()->SetEnabled(true);
    Run(1);
    EXPECT_EQ(g_log.size(), 8u);
}

TEST_F(TriggerContactTest, callback_destroying_objects_during_dispatch_is_safe) {
    // The runner is created first, so it hears of each coin before the coin hears of it.
    GameObject* runner = Box("runner", {0, 0, 0}, false);
    Body(runner)->SetIsKinematic(true);
    // Box already gave the runner a recorder ahead of this component. That one writes the expected
    // line before the coin is destroyed; a second line for the same coin would come from the
    // recorder added next.
    runner->AddComponent<Eater>();
    runner->AddComponent<ContactRecorder>();  // must not hear of a coin already eaten
    Box("coin1", {0.2f, 0, 0}, true);
    Box("coin2", {-0.2f, 0, 0}, true);
    Run(3);
    const std::vector<std::string> expected = {"runner enter coin1", "runner enter coin2"};
    EXPECT_EQ(g_log, expected);
    EXPECT_EQ(world.System<engine::PhysicsSystem>().ContactCount(), 0u);

    // A coin created first that eats the runner: later events for the runner are dropped.
    g_log.clear();
    GameObject* trap = Box("trap", {10, 0, 0}, true);
    trap->AddComponent<Eater>();
    GameObject* victim = Box("victim", {10, 0, 0.3f}, false);
    Body(victim);
    // Overlaps the victim too, but by then the victim has been eaten. It cannot pair with the trap
    // either, as both are triggers without a body.
    Box("coin3", {10, 0, -0.3f}, true);
    Run(3);
    EXPECT_EQ(g_log, (std::vector<std::string>{"trap enter victim"}));
}

TEST_F(TriggerContactTest, reports_follow_creation_order_not_position) {
    GameObject* runner = Box("runner", {0, 0, 0}, false);
    Body(runner)->SetIsKinematic(true);
    Box("c", {0.3f, 0, 0}, true);
    Box("a", {-0.3f, 0, 0}, true);
    Box("b", {0, 0.3f, 0}, true);
    // The coins were created as c, a, b, while sorting by x or by name would give a, b, c. A
    // single step makes all three contacts begin together, so their order comes from the dispatch
    // alone.
    Run(1);
    const std::vector<std::string> expected = {"runner enter c", "c enter runner",
                                               "runner enter a", "a enter runner",
                                               "runner enter b", "b enter runner"};
    EXPECT_EQ(g_log, expected);
}

}  // namespace
