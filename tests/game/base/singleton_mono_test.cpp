/*
 * Checks that one component of a class stays as its singleton, whether copies come from
 * AddComponent, a scene load or Instance() itself. The test component writes its lifecycle calls,
 * with its object's name, to a global list, which shows which copy was set up. A losing copy goes
 * together with its object, or alone when it shares the winner's object. The tests tick the world
 * before they look for the loser.
 */
#include "game/base/singleton_mono.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace {

using engine::GameObject;
using engine::World;

// Global because the components have no link to the fixture. SetUp empties it; the test outside
// the fixture does not read it.
std::vector<std::string> g_calls;

class TestManager : public SingletonMono<TestManager> {
  public:
    // Instance() gives this name to the object it creates when there is no copy yet.
    static constexpr std::string_view kTypeName = "TestManager";
    void OnEnable() override { g_calls.push_back(gameObject().Name() + ".OnEnable"); }
    void Start() override { g_calls.push_back(gameObject().Name() + ".Start"); }

  protected:
    void InitSingleton() override { g_calls.push_back(gameObject().Name() + ".InitSingleton"); }
    void OnAwake() override { g_calls.push_back(gameObject().Name() + ".OnAwake"); }
};

class SingletonMonoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_calls.clear();
        world.Scenes().Register(0, "First", [] { GameObject::Create("FirstRoot"); });
        world.Scenes().Register(1, "Second", [] { GameObject::Create("SecondRoot"); });
        world.Scenes().LoadScene(0);
        world.Tick(1.0f / 60);
    }
    World world;
};

TEST_F(SingletonMonoTest, second_copy_to_wake_destroys_its_own_object_and_first_stays) {
    // AddComponent wakes a component at once outside a build scope, so A is registered before B
    // exists.
    TestManager* first = GameObject::Create("A")->AddComponent<TestManager>();
    GameObject::Create("B")->AddComponent<TestManager>();
    world.Tick(1.0f / 60);

    EXPECT_EQ(&TestManager::Instance(), first);
    EXPECT_NE(world.Find("A"), nullptr);
    EXPECT_EQ(world.Find("B"), nullptr);
    // The loser never took part in the lifecycle beyond its wake-up.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"A.InitSingleton", "A.OnAwake", "A.OnEnable", "A.Start"}));
}

TEST_F(SingletonMonoTest, instance_during_a_scene_build_registers_the_first_and_removes_the_rest) {
    TestManager* first = nullptr;
    {
        // Wake-ups wait for the end of the scope, as in a scene load. Instance() is therefore
        // asked before either copy has registered itself and has to choose between them.
        World::BuildScope scope;
        first = GameObject::Create("A")->AddComponent<TestManager>();
        GameObject::Create("B")->AddComponent<TestManager>();
        EXPECT_EQ(&TestManager::Instance(), first);
    }
    world.Tick(1.0f / 60);
    EXPECT_EQ(&TestManager::Instance(), first);
    EXPECT_EQ(world.Find("B"), nullptr);
    // A was registered by Instance() before its own wake-up, and its InitSingleton must still run
    // only once.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"A.InitSingleton", "A.OnAwake", "A.OnEnable", "A.Start"}));
}

TEST_F(SingletonMonoTest, instance_with_no_copy_creates_one_named_after_the_class_that_survives) {
    EXPECT_EQ(TestManager::InstanceIfExists(), nullptr);
    TestManager& created = TestManager::Instance();
    EXPECT_EQ(created.gameObject().Name(), "TestManager");
    EXPECT_EQ(&TestManager::Instance(), &created);

    world.Scenes().LoadScene(1);
    world.Tick(1.0f / 60);
    ASSERT_NE(world.Find("SecondRoot"), nullptr);
    EXPECT_EQ(world.Find("FirstRoot"), nullptr);
    EXPECT_EQ(world.Find("TestManager"), &created.gameObject());
    EXPECT_EQ(&TestManager::Instance(), &created);
    // A count of one shows that the object was carried into the second scene, not made and
    // initialised again.
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "TestManager.InitSingleton"), 1);
}

TEST_F(SingletonMonoTest, a_copy_brought_by_a_later_scene_load_removes_itself) {
    TestManager& kept = TestManager::Instance();
    world.Scenes().Register(2, "WithCopy",
                            [] { GameObject::Create("Copy")->AddComponent<TestManager>(); });
    world.Scenes().LoadScene(2);
    // Two ticks leave room for the load and then for the copy's removal.
    world.Tick(1.0f / 60);
    world.Tick(1.0f / 60);
    EXPECT_EQ(&TestManager::Instance(), &kept);
    EXPECT_EQ(world.Find("Copy"), nullptr);
}

TEST_F(SingletonMonoTest, a_second_copy_on_the_winners_object_goes_alone) {
    GameObject* holder = GameObject::Create("Holder");
    TestManager* first = holder->AddComponent<TestManager>();
    // Removing the whole object, as for a copy that stands elsewhere, would take the winner with
    // it.
    holder->AddComponent<TestManager>();
    world.Tick(1.0f / 60);
    EXPECT_EQ(world.Find("Holder"), holder);
    EXPECT_EQ(holder->Components().size(), 1u);
    EXPECT_EQ(&TestManager::Instance(), first);
}

// Has no fixture because it must end its world in the middle of the test.
TEST(SingletonMonoWorldTest, registered_instance_reads_as_none_once_its_world_is_gone) {
    {
        World world;
        TestManager::Instance();
        EXPECT_NE(TestManager::InstanceIfExists(), nullptr);
    }
    // The registration is static and outlives the world, so it must not hand out the destroyed
    // component. Reading as none also lets the next world create its own.
    EXPECT_EQ(TestManager::InstanceIfExists(), nullptr);
    World next;
    EXPECT_EQ(TestManager::Instance().gameObject().Name(), "TestManager");
}

}  // namespace
