/*
 * Writes a song's chart from its list of sections. ChartWriter walks the sections in order, turns
 * bars into beats, and lets a method for each kind of section lay down a fixed pattern of notes,
 * varied by the song's random numbers and by counters that run on through the whole song. Notes
 * get their times as they are added; Finish then sorts them and passes them with their lane plans
 * to AssignLanes. The notes and plans are two lists matched by index, so whatever adds to one must
 * add to the other.
 */
#include "tools/songgen/chart_builder.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numeric>

#include "engine/core/random.h"
#include "game/rules/generate_and_sort_note_type.h"
#include "tools/songgen/lane_layout.h"
#include "tools/songgen/rng.h"

namespace songgen {

using Harbix::GateTypes;
using Harbix::NoteDataModel;
using Harbix::NoteTypes;
using Harbix::SoundType;
using Harbix::StartEndRange;
using Harbix::TypeOfLine;

namespace {

// Patterns count on this: a phrase is 4 bars, so 16 beats, and its offsets run from b to b + 15.
constexpr int kBeatsPerBar = 4;
constexpr int kGateThemes = 10;  // Tiktok .. Spending: the classic gate topics

// Builds one chart and is then spent, as Build moves the notes out. It keeps a reference to the
// song, which must outlive it.
class ChartWriter {
  public:
    explicit ChartWriter(const SongDefinition& song)
        : m_song(song), m_beat(SecondsPerBeat(song)), m_rng(song.seed ^ 0xC4A27ull) {}

    std::vector<NoteDataModel> Build() {
        int bar = 0;
        int chorus = 0;
        for (const Section& section : m_song.sections) {
            // The first beat of the section, from the bars before it: after a 4-bar intro the next
            // section starts at beat 16.
            const int first = bar * kBeatsPerBar;
            switch (section.kind) {
                case SectionKind::Intro:
                    Intro(first, section.bars);
                    break;
                case SectionKind::Verse:
                    Verse(first, section.bars);
                    break;
                case SectionKind::Chorus:
                    // The count of choruses so far, which Chorus uses to alternate its floors and
                    // the rich man's path.
                    Chorus(first, section.bars, chorus++);
                    break;
                case SectionKind::Bridge:
                    Bridge(first, section.bars);
                    break;
                case SectionKind::Outro:
                    Outro(first, section.bars);
                    break;
            }
            bar += section.bars;
        }
        Finish();
        return std::move(m_notes);
    }

  private:
    // Multiplied from the song's start rather than summed beat by beat, so rounding errors do not
    // pile up over a long song.
    float Time(int beat) const { return static_cast<float>(beat * m_beat); }

    // The returned reference holds only until the next Add, which may move the list's storage;
    // callers finish with one note before they add another.
    NoteDataModel& Add(SoundType kind, int beat, LanePlan plan = {}) {
        NoteDataModel note;
        note.NoteID = kind;
        note.StartTime = Time(beat);
        m_notes.push_back(note);
        m_plans.push_back(plan);
        return m_notes.back();
    }

    // Lanes are numbered 0 to 2, with 1 in the middle. Draws come from one sequence, so an added
    // or reordered call changes the later lanes of the song too.
    int RandomLane() { return m_rng.Below(3); }

    void Money(int beat, int lane) {
        NoteDataModel& note = Add(SoundType::Monney, beat);
        note.NoteType = NoteTypes::StrainghtLine;
        note.NoteValue = lane;
    }

    void MoneyLine(int beat, int count, int lane) {
        for (int i = 0; i < count; ++i) Money(beat + i, lane);
    }

    // A run of money from one lane to the other, marked Start .. END for the layout rules.
    void MoneyRun(NoteTypes type, int beat, int count, int fromLane, int toLane) {
        for (int i = 0; i < count; ++i) {
            NoteDataModel& note =
                Add(SoundType::Monney, beat + i, LanePlan{fromLane, toLane, false});
            note.NoteType = type;
            note.NoteTypeIndex = 1;
            note.NoteValue = 0;
            if (i == 0) note.StartAndEndRange = StartEndRange::Start;
            // Not an else: a run of one note ends up marked END. Notes in between keep the default
            // mark.
            if (i == count - 1) note.StartAndEndRange = StartEndRange::END;
        }
    }

    void Prop(int beat) {
        const std::vector<int>& props = m_song.props;
        // Takes the song's props in turn, carrying on from section to section: with three props
        // the picks are 0, 1, 2, 0. The list must not be empty, as its size is the divisor.
        const int kind =
            props[static_cast<std::size_t>(m_nextProp++ % static_cast<int>(props.size()))];
        NoteDataModel& note = Add(static_cast<SoundType>(kind), beat);
        note.NoteType = NoteTypes::IsProp;
        note.NoteValue = RandomLane();
    }

