/*
 * Checks the order in which a world calls component hooks as objects are created, ticked, switched
 * on and off, moved and destroyed. Recorder components write each call into one global list, and
 * the tests compare that list or its tail. Hooks run either at once, as when an object is
 * activated, or during World::Tick, so many tests clear the list after the setup to leave only the
 * calls in question. Destruction is put off to the end of a tick, which several tests rely on when
 * they still use a destroyed object.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Handle;
using engine::World;

// Global because the recorders live inside the world and may be gone by the time their calls are
// checked.
std::vector<std::string> g_calls;

class Recorder : public Component {
  public:
    std::string label = "r";
    // Stays at -1 until Awake has run, so a copied 0 can be told from no call at all.
    int valueSeenInAwake = -1;
    int value = 0;
    void Awake() override {
        valueSeenInAwake = value;
        g_calls.push_back(label + ".Awake");
    }
    void OnEnable() override { g_calls.push_back(label + ".OnEnable"); }
    void Start() override { g_calls.push_back(label + ".Start"); }
    void Update() override { g_calls.push_back(label + ".Update"); }
    void LateUpdate() override { g_calls.push_back(label + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(label + ".OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
  protected:
    // The list outlives each test, so calls left by an earlier one have to go first.
    void SetUp() override { g_calls.clear(); }
    World world;
};

TEST_F(LifecycleTest, runs_hooks_in_documented_order_over_a_components_life) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    world.Tick(1.0f / 60);
    // This only marks the object: it can still be queried on the next line, and the second tick
    // still gives it Update and LateUpdate before OnDisable and OnDestroy.
    GameObject::Destroy(go);
    EXPECT_TRUE(go->IsDestroyed());
    world.Tick(1.0f / 60);
    const std::vector<std::string> expected = {"r.Awake",      "r.OnEnable",   "r.Start",
                                               "r.Update",     "r.LateUpdate", "r.Update",
                                               "r.LateUpdate", "r.OnDisable",  "r.OnDestroy"};
    EXPECT_EQ(g_calls, expected);
}

TEST_F(LifecycleTest, awake_inside_a_build_scope_sees_fields_the_builder_set) {
    Recorder* r;
    {
        // The scope holds Awake back until it closes. Without it Awake would run inside
        // AddComponent, before the caller could set value, and would see 0.
        World::BuildScope scope;
        r = GameObject::Create("A")->AddComponent<Recorder>();
        r->value = 7;
        EXPECT_TRUE(g_calls.empty());
    }
    EXPECT_EQ(r->valueSeenInAwake, 7);
}

TEST_F(LifecycleTest, deactivating_a_parent_disables_the_subtree_and_reactivating_skips_awake) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent);
    auto* inactiveGrandchild = GameObject::Create("G", child);
    inactiveGrandchild->SetActive(false);
    // Awake and OnEnable have already run inside AddComponent under the default label, so the name
    // set here shows only in later calls.
    child->AddComponent<Recorder>()->label = "c";
    // Its object is inactive, so no hook has run yet and Awake is still owed.
    inactiveGrandchild->AddComponent<Recorder>()->label = "g";
    g_calls.clear();

    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    parent->SetActive(true);
    // The grandchild is missing from the list because its own flag is off, whatever its parents
    // do. The child gets no second Awake.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
    EXPECT_FALSE(inactiveGrandchild->ActiveInHierarchy());

    // The first activation pays the owed Awake, directly before OnEnable.
    inactiveGrandchild->SetActive(true);
    EXPECT_EQ(g_calls.back(), "g.OnEnable");
    EXPECT_EQ(g_calls[g_calls.size() - 2], "g.Awake");
}

TEST_F(LifecycleTest, handles_go_null_at_the_end_of_the_frame_of_destruction) {
    GameObject* go = GameObject::Create("A");
    GameObject* child = GameObject::Create("B", go);
    Handle<GameObject> h(go);
    Handle<Recorder> hc(child->AddComponent<Recorder>());
    GameObject::Destroy(go);
    EXPECT_TRUE(h);  // still there until the frame ends
    world.Tick(1.0f / 60);
    EXPECT_FALSE(h);
    // The component's handle empties too, although Destroy was called on the parent of its object.
    EXPECT_FALSE(hc);
    EXPECT_EQ(world.Find("A"), nullptr);
}

// A component that destroys others and adds objects while updating must not disturb the loop.
class Mutator : public Component {
  public:
    GameObject* victim = nullptr;
    int updates = 0;
    void Update() override {
        ++updates;
        // The pointer is cleared after use, so the spawning happens in one update only.
        if (victim) {
            GameObject::Destroy(victim);
            victim = nullptr;
            for (int i = 0; i < 50; ++i) GameObject::Create("spawned")->AddComponent<Recorder>();
        }
    }
};

TEST_F(LifecycleTest, destroying_and_creating_during_update_is_safe_and_new_ones_start_next_frame) {
    GameObject* victim = GameObject::Create("victim");
    victim->AddComponent<Recorder>()->label = "v";
    auto* m = GameObject::Create("m")->AddComponent<Mutator>();
    m->victim = victim;
    world.Tick(1.0f / 60);  // Start frame: Mutator's first Update destroys
    g_calls.clear();
    world.Tick(1.0f / 60);
    // The fifty were made in the middle of the first tick, and their Start falls in this one,
    // after the list was cleared.
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "r.Start"), 50);
    // The victim was removed at the end of the first tick, so it gets no update in the second.
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "v.Update"), 0);
    EXPECT_EQ(m->updates, 2);
}

TEST_F(LifecycleTest, disabling_a_component_stops_its_updates_but_not_its_siblings) {
    GameObject* go = GameObject::Create("A");
    auto* a = go->AddComponent<Recorder>();
    a->label = "a";
    go->AddComponent<Recorder>()->label = "b";
    world.Tick(1.0f / 60);
    a->SetEnabled(false);
    g_calls.clear();
    world.Tick(1.0f / 60);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.Update", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, find_by_path_sees_only_active_objects) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* popup = GameObject::Create("Popup", canvas);
    GameObject::Create("Button", popup);
    EXPECT_NE(world.Find("Canvas/Popup/Button"), nullptr);
    // The button's own flag is still on. It is the inactive parent on the path that hides it.
    popup->SetActive(false);
    EXPECT_EQ(world.Find("Canvas/Popup/Button"), nullptr);
    EXPECT_EQ(world.Find("Canvas/Missing"), nullptr);
}

TEST_F(LifecycleTest, reparenting_under_an_inactive_parent_disables_and_keeps_world_pose) {
    GameObject* hidden = GameObject::Create("hidden");
    hidden->transform().SetLocalPosition({10, 0, 0});
    hidden->SetActive(false);
    GameObject* go = GameObject::Create("go");
    go->transform().SetPosition({1, 2, 3});
    go->AddComponent<Recorder>();
    g_calls.clear();
    // The new parent is inactive, so the move itself disables the component without waiting for a
    // tick.
    go->transform().SetParent(&hidden->transform());
    EXPECT_EQ(g_calls, std::vector<std::string>{"r.OnDisable"});
    EXPECT_NEAR(go->transform().Position().x, 1.0f, 1e-5f);
    // World x stays 1 under a parent at x = 10, so local x becomes 1 - 10 = -9.
    EXPECT_NEAR(go->transform().LocalPosition().x, -9.0f, 1e-5f);
}

}  // namespace
