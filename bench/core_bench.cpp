// The frame loop and component queries of the engine core: one frame of a scene with 1,000
// active objects each with a small updating component; a frame of a scene where most components
// have no per-frame hook, as in the game; and GetComponent by base class and by interface.
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace {

class Spinner : public engine::Component {
  public:
    float angle = 0.0f;
    void Update() override { angle += 1.0f; }
};

void BM_WorldTick(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject::Create("Item")->AddComponent<Spinner>();
    }
    world.Tick(1.0f / 60);  // Awake and Start out of the way
    for (auto _ : state) world.Tick(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WorldTick)->Arg(1000);

class Inert : public engine::Component {};

// 2,000 components of which one in seven updates: the proportion of a run's frame.
void BM_WorldTickMostlyInert(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 2000; ++i) {
        engine::GameObject* object = engine::GameObject::Create("Item");
        if (i % 7 == 0) {
            object->AddComponent<Spinner>();
        } else {
            object->AddComponent<Inert>();
        }
    }
    world.Tick(1.0f / 60);
    for (auto _ : state) world.Tick(1.0f / 60);
}
BENCHMARK(BM_WorldTickMostlyInert);

class Shape : public engine::Component {};
class Box : public Shape {};
class Touchable {
  public:
    virtual ~Touchable() = default;
};
class TouchBox : public Box, public Touchable {};

// The wanted component comes last among six, so each query also turns down five others.
template <class Query>
void BM_GetComponent(benchmark::State& state) {
    engine::World world;
    engine::GameObject* object = engine::GameObject::Create("Item");
    object->AddComponent<Spinner>();
    object->AddComponent<Inert>();
    for (int i = 0; i < 3; ++i) object->AddComponent<Spinner>();
    object->AddComponent<TouchBox>();
    for (auto _ : state) benchmark::DoNotOptimize(object->GetComponent<Query>());
}
BENCHMARK(BM_GetComponent<Shape>)->Name("BM_GetComponent/base_class");
BENCHMARK(BM_GetComponent<TouchBox>)->Name("BM_GetComponent/exact_class");
BENCHMARK(BM_GetComponent<Touchable>)->Name("BM_GetComponent/interface");

}  // namespace
