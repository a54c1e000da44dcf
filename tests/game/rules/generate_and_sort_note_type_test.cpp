/*
 * Checks the rules that give song notes their types and their x on a road with lanes at -3, 0 and
 * 3. The rules keep static state between calls, such as the last box's x and the bounds of the
 * current run, so a call can depend on earlier ones and a run has to be entered at its Start note.
 * The fixture resets that state and seeds the random source for each test, while LayOut resets it
 * before walking a whole song. The thread test needs the state to be separate for each thread.
 */
#include "game/rules/generate_and_sort_note_type.h"

#include <gtest/gtest.h>

#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace Harbix::Gildrun {
namespace {

using Rules = GenerateAndSortNoteType;

NoteDataModel Note(float time, NoteTypes type = NoteTypes::Random,
                   StartEndRange mark = StartEndRange::None, int typeIndex = 0) {
    NoteDataModel note;
    note.StartTime = time;
    note.NoteType = type;
    note.StartAndEndRange = mark;
    note.NoteTypeIndex = typeIndex;
    return note;
}

// Notes 0..count-1 at times 1, 2, 3, ...
std::vector<NoteDataModel> Song(int count) {
    std::vector<NoteDataModel> list;
    for (int i = 0; i < count; ++i) list.push_back(Note(static_cast<float>(i + 1)));
    return list;
}

// The coordinate along the road used for the expected lines: start time multiplied by index, so it
// grows faster than the index does.
float Y(const std::vector<NoteDataModel>& list, int i) {
    return list[static_cast<std::size_t>(i)].StartTime * static_cast<float>(i);
}

class LayoutRulesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Rules::ResetState();
        // A fixed seed makes the draws repeatable, so checks that wait for a certain variant to
        // turn up do not vary between runs.
        engine::Random::Seed(7);
    }
    void TearDown() override { Rules::ResetState(); }
};

TEST_F(LayoutRulesTest, random_layout_leaves_first_hand_edited_and_true_gates_alone) {
    std::vector<NoteDataModel> list = Song(400);
    list[5].IsHandEdited = true;
    list[6].NoteID = SoundType::RectanglePortTrue;
    // IsProp and 9 lie outside what the random layout may assign (its values run from 0 to 2), so
    // overwriting any of these three notes would show.
    for (auto* note : {&list[0], &list[5], &list[6]}) {
        note->NoteType = NoteTypes::IsProp;
        note->NoteValue = 9;
    }
    std::vector<NoteDataModel>& result = Rules::RandomNoteTypeAndProp(list);

    // The layout works in place and keeps a pointer to the caller's vector, not a copy, so the
    // list has to outlive any later use of m_listEventRandom.
    EXPECT_EQ(&result, &list);
    EXPECT_EQ(Rules::m_listEventRandom, &list);
    for (int untouched : {0, 5, 6}) {
        EXPECT_EQ(list[untouched].NoteType, NoteTypes::IsProp) << untouched;
        EXPECT_EQ(list[untouched].NoteValue, 9) << untouched;
    }
    bool sawDiagonal = false;
    for (std::size_t i = 1; i < list.size(); ++i) {
        if (i == 5 || i == 6) continue;
        const NoteDataModel& note = list[i];
        ASSERT_NE(note.NoteType, NoteTypes::DynamicNote) << i;
        ASSERT_TRUE(
            note.NoteType == NoteTypes::Random || note.NoteType == NoteTypes::StrainghtLine ||
            note.NoteType == NoteTypes::DiagonalLine || note.NoteType == NoteTypes::ThreeLaneRandom)
            << i;
        // A diagonal carries its variant, 1 or 2, in NoteTypeIndex and leaves NoteValue at 0; the
        // other types use NoteValue for a number from 0 to 2.
        if (note.NoteType == NoteTypes::DiagonalLine) {
            sawDiagonal = true;
            EXPECT_TRUE(note.NoteTypeIndex == 1 || note.NoteTypeIndex == 2) << i;
            EXPECT_EQ(note.NoteValue, 0) << i;
        } else {
            EXPECT_GE(note.NoteValue, 0) << i;
            EXPECT_LE(note.NoteValue, 2) << i;
        }
    }
    EXPECT_TRUE(sawDiagonal);
}

