/*
 * Walks a chart once from front to back and writes each unplaced note's lateral position. A gate
 * pair spans two consecutive notes, the first choosing both lanes; other notes go through a rule
 * picked by type and are then clamped to the road. The order matters, since the line rules receive
 * the whole list with earlier positions already filled in.
 */
#include "tools/songgen/lane_layout.h"

#include <algorithm>
#include <cstddef>

#include "game/rules/generate_and_sort_note_type.h"
#include "game/rules/gildrun_config.h"

namespace songgen {

using Harbix::NoteDataModel;
using Harbix::NoteTypes;
using Harbix::Gildrun::GenerateAndSortNoteType;
using Harbix::Gildrun::GildrunConfig;

namespace {
// Matched by exact float equality, so only a note holding precisely this value counts as unplaced.
constexpr float kUnset = -100.0f;
}

void AssignLanes(std::vector<NoteDataModel>& notes, const std::vector<LanePlan>& plans) {
    GenerateAndSortNoteType::ResetState();
    // Lane owed to the next note by a gate pair; -1 means none.
    int pendingPairLane = -1;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        NoteDataModel& note = notes[i];
        // A plan list shorter than the notes is fine: the rest get lanes 0 to 2 and no pair.
        const LanePlan plan = i < plans.size() ? plans[i] : LanePlan{};
        const int cur = static_cast<int>(i);
        // The first note has no predecessor and names itself, keeping the index valid.
        const int last = cur == 0 ? 0 : cur - 1;
        // Tested before the note's own plan, so a second gate also flagged gatePair doesn't open
        // another pair.
        if (pendingPairLane >= 0) {
            note.DraggedPosition = GildrunConfig::GetXPositionByIndex(pendingPairLane);
            pendingPairLane = -1;
            continue;
        }
        if (note.DraggedPosition != kUnset) continue;
        if (plan.gatePair) {
            const auto [first, second] =
                GenerateAndSortNoteType::GetIndexTwoOfThreeLane(note, 0.0f);
            note.DraggedPosition = GildrunConfig::GetXPositionByIndex(first);
            pendingPairLane = second;
            continue;
        }
        switch (note.NoteType) {
            case NoteTypes::DiagonalLine:
                note.DraggedPosition = GenerateAndSortNoteType::GetXByRulesOfDiagonaline(
                    last, cur, plan.firstLane, plan.endLane, notes);
                break;
            case NoteTypes::ZicZac:
                note.DraggedPosition = GenerateAndSortNoteType::GetXByRulesOfZicZac(
                    last, cur, plan.firstLane, plan.endLane, notes);
                break;
            default:
                note.DraggedPosition = GildrunConfig::GetXPositionByIndex(note.NoteValue);
                break;
        }
        // The line rules work in float and can overshoot the road edge by a rounding step.
        note.DraggedPosition = std::clamp(note.DraggedPosition, GildrunConfig::LeftPosLimit,
                                          GildrunConfig::RightPosLimit);
    }
}

}  // namespace songgen
