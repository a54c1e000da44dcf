#include "game/run/road_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "tests/game/run/run_fixture.h"

namespace Harbix::Gildrun::testing {
namespace {

class RoadControllerTest : public RunFixture {
  protected:
    void SetUp() override {
        RunFixture::SetUp();
        song->length = 20.0f;
        // A swing from 3 s to 9 s leaves a hole under its zip line.
        Build({MakeNote(SoundType::Monney, 1.0f), MakeNote(SoundType::Swing, 3.0f, 9.0f),
               MakeNote(SoundType::Cake, 20.0f)});
        Tick();
    }

    engine::GameObject* Plate(int k) const { return plates->m_arrayPlate[k].Get(); }
    bool IsHole(int sequence) const {
        const auto& holes = plates->m_listIdDisableRoad;
        return std::find(holes.begin(), holes.end(), sequence) != holes.end();
    }
};

TEST_F(RoadControllerTest, lays_eighteen_plates_from_behind_the_runner) {
    ASSERT_EQ(plates->m_arrayPlate.size(), 18u);
    EXPECT_EQ(plates->m_currentIndexRoad, 18);
    for (int k = 0; k < 18; ++k) {
        ASSERT_NE(Plate(k), nullptr);
        EXPECT_EQ(Plate(k)->Name(), "Road_Purple");
        EXPECT_NEAR(Plate(k)->transform().Position().z, -70.0f + 10.82f * (k + 1), 1e-3f) << k;
    }
    // Keys for the laid plates and the song's length of road: 13 * 20 / 10.82 -> 24 more.
    EXPECT_EQ(plates->m_listIndex.size(), 18u + 24u);
    EXPECT_FLOAT_EQ(plates->m_listIndex.at(30), 10.82f * 30);
}

TEST_F(RoadControllerTest, swings_and_the_end_of_the_song_leave_holes) {
    // Keys 5..9 begin past (3 + 1) * 13 and end before 9 * 13: plates 10..14.
    for (int sequence = 10; sequence <= 14; ++sequence) {
        EXPECT_TRUE(IsHole(sequence)) << sequence;
        EXPECT_FALSE(Plate(sequence)->ActiveSelf()) << sequence;
    }
    EXPECT_FALSE(IsHole(9));
    EXPECT_TRUE(Plate(9)->ActiveSelf());
    EXPECT_FALSE(IsHole(15));
    // The song's road ends at plate trunc(20 * 13 / 10.82) + 2 = 26; 14 plates after it are off.
    for (int sequence = 31; sequence <= 44; ++sequence) EXPECT_TRUE(IsHole(sequence)) << sequence;
    EXPECT_FALSE(IsHole(30));
    EXPECT_FALSE(IsHole(45));
}

TEST_F(RoadControllerTest, passed_plates_move_to_the_front_shown_unless_a_hole) {
    Tick(30);  // not moving before the run starts
    EXPECT_NEAR(Plate(0)->transform().Position().z, -70.0f + 10.82f, 1e-3f);

    Touch();
    // Plate 0 passes -70 after 10.82 units of road.
    RunUntil(10.82f / 13.0f + 2 * kFrame);
    EXPECT_EQ(plates->m_currentIndexRoad, 19);
    // Now the front plate, right after plate 17.
    EXPECT_NEAR(Plate(0)->transform().Position().z, Plate(17)->transform().Position().z + 10.82f,
                1e-3f);
    EXPECT_TRUE(Plate(0)->ActiveSelf());

    // Plate 13 comes round as sequence 31, the first plate past the song's end; 10..12 come
    // round as 28..30 and are shown again although they were swing holes.
    RunUntil((10.82f * 14) / 13.0f + 2 * kFrame);
    EXPECT_EQ(plates->m_currentIndexRoad, 32);
    for (int k = 10; k <= 12; ++k) EXPECT_TRUE(Plate(k)->ActiveSelf()) << k;
    EXPECT_FALSE(Plate(13)->ActiveSelf());
    EXPECT_FALSE(Plate(14)->ActiveSelf());  // still its swing hole, not yet round
    // The plates keep the road unbroken: every plate is within one lap of road.
    for (int k = 0; k < 18; ++k) {
        const float z = Plate(k)->transform().Position().z;
        EXPECT_GE(z, -70.0f) << k;
        EXPECT_LT(z, -70.0f + 18 * 10.82f) << k;
    }
}

// A note far after the end of the song must not make the road lay (or count) plates up to it.
class RoadFarNotesTest : public RunFixture {
  protected:
    void TearDown() override {
        JsonReader::SetSongLengthSource(nullptr);
        RunFixture::TearDown();
    }
};

TEST_F(RoadFarNotesTest, notes_after_the_end_of_the_song_do_not_size_the_road) {
    song->length = 20.0f;
    JsonReader::SetSongLengthSource([this] { return song->length; });
    Build({MakeNote(SoundType::Monney, 1.0f), MakeNote(SoundType::Cake, 20.0f),
           MakeNote(SoundType::Cake, 1e9f), MakeNote(SoundType::Swing, 5.0f, 3.0e38f)});
    Tick();
    ASSERT_EQ(reader->Data.eventList.size(), 2u) << "the reader drops what the run never reaches";
    EXPECT_EQ(plates->m_listIndex.size(), 18u + 24u);

    // Whatever fills the notes, the road stays bounded and its arithmetic defined.
    for (const float time : {1e9f, 3.4e38f, std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN(), -5.0f}) {
        SCOPED_TRACE(time);
        reader->Data.eventList.back().StartTime = time;
        plates->InitRoad();
        EXPECT_LE(plates->m_listIndex.size(), 18u + 4400u);
    }
}

}  // namespace
}  // namespace Harbix::Gildrun::testing