TEST_F(LayoutRulesTest, two_of_three_lanes_follow_type_index_and_last_box) {
    struct Case {
        int typeIndex;
        NoteTypes type;
        float xOfLastBox;
        std::pair<int, int> expected;
    };
    // Type indices 0 and 1 give {0, 0} here wherever the last box was. Index 2 gives the two outer
    // lanes in an order set by the last box: a Random note gets {2, 0} after x 0 or 3 and {0, 2}
    // after -3, while a zigzag note after 3 gets {0, 2}.
    const Case cases[] = {
        {1, NoteTypes::ZicZac, -3.f, {0, 0}}, {0, NoteTypes::Random, 3.f, {0, 0}},
        {2, NoteTypes::ZicZac, 3.f, {0, 2}},  {2, NoteTypes::Random, 0.f, {2, 0}},
        {2, NoteTypes::Random, 3.f, {2, 0}},  {2, NoteTypes::Random, -3.f, {0, 2}},
    };
    for (const Case& c : cases) {
        Rules::m_xOfLastBox = c.xOfLastBox;
        NoteDataModel note = Note(1.f, c.type, StartEndRange::None, c.typeIndex);
        // The x passed in is far off the road; the expected pairs follow m_xOfLastBox instead, so
        // it has to be set before the call.
        EXPECT_EQ(Rules::GetIndexTwoOfThreeLane(note, 123.f), c.expected)
            << "index " << c.typeIndex << " last x " << c.xOfLastBox;
    }
}

TEST_F(LayoutRulesTest, zigzag_of_five_from_index_ten_turns_at_twelve_and_comes_back) {
    std::vector<NoteDataModel> list = Song(20);
    for (int i = 10; i <= 14; ++i) list[i].NoteType = NoteTypes::ZicZac;
    list[10].StartAndEndRange = StartEndRange::Start;
    list[14].StartAndEndRange = StartEndRange::END;
    list[12].NoteTypeIndex = 1;  // the turning note heads back to the start lane

    // Asking for the Start note measures the run: notes 10 to 14 make five, with the turn in the
    // middle at 12. Later calls in the run depend on these stored values.
    EXPECT_FLOAT_EQ(Rules::GetXByRulesOfZicZac(9, 10, 0, 2, list), -3.f);
    EXPECT_EQ(Rules::midCount, 12);
    EXPECT_EQ(Rules::m_countIndexZicZac, 5);
    EXPECT_EQ(Rules::indexFirstZicczacCount, 10);

    // Out along the line from lane 0 at y(10) to lane 2 at y(12), then back to lane 0 at y(14).
    const float x11 = Rules::GetXByRulesOfZicZac(10, 11, 0, 2, list);
    // Y is 110, 132 and 156 for notes 10, 11 and 12, so the slope is 6 / 46 and x at note 11 is -3
    // + 22 * 6 / 46, about -0.13. Halfway by index would have given 0.
    const float out = (-3.f - 3.f) / (Y(list, 10) - Y(list, 12));
    EXPECT_NEAR(x11, -3.f + out * (Y(list, 11) - Y(list, 10)), 1e-4f);
    EXPECT_NEAR(Rules::GetXByRulesOfZicZac(11, 12, 0, 2, list), 3.f, 1e-4f);
    // Note 13 is never asked for: once note 12 has turned the line, x at note 14 follows from its
    // own y. The result is also left in m_xOfLastBox, where the next run can read it.
    EXPECT_NEAR(Rules::GetXByRulesOfZicZac(13, 14, 0, 2, list), -3.f, 1e-4f);
    EXPECT_NEAR(Rules::m_xOfLastBox, -3.f, 1e-4f);
}

