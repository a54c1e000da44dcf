/*
 * Checks the object pool: copies are built from a named template, handed out at a pose, and on
 * despawn switched off and kept for the next spawn under an object called ObjectPool. The tests
 * follow this cycle through the pool's free and spawned counts and through counters on a component
 * of each copy. Templates and log sinks are static, so the fixture registers them before each test
 * and removes them after it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/pool/object_pool.h"

namespace {

using engine::GameObject;
using engine::Handle;
using engine::ObjectPool;
using engine::Templates;

class Lifecycle : public engine::Component {
  public:
    int awakes = 0, enables = 0, disables = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

class ObjectPoolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Templates::Clear();
        for (const char* name : {"Modul_Money", "Obstacle"}) {
            // The name is captured as a pointer to a literal, which outlives the template.
            Templates::Register(name, [name](GameObject* parent) {
                GameObject* root = GameObject::Create(name, parent);
                root->AddComponent<Lifecycle>();
                GameObject::Create("Mesh", root);
                return root;
            });
        }
        m_sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view) {
            if (level == engine::LogLevel::Warning) ++warnings;
        });
    }
    void TearDown() override {
        // The sink refers to the fixture, so it must be gone before the fixture is.
        engine::Log::RemoveSink(m_sink);
        Templates::Clear();
    }
    void Tick() { world.Tick(1.0f / 60); }

    engine::World world;
    // Must follow the world, as members are initialised in the order of declaration.
    ObjectPool& pool = world.System<ObjectPool>();
    int warnings = 0;

  private:
    int m_sink = 0;
};

TEST_F(ObjectPoolTest, despawned_copy_is_reused_at_the_new_pose) {
    pool.Preload("Modul_Money", 1);
    EXPECT_EQ(pool.FreeCount("Modul_Money"), 1);

    GameObject* first = pool.Spawn("Modul_Money", {1, 2, 3}, engine::QuatFromEuler({0, 90, 0}));
    ASSERT_NE(first, nullptr);
    auto* life = first->GetComponent<Lifecycle>();
    EXPECT_EQ(life->awakes, 1) << "a preloaded copy wakes at its first spawn, not before";
    EXPECT_TRUE(first->ActiveInHierarchy());
    EXPECT_TRUE(pool.IsSpawned(first));
    EXPECT_EQ(first->transform().Parent(), nullptr);
    // Moves the copy off its spawn pose, so the second spawn has to set the pose anew.
    first->transform().Translate({5, 0, 0});

    pool.Despawn(first);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_FALSE(pool.IsSpawned(first));
    ASSERT_NE(first->transform().Parent(), nullptr);
    EXPECT_EQ(first->transform().Parent()->gameObject().Name(), "ObjectPool");
    EXPECT_EQ(pool.FreeCount("Modul_Money"), 1);

    GameObject* holder = GameObject::Create("Holder");
    holder->transform().SetPosition({10, 0, 0});
    // The pose is given in world space: under a holder at x 10, x 12 becomes a local 2.
    GameObject* again = pool.Spawn("Modul_Money", {12, 0, 0}, glm::quat(1, 0, 0, 0), holder);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->transform().Parent(), &holder->transform());
    EXPECT_EQ(again->transform().Position(), glm::vec3(12, 0, 0));
    EXPECT_EQ(again->transform().LocalPosition(), glm::vec3(2, 0, 0));
    EXPECT_NEAR(glm::angle(again->transform().Rotation()), 0.0f, 1e-5f);
    EXPECT_EQ(life->awakes, 1);
    // Two spawns and one despawn; preloading itself enables nothing.
    EXPECT_EQ(life->enables, 2);
    EXPECT_EQ(life->disables, 1);
    EXPECT_EQ(pool.SpawnedCount("Modul_Money"), 1);
    EXPECT_EQ(pool.FreeCount("Modul_Money"), 0);
    EXPECT_EQ(warnings, 0);
}

TEST_F(ObjectPoolTest, grows_on_demand_and_refuses_at_the_hard_limit) {
    // One copy ready and at most two out, so the second spawn builds one and the third fails with
    // a warning.
    pool.Preload("Obstacle", 1, 2);
    GameObject* a = pool.Spawn("Obstacle", {});
    GameObject* b = pool.Spawn("Obstacle", {});
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(pool.Spawn("Obstacle", {}), nullptr);
    EXPECT_EQ(warnings, 1);
    pool.Despawn(a);
    EXPECT_EQ(pool.Spawn("Obstacle", {}), a);

    // A name never preloaded spawns on demand, without a limit.
    for (int i = 0; i < 5; ++i) ASSERT_NE(pool.Spawn("Modul_Money", {}), nullptr);
    EXPECT_EQ(pool.SpawnedCount("Modul_Money"), 5);
    EXPECT_EQ(pool.FreeCount("Modul_Money"), 0);

    EXPECT_EQ(pool.Spawn("No_Such_Template", {}), nullptr);
}

TEST_F(ObjectPoolTest, despawns_by_category_or_all) {
    pool.Preload("Modul_Money", 3, 0, "Coins");
    pool.Preload("Obstacle", 2, 0, "Hazards");
    for (int i = 0; i < 3; ++i) pool.Spawn("Modul_Money", {});
    for (int i = 0; i < 2; ++i) pool.Spawn("Obstacle", {});

    pool.DespawnCategory("Coins");
    EXPECT_EQ(pool.SpawnedCount("Modul_Money"), 0);
    EXPECT_EQ(pool.FreeCount("Modul_Money"), 3);
    EXPECT_EQ(pool.SpawnedCount("Obstacle"), 2);

    pool.DespawnAll();
    EXPECT_EQ(pool.SpawnedCount("Obstacle"), 0);
    EXPECT_EQ(pool.FreeCount("Obstacle"), 2);
}

TEST_F(ObjectPoolTest, objects_the_pool_does_not_hold_are_handled_without_harm) {
    Handle<GameObject> stranger = GameObject::Create("Stranger");
    pool.Despawn(stranger.Get());
    // The handle turns false once the tick has carried out the destruction.
    Tick();
    EXPECT_FALSE(stranger) << "a foreign object is destroyed";
    EXPECT_EQ(warnings, 1);

    GameObject* coin = pool.Spawn("Modul_Money", {});
    pool.Despawn(coin);
    // The second call must not add the copy to the free list twice, or two spawns could get the
    // same object.
    pool.Despawn(coin);
    EXPECT_EQ(warnings, 2) << "despawning twice only warns";
    EXPECT_EQ(pool.FreeCount("Modul_Money"), 1);

    // A copy the game destroys itself leaves the pool's books.
    GameObject* doomed = pool.Spawn("Modul_Money", {});
    GameObject::Destroy(doomed);
    Tick();
    EXPECT_EQ(pool.SpawnedCount("Modul_Money"), 0);
    // The doomed copy was the one free coin, so its loss leaves no copy at all.
    EXPECT_EQ(pool.FreeCount("Modul_Money"), 0);
    EXPECT_NE(pool.Spawn("Modul_Money", {}), nullptr);
}

TEST_F(ObjectPoolTest, scene_change_drops_the_copies_and_the_pool_starts_again) {
    world.Scenes().Register(0, "Menu", [] {});
    world.Scenes().Register(1, "Run", [] {});
    world.Scenes().LoadScene(0);
    Tick();
    pool.Preload("Modul_Money", 3, 4, "Coins");
    Handle<GameObject> spawned = pool.Spawn("Modul_Money", {});
    ASSERT_TRUE(spawned);

    world.Scenes().LoadScene(1);
    Tick();
    EXPECT_FALSE(spawned);
    EXPECT_EQ(pool.SpawnedCount("Modul_Money"), 0);
    EXPECT_EQ(pool.FreeCount("Modul_Money"), 0);
    // Runs on the emptied books and must not reach for the destroyed copies.
    pool.DespawnAll();

    GameObject* fresh = pool.Spawn("Modul_Money", {});
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->SceneHandle(), world.Scenes().ActiveScene().handle);
    pool.Despawn(fresh);
    EXPECT_EQ(pool.FreeCount("Modul_Money"), 1);
    pool.DespawnCategory("Coins");  // the name keeps its category and limit
    // The limit of 4 from before the scene change still holds: four spawns succeed, and the fifth
    // gives null and the one warning.
    for (int i = 0; i < 4; ++i) pool.Spawn("Modul_Money", {});
    EXPECT_EQ(pool.Spawn("Modul_Money", {}), nullptr);
    EXPECT_EQ(warnings, 1);
}

}  // namespace