    // One counter serves both ranges and moves on with each gate: at 12, a range of 10 gives topic
    // 2.
    GateTypes NextTheme(int range) { return static_cast<GateTypes>(m_nextTheme++ % range); }

    // Two gates side by side at one time: a true and a false gate, or two true gates with
    // different topics (a double gate), which the player chooses between.
    void GatePair(int beat, bool doubleGate) {
        // The plan sits on the first gate and the second gets a default one, so the two must stay
        // next to each other, with nothing else on their beat. The first gate is filled in before
        // the second Add, which may invalidate the reference.
        NoteDataModel& first = Add(SoundType::RectanglePortTrue, beat, LanePlan{0, 2, true});
        first.NoteTypeIndex = 2;
        first.GateTypes =
            NextTheme(doubleGate ? static_cast<int>(Harbix::GateTypesCount) : kGateThemes);
        NoteDataModel& second =
            Add(doubleGate ? SoundType::RectanglePortTrue : SoundType::RectanglePortFalse, beat);
        second.NoteTypeIndex = 2;
        second.GateTypes = NextTheme(kGateThemes);
    }

    void Obstacle(SoundType kind, int beat, int lane, TypeOfLine motion) {
        NoteDataModel& note = Add(kind, beat);
        note.NoteValue = lane;
        note.typeOfLine = motion;
        if (kind == SoundType::SawBlade && motion != TypeOfLine::None) {
            // A moving saw sweeps the whole road around the middle.
            note.DraggedPosition = 0.0f;
            note.MinAndMaxRange = {-3.0f, 3.0f};
        }
    }

    void Floor(SoundType kind, int beat, int value, int step) {
        NoteDataModel& note = Add(kind, beat);
        note.NoteValue = 1;
        note.Value = value;
        note.Step = step;
    }

    void Intro(int first, int bars) {
        // The first bar stays empty: the road needs a moment to come alive.
        const int start = first + kBeatsPerBar;
        const int end = first + bars * kBeatsPerBar;
        // For a 4-bar intro starting at beat 0, money lies on beats 4 to 14 in the middle lane and
        // the prop stands on beat 15.
        MoneyLine(start, end - start - 1, 1);
        Prop(end - 1);
    }

    void Verse(int first, int bars) {
        // Writes whole phrases of 4 bars, so the section's length should be a multiple of 4: 6
        // bars would give two phrases and run 2 bars into the next section.
        for (int phrase = 0; phrase * 4 < bars; ++phrase) {
            const int b = first + phrase * 4 * kBeatsPerBar;
            // Changes side with each phrase, and m_verses shifts the start so that the next verse
            // can open on the other side. The zigzag run goes back the way the diagonal one came.
            const bool left = (phrase + m_verses) % 2 == 0;
            MoneyRun(NoteTypes::DiagonalLine, b, 4, left ? 0 : 2, left ? 2 : 0);
            Prop(b + 4);
            Money(b + 5, RandomLane());
            Prop(b + 6);
            Money(b + 7, RandomLane());
            MoneyRun(NoteTypes::ZicZac, b + 8, 5, left ? 2 : 0, left ? 0 : 2);
            GatePair(b + 14, false);
        }
        ++m_verses;
    }

    void Chorus(int first, int bars, int index) {
        for (int phrase = 0; phrase * 4 < bars; ++phrase) {
            const int b = first + phrase * 4 * kBeatsPerBar;
            // Even phrases open with a double gate and bring the rich man; odd ones open with a
            // money run and close with a double gate. Odd choruses swap the two kinds of floor.
            if (phrase % 2 == 0) {
                GatePair(b, true);
                MoneyLine(b + 1, 3, RandomLane());
                Floor(index % 2 == 0 ? SoundType::DanceFloor : SoundType::DirtyFLoor, b + 4, 20, 2);
                MoneyLine(b + 6, 2, 1);
                RichMan(b + 8, 4, index % 2 == 0 ? TypeOfLine::Arc : TypeOfLine::Zigzag);
                Prop(b + 13);
                GatePair(b + 14, false);
            } else {
                MoneyRun(NoteTypes::DiagonalLine, b, 4, 2, 0);
                Floor(index % 2 == 0 ? SoundType::DirtyFLoor : SoundType::DanceFloor, b + 4, 30, 3);
                MoneyLine(b + 6, 2, RandomLane());
                Prop(b + 8);
                Money(b + 9, 1);
                Prop(b + 10);
                MoneyLine(b + 11, 2, RandomLane());
                GatePair(b + 14, true);
            }
        }
    }