TEST_F(LayoutRulesTest, zigzag_of_one_note_sets_no_line) {
    std::vector<NoteDataModel> list = Song(6);
    list[3].NoteType = NoteTypes::ZicZac;
    list[3].StartAndEndRange = StartEndRange::Start;
    // Marker values: a run of one note has no second point to draw a line to, so both must survive
    // the call, and midCount stays at -1.
    Rules::m_m = 0.5f;
    Rules::m_c = 1.5f;

    EXPECT_FLOAT_EQ(Rules::GetXByRulesOfZicZac(2, 3, 2, 0, list), 3.f);
    EXPECT_EQ(Rules::midCount, -1);
    EXPECT_FLOAT_EQ(Rules::m_m, 0.5f);
    EXPECT_FLOAT_EQ(Rules::m_c, 1.5f);
}

TEST_F(LayoutRulesTest, mirrored_zigzag_starts_away_from_last_box_and_after_true_gate_keeps_lane) {
    std::vector<NoteDataModel> list = Song(8);
    for (int i = 2; i <= 5; ++i) list[i].NoteType = NoteTypes::ZicZac;
    list[2].StartAndEndRange = StartEndRange::Start;
    // Type index 2 on the Start note lets the last box choose the starting side instead of the
    // first lane passed in. Below, lane 0 is passed each time, yet a last x of 3 starts the run at
    // 3 and records lane 2.
    list[2].NoteTypeIndex = 2;

    Rules::m_xOfLastBox = 3.f;
    EXPECT_FLOAT_EQ(Rules::GetXByRulesOfZicZac(1, 2, 0, 2, list), 3.f);
    EXPECT_EQ(Rules::m_indexTypeStrainghtLine, 2);

    Rules::ResetState();
    Rules::m_xOfLastBox = -3.f;
    EXPECT_FLOAT_EQ(Rules::GetXByRulesOfZicZac(1, 2, 0, 2, list), -3.f);
    EXPECT_EQ(Rules::m_indexTypeStrainghtLine, 0);

    Rules::ResetState();
    // With a true gate just before the run, the start stays at the last box's x. The centre, 0, is
    // used because neither end lane could produce it.
    list[1].NoteID = SoundType::RectanglePortTrue;
    Rules::m_xOfLastBox = 0.f;
    EXPECT_FLOAT_EQ(Rules::GetXByRulesOfZicZac(1, 2, 0, 2, list), 0.f);
}

TEST_F(LayoutRulesTest, diagonal_run_ends_at_its_end_mark_or_last_consecutive_diagonal) {
    struct Case {
        const char* name;
        int endMarkAt;  // -1: no END marker
        int expectedLast;
    };
    // With the END mark at 5 the run stops there although notes 6 and 7 are diagonals too; without
    // a mark it reaches 7, the last diagonal in a row.
    for (const Case c : {Case{"marked", 5, 5}, Case{"unmarked", -1, 7}}) {
        Rules::ResetState();
        std::vector<NoteDataModel> list = Song(10);
        for (int i = 3; i <= 7; ++i) list[i].NoteType = NoteTypes::DiagonalLine;
        list[3].StartAndEndRange = StartEndRange::Start;
        if (c.endMarkAt >= 0) list[c.endMarkAt].StartAndEndRange = StartEndRange::END;

        EXPECT_FLOAT_EQ(Rules::GetXByRulesOfDiagonaline(2, 3, 0, 2, list), -3.f) << c.name;
        // This field holds the index of the run's last note, not a number of notes: the marked run
        // of three notes, 3 to 5, stores 5.
        EXPECT_EQ(Rules::m_countOfDiagonalLineStraingt, c.expectedLast) << c.name;
        EXPECT_NEAR(Rules::GetXByRulesOfDiagonaline(c.expectedLast - 1, c.expectedLast, 0, 2, list),
                    3.f, 1e-4f)
            << c.name;
        // Past the run: the unassigned current-box x.
        EXPECT_FLOAT_EQ(
            Rules::GetXByRulesOfDiagonaline(c.expectedLast, c.expectedLast + 1, 0, 2, list), 0.f)
            << c.name;
    }
}

