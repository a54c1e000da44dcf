// One frame of a scene with 1,000 active objects, each with a small updating component.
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

}  // namespace