    // The rich man runs `beats` long and drops the money notes of his stretch himself.
    void RichMan(int beat, int beats, TypeOfLine path) {
        NoteDataModel& man = Add(SoundType::RichMan, beat);
        man.NoteValue = RandomLane();
        man.typeOfLine = path;
        man.EndTime = Time(beat + beats);
        // The money starts one beat after him and its last note falls on his end time: from b + 8
        // with 4 beats it covers b + 9 to b + 12, leaving b + 13 free for the prop.
        for (int i = 1; i <= beats; ++i) Money(beat + i, 1);
    }

    void Bridge(int first, int bars) {
        const int b = first;
        // Always an outer lane: a draw of 1 or 2 gives lane 2. The other outer lane is then 2 -
        // side.
        const int side = RandomLane() == 0 ? 0 : 2;
        const int other = 2 - side;
        Obstacle(SoundType::SawBlade, b, side, TypeOfLine::None);
        Money(b + 1, other);
        Obstacle(SoundType::Springs, b + 2, 1, TypeOfLine::None);
        Money(b + 3, 1);
        Obstacle(SoundType::Railing, b + 4, other, TypeOfLine::None);
        Money(b + 5, side);
        Obstacle(SoundType::Thief, b + 6, 1, TypeOfLine::Line);
        Money(b + 7, side);
        Obstacle(SoundType::SawBlade, b + 8, 1, TypeOfLine::Line);
        Obstacle(SoundType::Thief, b + 10, side, TypeOfLine::None);
        Obstacle(SoundType::Springs, b + 11, other, TypeOfLine::None);
        Obstacle(SoundType::Railing, b + 12, side, TypeOfLine::None);
        Money(b + 13, other);
        Money(b + 14, other);
        // The swing takes the rest of the bridge; its money hangs along the zip line.
        const int swingStart = b + 16;
        // The swing ends on the section's last beat, so the bridge needs more than 4 bars for it
        // to end after it starts. With 8 bars it runs from b + 16 to b + 31, with money on b + 17
        // to b + 30.
        const int swingEnd = first + bars * kBeatsPerBar - 1;
        NoteDataModel& swing = Add(SoundType::Swing, swingStart);
        swing.NoteValue = 1;
        swing.EndTime = Time(swingEnd);
        for (int beat = swingStart + 1; beat < swingEnd; ++beat) Money(beat, 1);
    }

    void Outro(int first, int bars) {
        // A calm run-out: money every other beat laid by the game's random layout, one last
        // prop, then an empty bar.
        std::vector<NoteDataModel> runOut;
        const int end = first + (bars - 1) * kBeatsPerBar;
        // For 4 bars, end is first + 12: money on every other beat from first to first + 10, the
        // prop on first + 11, and the last 4 beats empty.
        for (int beat = first; beat < end - 1; beat += 2) {
            NoteDataModel note;
            note.NoteID = SoundType::Monney;
            note.StartTime = Time(beat);
            runOut.push_back(note);
        }
        {
            // The game's layout draws from the one process-wide random source, and songs are
            // built on several threads: seed and draw as one step, so each song's run-out is the
            // same whatever the others do.
            static std::mutex randomSource;
            const std::lock_guard<std::mutex> lock(randomSource);
            engine::Random::Seed(m_song.seed);
            Harbix::Gildrun::GenerateAndSortNoteType::RandomNoteTypeAndProp(runOut);
        }
        for (NoteDataModel& note : runOut) {
            if (note.NoteType == NoteTypes::DiagonalLine) {
                // Outside a marked run the diagonal rule has no line: keep it a plain lane.
                note.NoteType = NoteTypes::Random;
                note.NoteValue = note.NoteTypeIndex;
            }
            m_notes.push_back(note);
            // These notes do not go through Add, so a default plan is added here to keep the two
            // lists in step.
            m_plans.push_back({});
        }
        Prop(end - 1);
    }

    void Finish() {
        // Stable, so gate pairs keep their order.
        std::vector<std::size_t> order(m_notes.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
            return m_notes[a].StartTime < m_notes[b].StartTime;
        });
        std::vector<NoteDataModel> notes;
        std::vector<LanePlan> plans;
        for (std::size_t i : order) {
            notes.push_back(m_notes[i]);
            plans.push_back(m_plans[i]);
        }
        // Comes after the sort, so that it sees the notes in playing order, each with its plan at
        // the same index.
        AssignLanes(notes, plans);
        m_notes = std::move(notes);
    }

    const SongDefinition& m_song;
    double m_beat;
    Rng m_rng;
    std::vector<NoteDataModel> m_notes;
    std::vector<LanePlan> m_plans;
    // This counter and the next two are not reset between sections, so later sections carry on the
    // rotation instead of repeating the first one.
    int m_nextProp = 0;
    int m_nextTheme = 0;
    int m_verses = 0;
};

}  // namespace

std::vector<NoteDataModel> BuildChart(const SongDefinition& song) {
    return ChartWriter(song).Build();
}

}  // namespace songgen