TEST_F(LayoutRulesTest, line_through_equal_coordinates_holds_first_x) {
    // Both points have y 0, so a slope would divide by zero; the first x is held for every y
    // instead. The second line rises from -3 to 3 over y 0 to 6 and so crosses 0 at y 3.
    Rules::CaculateDirectionVector(-3.f, 3.f, 0.f, 0.f);
    EXPECT_FLOAT_EQ(Rules::GetXOfCurrentDirectionVector(10.f), -3.f);
    Rules::CaculateDirectionVector(-3.f, 3.f, 0.f, 6.f);
    EXPECT_FLOAT_EQ(Rules::GetXOfCurrentDirectionVector(3.f), 0.f);
}

TEST_F(LayoutRulesTest, x_rules_refuse_indices_outside_the_list) {
    // The checks below are EXPECT and not ASSERT, so a failure still reaches the line that turns
    // the console back on.
    engine::Log::SetConsoleEnabled(false);
    std::vector<NoteDataModel> list = Song(3);
    // Index 3 is one past the end of three notes, and -1 lies before the first. Either one yields
    // 0 instead of a read outside the list.
    EXPECT_FLOAT_EQ(Rules::GetXByRulesOfDiagonaline(2, 3, 0, 2, list), 0.f);
    EXPECT_FLOAT_EQ(Rules::GetXByRulesOfZicZac(-1, 0, 0, 2, list), 0.f);
    engine::Log::SetConsoleEnabled(true);
}

// A song of repeated patterns: a mirrored zigzag, a diagonal run, a true gate followed by a
// zigzag, and plain lanes between them.
std::vector<NoteDataModel> PatternSong(int repeats) {
    struct Step {
        NoteTypes type;
        StartEndRange mark;
        int typeIndex;
        bool trueGate;
    };
    // One pass is 13 notes, and LayOut divides by 13 to switch direction at each repeat, so the
    // two have to change together.
    const Step pattern[] = {
        {NoteTypes::Random, StartEndRange::None, 2, false},
        {NoteTypes::ZicZac, StartEndRange::Start, 2, false},
        {NoteTypes::ZicZac, StartEndRange::None, 0, false},
        {NoteTypes::ZicZac, StartEndRange::None, 2, false},
        {NoteTypes::ZicZac, StartEndRange::None, 0, false},
        {NoteTypes::ZicZac, StartEndRange::END, 0, false},
        {NoteTypes::DiagonalLine, StartEndRange::Start, 0, false},
        {NoteTypes::DiagonalLine, StartEndRange::None, 0, false},
        {NoteTypes::DiagonalLine, StartEndRange::END, 0, false},
        {NoteTypes::Random, StartEndRange::None, 2, true},
        {NoteTypes::ZicZac, StartEndRange::Start, 1, false},
        {NoteTypes::ZicZac, StartEndRange::None, 1, false},
        {NoteTypes::ZicZac, StartEndRange::END, 0, false},
    };
    std::vector<NoteDataModel> list;
    for (int r = 0; r < repeats; ++r) {
        for (const Step& step : pattern) {
            // The list keeps growing across repeats, so times keep rising: the first pass starts
            // at 0.5 and the second at 7.
            NoteDataModel note = Note(0.5f * static_cast<float>(list.size() + 1), step.type,
                                      step.mark, step.typeIndex);
            if (step.trueGate) note.NoteID = SoundType::RectanglePortTrue;
            list.push_back(note);
        }
    }
    return list;
}

