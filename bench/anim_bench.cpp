// Cost of stepping the tween table: 1,000 running tweens per frame, and the allocations a frame
// makes once they are running (expected: none).
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/anim/tween_system.h"
#include "engine/anim/tweens.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "tests/support/allocation_counter.h"

namespace {

constexpr int kTweens = 1000;
constexpr float kStep = 1.0f / 60.0f;

}  // namespace

namespace {

// Endless loops keep all 1,000 tweens alive however many iterations the library chooses. Durations
// run from 0.5 s to 1.499 s, so the tweens turn round on different frames instead of all at once.
// The empty OnUpdate makes the cost of calling back part of the measurement.
void BM_StepTransformTweens(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < kTweens; ++i) {
        engine::GameObject* go = engine::GameObject::Create("item");
        engine::Tweens::LocalMove(go, {1.0f, 2.0f, static_cast<float>(i)},
                                  0.5f + 0.001f * static_cast<float>(i))
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .OnUpdate([] {});
    }
    auto& tweens = world.System<engine::TweenSystem>();
    tweens.Step(kStep, kStep);  // every tween has started
    // Taken after the first step, so creating and starting the tweens is not counted.
    const long before = AllocationCount();
    for (auto _ : state) tweens.Step(kStep, kStep);
    // kAvgIterations divides the total by the iterations: 60 allocations over 30 frames show as 2.
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_StepTransformTweens);

void BM_StepSequencesAndCounters(benchmark::State& state) {
    engine::World world;
    // Sized before the loop because the counters keep a reference to it and write by index.
    std::vector<int> sink(kTweens);
    for (int i = 0; i < kTweens / 2; ++i) {
        engine::Tweens::Counter(0, 1000, 1.0f, [&sink, i](int v) { sink[i] = v; }).SetLoops(-1);
        engine::GameObject* go = engine::GameObject::Create("coin");
        // One pass lasts 0.2 + 0.1 + 0.45 = 0.75 s, or about 45 steps, so a longer measurement
        // includes callbacks and restarts as well as plain movement.
        engine::Sequence s = engine::Tweens::CreateSequence();
        s.Append(engine::Tweens::Move(go, {1, 0, 0}, 0.2f))
            .AppendInterval(0.1f)
            .Append(engine::Tweens::Move(go, {0, 0, 0}, 0.45f))
            .AppendCallback([] {});
        s.SetLoops(-1);
    }
    auto& tweens = world.System<engine::TweenSystem>();
    tweens.Step(kStep, kStep);
    const long before = AllocationCount();
    for (auto _ : state) tweens.Step(kStep, kStep);
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
    // 500 counters and 500 sequences make 1,000 items; a sequence counts once although it holds
    // two moves.
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_StepSequencesAndCounters);

}  // namespace
