#pragma once
// The main game scene over a dense chart, opened the way a launch opens it: the sound layer
// loads a packed song (the note file, and a silent null-backend song of the chart's length),
// the scene manager builds the main game scene, and a press starts the run. Shared by the frame
// allocation test and the main game benchmark.
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "game/rules/song_data_model.h"
#include "tests/engine/io/io_test_support.h"

namespace Harbix::Gildrun::testing {

// A note every 1/notesPerSecond s from 1 s to just before the end: two money notes, then the
// next of the other 23 kinds in turn, so every kind comes round about every 4 s at 17 notes/s.
// Money runs down one lane for six notes before moving over; swings and rich men last a while.
SongDataModel MakeDenseSong(float songSeconds, float notesPerSecond);

class DenseRun {
  public:
    static constexpr float kSongSeconds = 125.0f;
    static constexpr float kNotesPerSecond = 17.0f;
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kSongID = 41;

    DenseRun();
    ~DenseRun();
    DenseRun(const DenseRun&) = delete;
    DenseRun& operator=(const DenseRun&) = delete;

    // Loads the song, opens the scene and presses until the run plays. False, with the reason
    // in Error(), when a step did not happen.
    bool Start();
    void Frame() { m_world->Tick(kFrame); }
    void Frames(int count);
    // Plays roadSeconds of the run, then gives every note pool a quarter more copies than the
    // run made so far. A kind's live count wobbles by a copy or so as the spawn checks (every
    // 0.2 s) and the sweeps (every 0.5 s) drift against the notes, so a pool can still meet a
    // new peak long after the first seconds; that is warming, not a steady frame. A pool that
    // keeps growing (copies never returned) outruns the headroom within seconds.
    void WarmUp(float roadSeconds);

    engine::World& World() { return *m_world; }
    const std::string& Error() const { return m_error; }

  private:
    bool Fail(std::string reason);

    engine::testing::TempDir m_dir;
    std::unique_ptr<engine::World> m_world;
    std::string m_error;
};

}  // namespace Harbix::Gildrun::testing