// Lays a song out from its first note to its last as the chart tools do, alternating the
// direction of the runs; the other notes ask for a pair of lanes, which follows the last box.
std::vector<float> LayOut(const std::vector<NoteDataModel>& list) {
    // The thread test has no fixture, so each layout must clear what the previous one left on its
    // own thread.
    Rules::ResetState();
    std::vector<float> xs;
    for (int cur = 0; cur < static_cast<int>(list.size()); ++cur) {
        // Note 0 acts as its own predecessor, since the x rules refuse -1.
        const int last = cur == 0 ? 0 : cur - 1;
        const bool leftToRight = (cur / 13) % 2 == 0;
        const int first = leftToRight ? 0 : 2;
        const int end = leftToRight ? 2 : 0;
        const NoteDataModel& note = list[static_cast<std::size_t>(cur)];
        switch (note.NoteType) {
            case NoteTypes::DiagonalLine:
                xs.push_back(Rules::GetXByRulesOfDiagonaline(last, cur, first, end, list));
                break;
            case NoteTypes::ZicZac:
                xs.push_back(Rules::GetXByRulesOfZicZac(last, cur, first, end, list));
                break;
            default: {
                const auto [a, b] = Rules::GetIndexTwoOfThreeLane(note, 0.f);
                // Packs the lane pair into one number so it fits among the x values: {2, 0}
                // becomes 20 and {0, 2} becomes 2, so a swapped order shows as a mismatch.
                xs.push_back(static_cast<float>(a * 10 + b));
                break;
            }
        }
    }
    return xs;
}

TEST(LayoutRulesThreadsTest, two_threads_lay_out_a_song_as_one_alone_does) {
    const std::vector<NoteDataModel> song = PatternSong(40);
    const std::vector<float> alone = LayOut(song);

    // Both threads start together and lay the song out many times, so that their layouts
    // overlap; each must see only its own state.
    constexpr int kRounds = 200;
    std::latch start(2);
    // Each thread writes only its own slot and the slots are read after both joins, so no lock is
    // needed.
    int mismatches[2] = {0, 0};
    auto work = [&](int slot) {
        start.arrive_and_wait();
        for (int round = 0; round < kRounds; ++round) {
            if (LayOut(song) != alone) ++mismatches[slot];
        }
    };
    std::thread a(work, 0);
    std::thread b(work, 1);
    a.join();
    b.join();
    EXPECT_EQ(mismatches[0], 0);
    EXPECT_EQ(mismatches[1], 0);
    // The caller's own state is untouched by the other threads.
    EXPECT_EQ(LayOut(song), alone);
}

TEST_F(LayoutRulesTest, percent_plan_rules_adjust_shared_entries) {
    using Setting = Rules::SettingTypeAndPercentSort;
    struct Case {
        NoteTypes type;
        PropTypes props;
        PropTypes expected;
    };
    // Random drops from Two to One but keeps None, a diagonal loses its props, a three-lane note
    // is raised to Two, and a straight line keeps what it had.
    const Case cases[] = {
        {NoteTypes::Random, PropTypes::Two, PropTypes::One},
        {NoteTypes::Random, PropTypes::None, PropTypes::None},
        {NoteTypes::DiagonalLine, PropTypes::Two, PropTypes::None},
        {NoteTypes::ThreeLaneRandom, PropTypes::None, PropTypes::Two},
        {NoteTypes::StrainghtLine, PropTypes::Two, PropTypes::Two},
    };
    std::vector<std::shared_ptr<Setting>> plan;
    for (const Case& c : cases) {
        auto entry = std::make_shared<Setting>();
        entry->TypeSort = c.type;
        entry->NumOfProp = c.props;
        plan.push_back(entry);
    }
    auto result = Rules::RulesOfPercentSort(plan);
    ASSERT_EQ(result.size(), plan.size());
    for (std::size_t i = 0; i < plan.size(); ++i) {
        // The same pointers come back, so the rules change the caller's entries in place, and
        // every holder of an entry sees the new count.
        EXPECT_EQ(result[i], plan[i]) << i;
        EXPECT_EQ(plan[i]->NumOfProp, cases[i].expected) << i;
    }
}

TEST_F(LayoutRulesTest, close_boxes_get_one_diagonal_variant) {
    // The variant is drawn at random, so a single 1 would not show that 2 is ruled out at this
    // distance.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Rules::RulesOfDiagonaline(0.2f), 1);
    bool sawTwo = false;
    for (int i = 0; i < 200; ++i) {
        const int variant = Rules::RulesOfDiagonaline(0.5f);
        ASSERT_TRUE(variant == 1 || variant == 2);
        sawTwo = sawTwo || variant == 2;
    }
    EXPECT_TRUE(sawTwo);
}

}  // namespace
}  // namespace Harbix::Gildrun
