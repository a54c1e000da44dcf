// A frame of the main game scene during a run on a dense chart (over 2,000 notes of all 24
// kinds), once the pools are warm: spawning ahead, scrolling the road and plates, and sweeping
// passed notes back to the pool.
#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "game/rules/main_game_state.h"
#include "game/run/box_spawner.h"
#include "tests/game/scenes/dense_run.h"
#include "tests/support/allocation_counter.h"

namespace {

using Harbix::Gildrun::BoxSpawner;
using Harbix::Gildrun::testing::DenseRun;

// 20 s of warm-up, then 50 s of frames: the song lasts 125 s, so every measured frame is mid-run.
constexpr float kWarmUpSeconds = 20.0f;
constexpr int kMeasuredFrames = 50 * 60;

void BM_MainGameFrameDenseRun(benchmark::State& state) {
    // The ports' stand-ins log what the outside services would do; keep the figures readable.
    const bool console = engine::Log::ConsoleEnabled();
    engine::Log::SetConsoleEnabled(false);
    DenseRun run;
    if (!run.Start()) {
        state.SkipWithError(run.Error().c_str());
        engine::Log::SetConsoleEnabled(console);
        return;
    }
    run.WarmUp(kWarmUpSeconds);
    const int spawnedBefore = BoxSpawner::BoxCouting;
    const long allocationsBefore = AllocationCount();
    for (auto _ : state) run.Frame();
    const long allocations = AllocationCount() - allocationsBefore;

    if (Harbix::Gildrun::MainGameState::MainGamePlayState != Harbix::Gildrun::GameState::Playing) {
        state.SkipWithError("the run ended inside the measured frames");
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["notes_per_frame"] =
        benchmark::Counter(static_cast<double>(BoxSpawner::BoxCouting - spawnedBefore),
                           benchmark::Counter::kAvgIterations);
    engine::Log::SetConsoleEnabled(console);
}
BENCHMARK(BM_MainGameFrameDenseRun)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
