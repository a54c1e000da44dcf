/*
 * Checks that a scene load asked for through world.Scenes() takes effect in a later Tick and not
 * at the call itself. The fixture registers three scenes, each of which builds one root object
 * carrying a Marker, and records the changed and loaded callbacks in a single list so that their
 * relative order can be compared. The tests request a load, tick, and then look at which objects
 * exist.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace {

using namespace engine;

struct Marker : Component {
    // Static, so the count can still be read once the components are gone. SetUp resets it because
    // it outlives each test.
    static inline int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};

class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Marker::destroyed = 0;
        for (int i = 0; i < 3; ++i) {
            // i is captured by value because the builder runs during a later load, when the loop
            // variable no longer exists.
            world.Scenes().Register(i, "Scene" + std::to_string(i), [i] {
                GameObject::Create("Root" + std::to_string(i))->AddComponent<Marker>();
            });
        }
        world.Scenes().AddActiveSceneChanged([this](const Scene& prev, const Scene& next) {
            events.push_back("changed " + std::to_string(prev.buildIndex) + "->" +
                             std::to_string(next.buildIndex));
        });
        world.Scenes().AddSceneLoaded(
            [this](const Scene& s) { events.push_back("loaded " + s.name); });
    }
    World world;
    std::vector<std::string> events;
};

TEST_F(SceneTest, load_replaces_the_scene_at_the_end_of_the_frame_and_survivors_stay) {
    world.Scenes().LoadScene(0);
    world.Tick(0.016f);
    ASSERT_NE(world.Find("Root0"), nullptr);
    GameObject* manager = GameObject::Create("Manager");
    GameObject::DontDestroyOnLoad(manager);

    world.Scenes().LoadScene("Scene1");
    EXPECT_NE(world.Find("Root0"), nullptr);  // not before the frame ends
    world.Tick(0.016f);
    EXPECT_EQ(world.Find("Root0"), nullptr);
    EXPECT_NE(world.Find("Root1"), nullptr);
    EXPECT_NE(world.Find("Manager"), nullptr);
    EXPECT_EQ(Marker::destroyed, 1);
    EXPECT_EQ(world.Scenes().ActiveScene().buildIndex, 1);
    // Before the first load the active scene has build index -1, and each change is announced
    // ahead of the matching load.
    EXPECT_EQ(events, (std::vector<std::string>{"changed -1->0", "loaded Scene0", "changed 0->1",
                                                "loaded Scene1"}));
}

TEST_F(SceneTest, background_load_holds_at_ninety_percent_until_activation_is_allowed) {
    world.Scenes().SetBackgroundLoadFrames(3);
    auto op = world.Scenes().LoadSceneAsync(2);
    op->SetAllowSceneActivation(false);
    // Ten ticks are well past the three loading frames, so progress stays at 0.9 because
    // activation is held back.
    for (int i = 0; i < 10; ++i) world.Tick(0.016f);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(world.Find("Root2"), nullptr);
    op->SetAllowSceneActivation(true);
    world.Tick(0.016f);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_NE(world.Find("Root2"), nullptr);
}

TEST_F(SceneTest, unknown_scenes_are_reported_not_loaded) {
    EXPECT_EQ(world.Scenes().SceneNameByBuildIndex(99), std::nullopt);
    world.Scenes().LoadScene(99);
    // A load that cannot start still returns an operation, and it reports done, so code waiting on
    // it does not hang.
    auto op = world.Scenes().LoadSceneAsync("Nope");
    world.Tick(0.016f);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(world.Scenes().ActiveScene().IsValid());
}

}  // namespace
