// Once the pools are warm, a frame of a run on a dense chart allocates nothing: spawning,
// scrolling, recycling plates and returning notes to the pool all reuse what exists.
#include <gtest/gtest.h>

#include <cstddef>

#include "engine/core/world.h"
#include "game/rules/gildrun_config.h"
#include "game/rules/main_game_state.h"
#include "game/run/box_spawner.h"
#include "game/run/map_loader_controller.h"
#include "tests/game/scenes/dense_run.h"
#include "tests/support/allocation_counter.h"

namespace Harbix::Gildrun {
namespace {

using testing::DenseRun;

TEST(MainGameFrameAllocationTest, dense_chart_holds_every_kind_and_two_thousand_notes) {
    const SongDataModel song =
        testing::MakeDenseSong(DenseRun::kSongSeconds, DenseRun::kNotesPerSecond);
    EXPECT_GE(song.eventList.size(), 2000u);
    std::size_t seen[SoundTypeCount] = {};
    for (std::size_t i = 0; i < song.eventList.size(); ++i) {
        ++seen[ToIndex(song.eventList[i].NoteID)];
        if (i > 0) {
            EXPECT_GE(song.eventList[i].StartTime, song.eventList[i - 1].StartTime);
        }
    }
    for (std::size_t kind = 0; kind < SoundTypeCount; ++kind) EXPECT_GT(seen[kind], 0u) << kind;
    EXPECT_LT(song.eventList.back().StartTime, DenseRun::kSongSeconds);
}

TEST(MainGameFrameAllocationTest, warm_frames_of_a_dense_run_allocate_nothing) {
    DenseRun run;
    ASSERT_TRUE(run.Start()) << run.Error();
    engine::World& world = run.World();
    auto* mapLoader = world.FindObjectOfType<MapLoaderController>();
    auto* spawner = world.FindObjectOfType<BoxSpawner>();
    ASSERT_NE(mapLoader, nullptr);
    ASSERT_NE(spawner, nullptr);

    // 20 s of road: every kind has come round several times and gone back to its pool.
    run.WarmUp(20.0f);
    const int spawnedBefore = BoxSpawner::BoxCouting;
    const float clockBefore = mapLoader->TimeCurrentRoad;
    long allocations = 0;
    {
        AllocationScope scope;
        run.Frames(30 * 60);
        allocations = scope.Count();
    }
    EXPECT_EQ(allocations, 0);

    // The window measured was a busy run, not a stalled one.
    EXPECT_EQ(MainGameState::MainGamePlayState, GameState::Playing);
    EXPECT_NEAR(mapLoader->TimeCurrentRoad - clockBefore, 30.0f, 0.1f);
    EXPECT_GT(BoxSpawner::BoxCouting - spawnedBefore,
              static_cast<int>(25.0f * DenseRun::kNotesPerSecond));
    // Notes keep going back to the pool, so the road holds only a window's worth.
    EXPECT_LT(spawner->m_listBoxSpawned.size(),
              static_cast<std::size_t>(12.0f * DenseRun::kNotesPerSecond));
}

}  // namespace
}  // namespace Harbix::Gildrun
