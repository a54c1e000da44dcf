#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "game/run/map_loader_controller.h"
#include "tests/game/run/run_fixture.h"

namespace Harbix::Gildrun::testing {
namespace {

// A device clock that runs at `rate` against frame time and is read in whole 23 ms chunks,
// each reading its chunk's middle.
class DriftingSong : public FakeSong {
  public:
    static constexpr double kChunk = 0.023;
    double rate = 1.0;
    double exact = 0.0;

    void PlaySong(float t) override {
        FakeSong::PlaySong(t);
        exact = t;
    }
    // Rounds to the nearest chunk: 0.030 / 0.023 = 1.30 reads as 0.023, and 0.036 / 0.023 = 1.57
    // reads as 0.046. One reading can therefore be 11.5 ms off.
    float GetCurrentSongTime() const override {
        return static_cast<float>(std::round(exact / kChunk) * kChunk);
    }
    void Advance(double frameSeconds) {
        if (playing) exact += frameSeconds * rate;
    }
};

class RoadClockSteeringTest : public RunFixture {
  protected:
    void SetUp() override {
        drifting = std::make_shared<DriftingSong>();
        drifting->length = 100.0f;
        // Must be set before RunFixture::SetUp, whose InstallFakes creates a plain FakeSong only
        // when song is still null. Both pointers share one object; drifting keeps the derived
        // type.
        song = drifting;
        RunFixture::SetUp();
    }
    void StartRun() {
        Build({MakeNote(SoundType::Monney, 1.0f), MakeNote(SoundType::Cake, 90.0f)});
        Tick();
        Touch();
    }
    // One frame: the device plays on while the frame runs.
    void Frame() {
        drifting->Advance(kFrame);
        Tick();
    }
    // Measured against exact rather than the chunked reading, so rounding in the reading does not
    // count as error. The road clock leads the song by FirstTimeToPlay.
    double Error() const {
        return std::fabs(mapLoader->TimeCurrentRoad -
                         (drifting->exact + GildrunConfig::FirstTimeToPlay));
    }

