// A warmed-up frame of world, pool and physics allocates nothing.
#include <array>

#include <gtest/gtest.h>

#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/constant_force.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/pool/object_pool.h"
#include "tests/support/allocation_counter.h"

namespace {

using engine::GameObject;

// The contact counts show that the measured frames did real work, without which a count of 0
// allocations would prove little.
class Touches : public engine::Component {
  public:
    int enters = 0, exits = 0, updates = 0;
    void Update() override { ++updates; }
    void OnTriggerEnter(engine::Collider&) override { ++enters; }
    void OnTriggerExit(engine::Collider&) override { ++exits; }
};

TEST(SteadyFrameAllocationTest, warmed_up_frame_with_pooled_churn_allocates_nothing) {
    engine::Templates::Clear();
    engine::Templates::Register("Modul_Money", [](GameObject* parent) {
        GameObject* coin = GameObject::Create("Modul_Money", parent);
        auto* box = coin->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize(glm::vec3(0.5f));
        coin->AddComponent<Touches>();
        return coin;
    });
    engine::Templates::Register("Spinner", [](GameObject* parent) {
        GameObject* spinner = GameObject::Create("Spinner", parent);
        spinner->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
        spinner->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        spinner->AddComponent<engine::ConstantForce>()->SetTorque({0, 5, 0});
        return spinner;
    });

    engine::World world;
    auto& pool = world.System<engine::ObjectPool>();
    pool.Preload("Modul_Money", 8, 0, "Coins");
    GameObject* runner = GameObject::Create("Runner");
    runner->AddComponent<engine::BoxCollider>();
    auto* body = runner->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 10});
    auto* touches = runner->AddComponent<Touches>();
    for (int i = 0; i < 50; ++i) {  // scenery the runner is tested against
        GameObject* wall = GameObject::Create("Wall");
        wall->transform().SetPosition({4.0f, 0.0f, static_cast<float>(i)});
        wall->AddComponent<engine::BoxCollider>();
    }

    // Each item lives 12 frames: long enough to be entered and left by the runner.
    constexpr int kPerFrame = 4;
    // A ring of 48 slots: each frame replaces the 4 oldest items, so an item returns to the pool
    // after 12 frames.
    std::array<GameObject*, 12 * kPerFrame> live{};
    std::size_t next = 0;
    auto frame = [&] {
        const float z = runner->transform().Position().z;
        for (int i = 0; i < kPerFrame; ++i, next = (next + 1) % live.size()) {
            // Slots are null on the first round. Despawning before spawning lets the copy be used
            // again in the same frame.
            if (live[next]) pool.Despawn(live[next]);
            const char* name = i == 3 ? "Spinner" : "Modul_Money";
            // Items at x 0 start 0.8 ahead, just out of reach at 0.5 + 0.25. The runner moves 1/6
            // a frame, so it soon enters them and is 0.75 past them after about 10 frames, within
            // their 12. Items at x 3 stay out of its way.
            live[next] = pool.Spawn(name, {static_cast<float>(i % 2) * 3.0f, 0.0f, z + 0.8f});
        }
        world.Tick(1.0f / 60);
    };

    // Warm-up: the ring goes round 10 times, so the pool has its copies and the buffers their size
    // before counting starts.
    for (int i = 0; i < 120; ++i) frame();
    const int entersBefore = touches->enters, exitsBefore = touches->exits;
    long allocations;
    {
        AllocationScope scope;
        for (int i = 0; i < 120; ++i) frame();
        // Read inside the scope, with the checks kept outside so that nothing they allocate is
        // counted.
        allocations = scope.Count();
    }

    EXPECT_EQ(allocations, 0);
    EXPECT_GT(touches->enters, entersBefore);
    EXPECT_GT(touches->exits, exitsBefore);
    EXPECT_GT(pool.SpawnedCount("Spinner"), 0);
    engine::Templates::Clear();
}

// Copies made while the others are out leave the pool root with room for only a few; the
// first time all of them come home at once must not grow its child list.
TEST(SteadyFrameAllocationTest, every_copy_coming_home_at_once_allocates_nothing) {
    engine::Templates::Clear();
    engine::Templates::Register("Modul_Money", [](GameObject* parent) {
        return GameObject::Create("Modul_Money", parent);
    });
    engine::World world;
    auto& pool = world.System<engine::ObjectPool>();
    GameObject* road = GameObject::Create("Road");
    // Gives the road room for its 64 children, so that its own list does not grow during the
    // count.
    road->transform().ReserveChildren(64);
    std::array<GameObject*, 64> out{};
    for (GameObject*& item : out) {
        item = pool.Spawn("Modul_Money", glm::vec3(0.0f), {1, 0, 0, 0}, road);
    }

    long allocations;
    {
        AllocationScope scope;
        // Brings the 64 copies home in one call; the loops below send them out and bring them home
        // one at a time, which must not allocate either.
        pool.DespawnAll();
        for (GameObject*& item : out) {
            item = pool.Spawn("Modul_Money", glm::vec3(0.0f), {1, 0, 0, 0}, road);
        }
        for (GameObject* item : out) pool.Despawn(item);
        allocations = scope.Count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(pool.FreeCount("Modul_Money"), 64);
    engine::Templates::Clear();
}

}  // namespace
