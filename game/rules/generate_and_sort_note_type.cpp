/*
 * Finds x positions for notes on diagonals and zigzags by fitting a line x = m*y + c to the run.
 * The note that opens a run looks ahead for its end and stores the line; later notes mostly just
 * evaluate it, so order matters. Both kinds of run share one slope and offset, so opening one
 * before the other is finished replaces its line. The other functions draw random layout types and
 * adjust prop counts.
 */
#include "game/rules/generate_and_sort_note_type.h"

#include <array>
#include <cstddef>
#include <string>

#include "engine/core/log.h"
#include "engine/core/process_statics.h"
#include "engine/core/random.h"
#include "game/rules/gildrun_config.h"

namespace Harbix::Gildrun {
namespace {

using Rules = GenerateAndSortNoteType;

// The function-local static registers the reset once per process, even if several threads arrive
// together.
void EnsureResetRegistered() {
    static const bool registered = [] {
        engine::RegisterStaticReset(&Rules::ResetState);
        return true;
    }();
    (void)registered;
}

float LaneX(int lane) {
    return GildrunConfig::GetXPositionByIndex(lane);
}

// The index is not checked here. Note 4 at time 2.5 sits at 10, and note 0 sits at 0 whatever its
// time.
float LineY(const std::vector<NoteDataModel>& list, int index) {
    return list[static_cast<std::size_t>(index)].StartTime * static_cast<float>(index);
}

const NoteDataModel& At(const std::vector<NoteDataModel>& list, int index) {
    return list[static_cast<std::size_t>(index)];
}

bool InRange(const std::vector<NoteDataModel>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

bool CheckIndices(const char* rule, const std::vector<NoteDataModel>& list, int last, int cur) {
    if (InRange(list, last) && InRange(list, cur)) return true;
    engine::Log::Warning(std::string("GenerateAndSortNoteType: ") + rule + " note index " +
                         std::to_string(last) + "/" + std::to_string(cur) + " outside a list of " +
                         std::to_string(list.size()) + " notes");
    return false;
}

// Number of consecutive notes of `type` from `first` on, stopping after one marked END.
int CountRun(const std::vector<NoteDataModel>& list, int first, NoteTypes type) {
    // The END note itself is counted. A Start mark does not stop the count, so only END separates
    // two adjoining runs of one type.
    int count = 0;
    for (int j = first; InRange(list, j) && At(list, j).NoteType == type; ++j) {
        ++count;
        if (At(list, j).StartAndEndRange == StartEndRange::END) break;
    }
    return count;
}

}  // namespace

std::vector<NoteDataModel>& GenerateAndSortNoteType::RandomNoteTypeAndProp(
    std::vector<NoteDataModel>& input) {
    EnsureResetRegistered();
    m_listEventRandom = &input;
    static constexpr std::array<NoteTypes, 4> kTypes = {NoteTypes::Random, NoteTypes::StrainghtLine,
                                                        NoteTypes::DiagonalLine,
                                                        NoteTypes::ThreeLaneRandom};
    for (std::size_t i = 1; i < input.size(); ++i) {
        NoteDataModel& note = input[i];
        if (note.IsHandEdited || note.NoteID == SoundType::RectanglePortTrue) continue;
        note.NoteType = kTypes[static_cast<std::size_t>(engine::Random::RangeInclusive(0, 3))];
        // Only diagonals get a new NoteTypeIndex; the other types keep the one the note already
        // had.
        if (note.NoteType == NoteTypes::DiagonalLine) {
            note.NoteTypeIndex = engine::Random::RangeInclusive(1, 2);
            note.NoteValue = 0;
        } else {
            note.NoteValue = engine::Random::RangeInclusive(0, 2);
        }
    }
    return input;
}

std::pair<int, int> GenerateAndSortNoteType::GetIndexTwoOfThreeLane(const NoteDataModel& data,
                                                                    float /*distance*/) {
    if (data.NoteTypeIndex != 2) return {0, 0};
    if (data.NoteType == NoteTypes::ZicZac) return {0, 2};
    // The pair begins on the side of the last box: an x of 0 or 3 gives {2, 0}, -3 gives {0, 2}.
    // The zigzag rule updates that x, so earlier zigzag notes affect the answer.
    if (m_xOfLastBox >= 0.0f) return {2, 0};
    return {0, 2};
}

void GenerateAndSortNoteType::CaculateDirectionVector(float x1, float x2, float y1, float y2) {
    EnsureResetRegistered();
    // Two notes on the same line coordinate (time 0, or times that happen to match) give no
    // slope; hold x1 rather than fill the line with NaN.
    if (y1 == y2) {
        m_m = 0.0f;
        m_c = x1;
        return;
    }
    // From x -3 at y 2 to x 3 at y 14, m is 0.5 and c is -4, so y 8 gives x 0.
    m_m = (x1 - x2) / (y1 - y2);
    m_c = x1 - m_m * y1;
}

float GenerateAndSortNoteType::GetXOfCurrentDirectionVector(float y) {
    return m_m * y + m_c;
}

float GenerateAndSortNoteType::GetXByRulesOfDiagonaline(int indexLastCount, int indexCurrentCount,
                                                        int firstIndex, int endIndex,
                                                        const std::vector<NoteDataModel>& list) {
    EnsureResetRegistered();
    if (!CheckIndices("diagonal", list, indexLastCount, indexCurrentCount)) return 0.0f;
    const int cur = indexCurrentCount;
    if (At(list, cur).StartAndEndRange != StartEndRange::Start) {
        if (m_countOfDiagonalLineStraingt < cur) return m_xOfCurentBox;
        return GetXOfCurrentDirectionVector(LineY(list, cur));
    }
    // Index of the run's last note, which later calls compare with their own index. A Start at
    // note 3 followed by diagonals 4 and 5 gives 5; with no followers it is cur itself, and the
    // line just holds the first lane.
    m_countOfDiagonalLineStraingt = cur + CountRun(list, cur + 1, NoteTypes::DiagonalLine);
    CaculateDirectionVector(LaneX(firstIndex), LaneX(endIndex), LineY(list, cur),
                            LineY(list, m_countOfDiagonalLineStraingt));
    return LaneX(firstIndex);
}

// A note either lies on the current leg, is the turning point where the line is refitted, or opens
// a new zigzag. Apart from the turning point, a note whose predecessor is not a zigzag opens one
// even without a Start mark. Bad indices repeat the last x and leave the state alone.
float GenerateAndSortNoteType::GetXByRulesOfZicZac(int indexLastCount, int indexCurrentCount,
                                                   int firstIndex, int endIndex,
                                                   const std::vector<NoteDataModel>& list) {
    EnsureResetRegistered();
    if (!CheckIndices("zigzag", list, indexLastCount, indexCurrentCount)) return m_xOfLastBox;
    const int last = indexLastCount;
    const int cur = indexCurrentCount;
    const NoteDataModel& note = At(list, cur);
    const bool startsHere = note.StartAndEndRange == StartEndRange::Start;
    float x = 0.0f;
    if (At(list, last).NoteType == NoteTypes::ZicZac && cur != 0 && !startsHere &&
        cur != midCount) {
        x = GetXOfCurrentDirectionVector(LineY(list, cur));
    } else if (cur == midCount) {
        // The turning point: head back for the zigzag's last note.
        x = GetXOfCurrentDirectionVector(LineY(list, cur));
        // The way back ends at the first lane for index 1, at the mirror of the turning x for
        // index 2, and at the centre otherwise. A zigzag of 5 notes from note 4 turns at 4 + 5 / 2
        // = 6 and ends at 5 + 4 - 1 = 8.
        float target = 0.0f;
        if (note.NoteTypeIndex == 1) target = LaneX(firstIndex);
        if (note.NoteTypeIndex == 2) target = -x;
        const int lastOfZigzag = m_countIndexZicZac + indexFirstZicczacCount - 1;
        const float yEnd =
            InRange(list, lastOfZigzag) ? LineY(list, lastOfZigzag) : LineY(list, cur);
        // In a two-note zigzag the turning point is also the last note, so both y are equal and
        // the line holds x.
        CaculateDirectionVector(x, target, LineY(list, cur), yEnd);
    } else {
        // The x to reach at the turning point. For index 2 with lanes 0 and 2, a last box at -3
        // gives a start at -3 and a far end of 3; one at 0 or 3 gives the reverse.
        float farEnd = 0.0f;
        if (note.NoteTypeIndex == 2) {
            // Mirrored: start on the side away from the last box.
            const int start = m_xOfLastBox < 0.0f ? firstIndex : endIndex;
            m_indexTypeStrainghtLine = start;
            x = LaneX(start);
            farEnd = -x;
        } else {
            x = LaneX(firstIndex);
            farEnd = LaneX(endIndex);
        }
        m_countIndexZicZac = 1 + CountRun(list, cur + 1, NoteTypes::ZicZac);
        // A lone note has no second point to fit, so midCount and the line keep their earlier
        // values.
        if (m_countIndexZicZac > 1) {
            midCount = cur + m_countIndexZicZac / 2;
            CaculateDirectionVector(x, farEnd, LineY(list, cur), LineY(list, midCount));
            indexFirstZicczacCount = cur;
        }
    }
    // A zigzag right after a true gate keeps the gate's lane.
    if (startsHere && At(list, last).NoteID == SoundType::RectanglePortTrue) x = m_xOfLastBox;
    m_xOfLastBox = x;
    return x;
}

int GenerateAndSortNoteType::RulesOfDiagonaline(float distance) {
    if (distance > GildrunConfig::LimitDistanceBetweenTwoBox) {
        return engine::Random::RangeInclusive(1, 2);
    }
    return 1;
}

std::vector<std::shared_ptr<GenerateAndSortNoteType::SettingTypeAndPercentSort>>
GenerateAndSortNoteType::RulesOfPercentSort(
    const std::vector<std::shared_ptr<SettingTypeAndPercentSort>>& settings) {
    // Null entries are skipped below but keep their place, so positions still match the input.
    auto result = settings;
    for (const auto& entry : result) {
        if (!entry) continue;
        switch (entry->TypeSort) {
            case NoteTypes::Random:
                if (entry->NumOfProp == PropTypes::Two) entry->NumOfProp = PropTypes::One;
                break;
            case NoteTypes::DiagonalLine:
                entry->NumOfProp = PropTypes::None;
                break;
            case NoteTypes::ThreeLaneRandom:
                entry->NumOfProp = PropTypes::Two;
                break;
            default:
                break;
        }
    }
    return result;
}

void GenerateAndSortNoteType::ResetState() {
    m_listEventRandom = nullptr;
    m_xOfLastBox = 0.0f;
    m_xOfCurentBox = 0.0f;
    m_indexTypeStrainghtLine = 0;
    indexFirstZicczacCount = 0;
    // No valid index equals -1; with 0 here, the zigzag rule would take note 0 for a turning
    // point.
    midCount = -1;
    m_countIndexZicZac = 0;
    m_countOfDiagonalLineStraingt = 0;
    m_m = 0.0f;
    m_c = 0.0f;
}

}  // namespace Harbix::Gildrun
