#pragma once
// Lateral positions for a chart, from the game's own layout rules (GenerateAndSortNoteType).
#include <vector>

#include "game/rules/note_data_model.h"

namespace songgen {

// What the chart wants of a note's lane; the rules turn it into DraggedPosition.
struct LanePlan {
    int firstLane = 0;  // start lane of a diagonal run or zigzag
    int endLane = 2;    // far lane of a diagonal run or zigzag
    // First of two gates at one time: the pair's lanes come from GetIndexTwoOfThreeLane and the
    // next note takes the other one.
    bool gatePair = false;
};

// Notes whose DraggedPosition is already set keep it. Otherwise, by NoteType: DiagonalLine and
// ZicZac notes follow their run's line, the others stand in lane NoteValue (0, 1, 2; anything
// else is the middle lane). Notes must be in time order; plans[i] belongs to notes[i].
void AssignLanes(std::vector<Harbix::NoteDataModel>& notes, const std::vector<LanePlan>& plans);

}  // namespace songgen
