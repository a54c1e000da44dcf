/*
 * Measures two engine costs: taking one object from a pool and giving it back, and ticking a world
 * full of trigger colliders with a few moving bodies. The pool benchmark gets its object through a
 * template registered by name, so it clears the template registry before and after itself. Both
 * build their world ahead of the timed loop, which keeps setup out of the figures.
 */
#include <benchmark/benchmark.h>

#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/constant_force.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/pool/object_pool.h"

namespace {

using engine::GameObject;

void RegisterCoin() {
    engine::Templates::Register("Modul_Money", [](GameObject* parent) {
        GameObject* coin = GameObject::Create("Modul_Money", parent);
        coin->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        GameObject::Create("Mesh", coin);
        return coin;
    });
}

void BM_PoolSpawnDespawn(benchmark::State& state) {
    engine::Templates::Clear();
    RegisterCoin();
    engine::World world;
    auto& pool = world.System<engine::ObjectPool>();
    // The loop holds one coin at a time, so it stays well under the 16 prepared here.
    pool.Preload("Modul_Money", 16);
    for (auto _ : state) {
        GameObject* coin = pool.Spawn("Modul_Money", {0, 0, 5});
        benchmark::DoNotOptimize(coin);
        pool.Despawn(coin);
    }
    engine::Templates::Clear();
}
BENCHMARK(BM_PoolSpawnDespawn);

// A frame of the road: 1,000 colliders, a runner and a few spinning thrown objects.
void BM_FrameWith1000Colliders(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 1000; ++i) {
        GameObject* go = GameObject::Create("Item");
        // Rows of five, half a unit apart in z: i = 7 lands at (0, 0, 0.5), and the last row, i =
        // 995 to 999, at z = 99.5.
        go->transform().SetPosition(
            {static_cast<float>(i % 5) - 2.0f, 0.0f, static_cast<float>(i / 5) * 0.5f});
        if (i % 2) {
            go->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        } else {
            go->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
        }
    }
    GameObject* runner = GameObject::Create("Runner");
    runner->AddComponent<engine::BoxCollider>();
    auto* body = runner->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 10});
    for (int i = 0; i < 4; ++i) {
        GameObject* thrown = GameObject::Create("Thrown");
        thrown->transform().SetPosition({static_cast<float>(i) - 1.5f, 1.0f, 10.0f});
        thrown->AddComponent<engine::SphereCollider>();
        thrown->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        thrown->AddComponent<engine::ConstantForce>()->SetTorque({0, 0, 3});
    }
    for (auto _ : state) {
        // Past the last row the runner goes back to the origin; otherwise later iterations would
        // time a runner with no colliders around it.
        if (runner->transform().Position().z > 100.0f) runner->transform().SetPosition({});
        world.Tick(1.0f / 60);
    }
}
BENCHMARK(BM_FrameWith1000Colliders);

}  // namespace
