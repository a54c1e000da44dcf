// A frame of the main game scene during a run on a dense chart (over 2,000 notes of all 24
// kinds), once the pools are warm: spawning ahead, scrolling the road and plates, and sweeping
// passed notes back to the pool.
//
// Besides the mean (the benchmark's own time), each frame is timed on its own, so that the
// counters give the spread a player feels: p50_us, p99_us and max_us per frame on the wall
// clock. On a busy machine the wall clock's tail is mostly the scheduler's; cpu_p50_us and
// cpu_p99_us time the same frames on the thread's CPU clock, which a preemption does not move. The
// allocation counters are per frame too: allocs_per_frame (mean), max_allocs (the worst frame) and
// alloc_frames (how many of the measured frames allocated at all).
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/percentile.h"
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

double Percentile(const std::vector<double>& values, double fraction) {
    return engine::NearestRankPercentile(values, fraction);
}

double ThreadCpuMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) * 1e-3;
}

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
    // Room for every sample before the timed loop, so that recording them allocates nothing.
    std::vector<double> frameUs;
    std::vector<double> frameCpuUs;
    std::vector<long> frameAllocations;
    frameUs.reserve(static_cast<std::size_t>(state.max_iterations));
    frameCpuUs.reserve(static_cast<std::size_t>(state.max_iterations));
    frameAllocations.reserve(static_cast<std::size_t>(state.max_iterations));

    using Clock = std::chrono::steady_clock;
    const int spawnedBefore = BoxSpawner::BoxCouting;
    for (auto _ : state) {
        const long allocationsBefore = AllocationCount();
        const double cpuStart = ThreadCpuMicroseconds();
        const Clock::time_point start = Clock::now();
        run.Frame();
        const Clock::time_point end = Clock::now();
        frameCpuUs.push_back(ThreadCpuMicroseconds() - cpuStart);
        frameAllocations.push_back(AllocationCount() - allocationsBefore);
        frameUs.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }

    if (Harbix::Gildrun::MainGameState::MainGamePlayState != Harbix::Gildrun::GameState::Playing) {
        state.SkipWithError("the run ended inside the measured frames");
    }
    long allocations = 0;
    long maxAllocations = 0;
    int allocatingFrames = 0;
    for (long count : frameAllocations) {
        allocations += count;
        maxAllocations = std::max(maxAllocations, count);
        if (count > 0) ++allocatingFrames;
    }
    state.counters["p50_us"] = Percentile(frameUs, 0.50);
    state.counters["p99_us"] = Percentile(frameUs, 0.99);
    state.counters["cpu_p50_us"] = Percentile(frameCpuUs, 0.50);
    state.counters["cpu_p99_us"] = Percentile(frameCpuUs, 0.99);
    state.counters["max_us"] =
        frameUs.empty() ? 0.0 : *std::max_element(frameUs.begin(), frameUs.end());
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["max_allocs"] = static_cast<double>(maxAllocations);
    state.counters["alloc_frames"] = allocatingFrames;
    state.counters["notes_per_frame"] =
        benchmark::Counter(static_cast<double>(BoxSpawner::BoxCouting - spawnedBefore),
                           benchmark::Counter::kAvgIterations);
    engine::Log::SetConsoleEnabled(console);
}
BENCHMARK(BM_MainGameFrameDenseRun)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