    std::shared_ptr<DriftingSong> drifting;
};

struct DriftCase {
    const char* name;
    double rate;
};

class RoadClockDriftTest : public RoadClockSteeringTest,
                           public ::testing::WithParamInterface<DriftCase> {};

TEST_P(RoadClockDriftTest, converges_within_five_ms_without_jumps_or_going_back) {
    drifting->rate = GetParam().rate;
    StartRun();
    const float platesAtStart = plates->transform().Position().z;
    float maxStep = 0.0f;
    // Starts far above any real step so that the first measured frame replaces it.
    float minStep = 1.0f;
    double worst = 0.0;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        const float before = mapLoader->TimeCurrentRoad;
        Frame();
        // The song starts only after the road has begun to move, so frames before that have
        // nothing to steer by and are left out.
        if (!drifting->playing) continue;
        const float step = mapLoader->TimeCurrentRoad - before;
        maxStep = std::max(maxStep, step);
        minStep = std::min(minStep, step);
        // The first five seconds are allowed for closing the gap.
        if (frame > 5 * 60) worst = std::max(worst, Error());
    }
    ASSERT_TRUE(drifting->playing);
    // Tighter than the 11.5 ms error of a single reading, so copying raw readings would not pass.
    // At rate 1.01 an unsteered road would end about 0.6 s off after a minute.
    EXPECT_LT(worst, 0.005) << "after convergence";
    EXPECT_GT(minStep, 0.0f) << "the road clock went back";
    // Steering may change a frame's step by at most this share of it, in either direction. The
    // added 1e-5 covers float rounding.
    const float limit = MapLoaderController::kSteerLimit * kFrame + 1e-5f;
    EXPECT_LE(maxStep - kFrame, limit);
    EXPECT_LE(kFrame - minStep, limit);
    // The plates follow the steered road, not frame time alone.
    EXPECT_NEAR(plates->transform().Position().z + 13.0f * mapLoader->TimeCurrentRoad,
                platesAtStart, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Rates, RoadClockDriftTest,
                         ::testing::Values(DriftCase{"fast", 1.01}, DriftCase{"slow", 0.99},
                                           DriftCase{"even", 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// With no song playing for the run, or the steering off, every frame adds exactly its time.
class RoadClockUnsteeredTest : public RoadClockSteeringTest,
                               public ::testing::WithParamInterface<bool> {};

TEST_P(RoadClockUnsteeredTest, the_road_runs_on_frame_time_alone) {
    const bool musicOff = GetParam();
    engine::PlayerPrefs::SetInt(GildrunConfig::MUSIC_STATUS, musicOff ? 1 : 0);
    drifting->rate = 1.01;
    StartRun();
    // Turns off exactly one thing per case: with music off steering stays on, with music on
    // steering goes off. It is set after StartRun because Build creates mapLoader.
    mapLoader->m_steerToSongClock = musicOff;
    float expected = 0.0f;
    for (int frame = 0; frame < 10 * 60; ++frame) {
        Frame();
        // Summed frame by frame, as the clock is, so float rounding builds up alike. Steering to
        // rate 1.01 would add about 0.1 s over these ten seconds.
        expected += kFrame;
    }
    EXPECT_EQ(drifting->playing, !musicOff);
    EXPECT_FLOAT_EQ(mapLoader->TimeCurrentRoad, expected);
}

INSTANTIATE_TEST_SUITE_P(MusicOffOrSteeringOff, RoadClockUnsteeredTest, ::testing::Bool(),
                         [](const auto& info) {
                             return std::string(info.param ? "music_off" : "steering_off");
                         });

// A song that jumps (it looped or was moved elsewhere) is not drift: the road keeps its pace.
TEST_F(RoadClockSteeringTest, a_song_that_jumps_away_does_not_hold_the_road_back) {
    StartRun();
    for (int frame = 0; frame < 3 * 60; ++frame) Frame();
    // A gap of 2 s is far more than drift could build up. Steering toward it would slow every
    // following frame to the limit.
    drifting->exact -= 2.0;
    for (int frame = 0; frame < 60; ++frame) {
        const float before = mapLoader->TimeCurrentRoad;
        Frame();
        EXPECT_NEAR(mapLoader->TimeCurrentRoad - before, kFrame, 1e-6f);
    }
}

// The song ahead by more than drift: the game stalled through a frame for longer than frame time
// counts. Within the steering's reach the road steers back gently; beyond it the road jumps to
// the song in one frame (it used to stay behind for the rest of the song). Either way it never
// goes back, and is within 5 ms of the song a few seconds on.
struct StallCase {
    const char* name;
    double songAhead;  // s the song played on beyond the frame's counted time
    bool jumps;        // the first frame takes the road to the song as read
};

void PrintTo(const StallCase& stall, std::ostream* out) {
    *out << stall.name;
}

class RoadClockStallTest : public RoadClockSteeringTest,
                           public ::testing::WithParamInterface<StallCase> {};

TEST_P(RoadClockStallTest, the_road_gets_back_to_the_song_after_a_stalled_frame) {
    const StallCase& stall = GetParam();
    StartRun();
    for (int frame = 0; frame < 3 * 60; ++frame) Frame();
    ASSERT_TRUE(drifting->playing);
    ASSERT_LT(Error(), 0.005);
    const float platesBefore = plates->transform().Position().z;
    const float roadBefore = mapLoader->TimeCurrentRoad;
    drifting->exact += stall.songAhead;
    double worstLate = 0.0;
    for (int frame = 1; frame <= 5 * 60; ++frame) {
        const float before = mapLoader->TimeCurrentRoad;
        Frame();
        ASSERT_GT(mapLoader->TimeCurrentRoad, before) << "the road clock went back";
        if (frame == 1) {
            // The song is read in whole chunks: a jump lands within one of the exact time.
            if (stall.jumps) {
                EXPECT_LT(Error(), DriftingSong::kChunk);
            } else {
                EXPECT_GT(Error(), stall.songAhead / 2.0) << "a gap within reach is not jumped";
            }
        }
        if (frame > 3 * 60) worstLate = std::max(worstLate, Error());
    }
    ASSERT_TRUE(drifting->playing);
    EXPECT_LT(worstLate, 0.005);
    // The plates moved with the road, the jump included.
    EXPECT_NEAR(plates->transform().Position().z - platesBefore,
                -13.0f * (mapLoader->TimeCurrentRoad - roadBefore), 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Stalls, RoadClockStallTest,
                         ::testing::Values(StallCase{"within_reach", 0.1, false},
                                           StallCase{"beyond_reach", 0.5, true},
                                           StallCase{"far_beyond_reach", 3.0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Harbix::Gildrun::testing
