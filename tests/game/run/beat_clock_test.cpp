#include "game/run/beat_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/rules/gildrun_config.h"
#include "game/rules/main_game_state.h"
#include "tests/game/run/run_fixture.h"

namespace Harbix::Gildrun::testing {
namespace {

// Money notes on the beats of a grid: `beats` are beat numbers, several notes may share one.
std::vector<NoteDataModel> NotesOnBeats(float bpm, float firstBeat, const std::vector<int>& beats) {
    std::vector<NoteDataModel> notes;
    for (int beat : beats) {
        notes.push_back(
            MakeNote(SoundType::Monney, firstBeat + static_cast<float>(beat) * 60.0f / bpm));
    }
    return notes;
}

TEST(BeatGridTest, the_grid_comes_from_the_tempo_or_from_the_note_gaps) {
    struct Case {
        std::string name;
        BeatGrid grid;
        float bpm;        // expected
        float firstBeat;  // expected, seconds (modulo one beat)
    };
    const std::vector<Case> cases = {
        {"tempo_given", BeatGrid::FromBpm(124.0f, 0.3f), 124.0f, 0.3f},
        // Runs of beats, a gate pair sharing a beat, a few two-beat gaps.
        {"notes_on_every_beat",
         BeatGrid::FromNotes(NotesOnBeats(
             138.0f, 0.0f, {4, 5, 6, 6, 7, 8, 10, 12, 13, 14, 15, 16, 17, 18, 20, 21, 22, 23, 24})),
         138.0f, 0.0f},
        {"shifted_grid",
         BeatGrid::FromNotes(NotesOnBeats(110.0f, 0.21f, {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11})),
         110.0f, 0.21f},
        // A slow grid (50 BPM) is felt at double speed.
        {"folded_up", BeatGrid::FromNotes(NotesOnBeats(50.0f, 0.0f, {0, 1, 2, 3, 4, 5, 6})), 100.0f,
         0.0f},
        // Notes every quarter second (240 BPM) are eighths of 120; one more on the beat than off.
        {"folded_down",
         BeatGrid::FromNotes(NotesOnBeats(240.0f, 0.0f, {0, 1, 2, 3, 4, 5, 6, 7, 8})), 120.0f,
         0.0f},
        // Mostly every other beat, but enough single beats to show the real beat.
        {"half_gaps_win",
         BeatGrid::FromNotes(NotesOnBeats(150.0f, 0.0f, {0, 2, 4, 6, 8, 9, 10, 12, 13, 14, 16})),
         150.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.grid.HasBeat());
        EXPECT_NEAR(c.grid.Bpm(), c.bpm, 0.05f);
        const float period = c.grid.Period();
        float offset = std::fmod(c.grid.FirstBeat() - c.firstBeat, period);
        if (offset > period * 0.5f) offset -= period;
        if (offset < -period * 0.5f) offset += period;
        EXPECT_NEAR(offset, 0.0f, 0.002f);
    }
}

TEST(BeatGridTest, too_few_onsets_give_no_beat) {
    const std::vector<std::vector<NoteDataModel>> charts = {
        {},
        {MakeNote(SoundType::Monney, 1.0f)},
        // Two onsets, however many notes share them.
        {MakeNote(SoundType::Monney, 1.0f), MakeNote(SoundType::Cake, 1.0f),
         MakeNote(SoundType::Monney, 2.0f)},
    };
    for (const auto& notes : charts) {
        const BeatGrid grid = BeatGrid::FromNotes(notes);
        EXPECT_FALSE(grid.HasBeat()) << notes.size() << " notes";
        const BeatSample sample = grid.At(1.0f);
        EXPECT_EQ(sample.pulse, 0.0f);
        EXPECT_EQ(sample.strength, 0.0f);
    }
    EXPECT_FALSE(BeatGrid::FromBpm(0.0f).HasBeat());
    EXPECT_FALSE(BeatGrid::FromBpm(NAN).HasBeat());
}

TEST(BeatGridTest, phase_pulse_and_downbeats_at_chosen_times) {
    // A beat every 0.5 s from 0.125 s (times exact in binary, so "on the beat" is exact).
    const BeatGrid grid = BeatGrid::FromBpm(120.0f, 0.125f);
    struct Case {
        float time;
        int beat;
        float phase;
        bool downbeat;
        bool nearestDownbeat;
    };
    const std::vector<Case> cases = {
        {0.125f, 0, 0.0f, true, true},     {0.425f, 0, 0.6f, true, false},
        {0.625f, 1, 0.0f, false, false},   {1.525f, 2, 0.8f, false, false},
        {1.975f, 3, 0.7f, false, true},    {2.125f, 4, 0.0f, true, true},
        {-0.375f, -1, 0.0f, false, false}, {-1.875f, -4, 0.0f, true, true},
        {-0.175f, -1, 0.4f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        const BeatSample s = grid.At(c.time);
        EXPECT_EQ(s.beat, c.beat);
        EXPECT_NEAR(s.phase, c.phase, 1e-3f);
        EXPECT_EQ(s.downbeat, c.downbeat);
        EXPECT_EQ(s.nearestDownbeat, c.nearestDownbeat);
        // 1 on the beat, falling: quiet by half-way.
        if (c.phase == 0.0f) {
            EXPECT_NEAR(s.pulse, 1.0f, 1e-3f);
        }
        if (c.phase > 0.5f) {
            EXPECT_LT(s.pulse, 0.1f);
        }
        EXPECT_NEAR(s.strength, s.pulse * (s.downbeat ? 1.0f : BeatGrid::kOffbeatStrength), 1e-6f);
    }
    // Strength falls monotonically through a beat.
    float last = 2.0f;
    for (float t = 2.125f; t < 2.6f; t += 0.02f) {
        const float strength = grid.At(t).strength;
        EXPECT_LE(strength, last) << t;
        last = strength;
    }
}

TEST(BeatGridTest, a_burst_is_biggest_on_a_downbeat_and_plain_between_beats) {
    const BeatGrid grid = BeatGrid::FromBpm(120.0f);
    auto burst = [&](float time, bool live = true) {
        BeatSample s = grid.At(time);
        s.live = live;
        return BeatGrid::BurstScale(s);
    };
    EXPECT_NEAR(burst(2.0f), 1.0f + BeatGrid::kBurstGrowth, 1e-3f);
    // Taken a little before the downbeat it counts as on it.
    EXPECT_GT(burst(1.95f), burst(0.5f));
    EXPECT_GT(burst(0.5f), burst(0.6f));
    EXPECT_NEAR(burst(0.25f), 1.0f, 1e-3f);
    EXPECT_EQ(burst(2.0f, false), 1.0f);
}

// The clock in a run: it reads the road clock, so it stands in a pause and goes back with the
// continue's rewind.
class BeatClockRunTest : public RunFixture {
  protected:
    void BuildRun() {
        song->length = 100.0f;
        // 120 BPM notes from 2 s of song time.
        std::vector<int> beats;
        for (int b = 4; b < 120; ++b) beats.push_back(b);
        Build(NotesOnBeats(120.0f, 0.0f, beats));
        engine::World::BuildScope scope;
        clock = engine::GameObject::Create("BeatClock")->AddComponent<BeatClock>();
        clock->m_mapLoader = mapLoader;
        clock->m_jsonReader = reader;
    }
    BeatClock* clock = nullptr;
};

TEST_F(BeatClockRunTest, the_beat_follows_the_road_clock_through_a_pause_and_a_rewind) {
    BuildRun();
    Tick();
    EXPECT_FALSE(clock->Current().live);  // waiting for the first touch
    EXPECT_EQ(BeatClock::Latest().strength, 0.0f);
    Touch();
    RunUntil(6.0f);
    const float road = mapLoader->TimeCurrentRoad;
    const BeatSample playing = clock->Current();
    EXPECT_TRUE(playing.live);
    EXPECT_NEAR(clock->Grid().Bpm(), 120.0f, 0.05f);
    const BeatSample expected = clock->AtRoadClock(road);
    EXPECT_EQ(playing.beat, expected.beat);
    EXPECT_EQ(playing.beat, static_cast<int>(std::floor((road - 1.0f) * 2.0f + 1e-4f)));
    EXPECT_EQ(BeatClock::Latest().beat, playing.beat);

    MainGameState::SetStatePause();
    Tick(30);
    EXPECT_FLOAT_EQ(mapLoader->TimeCurrentRoad, road);
    EXPECT_EQ(clock->Current().beat, playing.beat);
    EXPECT_FLOAT_EQ(clock->Current().phase, playing.phase);
    EXPECT_FALSE(clock->Current().live);
    EXPECT_EQ(clock->Current().strength, 0.0f);

    // The continue puts the road two seconds (four beats) back.
    mapLoader->ReloadPosition(road - 2.0f);
    MainGameState::SetStatePlaying();
    Tick();
    EXPECT_TRUE(clock->Current().live);
    EXPECT_EQ(clock->Current().beat, clock->AtRoadClock(mapLoader->TimeCurrentRoad).beat);
    EXPECT_LE(clock->Current().beat, playing.beat - 3);
}

}  // namespace
}  // namespace Harbix::Gildrun::testing
