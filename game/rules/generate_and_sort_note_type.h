#pragma once
// Lane layout rules for authoring a song's notes: random layout types, diagonal runs and
// zigzags across the three lanes. Nothing in a run calls them (a run uses DraggedPosition);
// the chart tools do. State is kept across calls: lay one song out from its first note to its
// last, calling the x rules with consecutive (last, cur) pairs, so that a run found at its Start
// note governs the notes after it. Needs no world.
//
// Each thread has its own state, so charts built on several threads at once are laid out as if
// each were alone; ResetState and a process restart reset the calling thread's state only.
//
// Lanes are 0, 1, 2 (GildrunConfig::GetXPositionByIndex); the line coordinate of note i is
// y(i) = StartTime(i) * i.
#include <memory>
#include <utility>
#include <vector>

#include "game/rules/note_data_model.h"

namespace Harbix::Gildrun {

class GenerateAndSortNoteType {
  public:
    // One entry of a layout plan: a note range in percent of the song gets a type and props.
    struct SettingTypeAndPercentSort {
        NoteTypes TypeSort = NoteTypes::Random;
        PropTypes NumOfProp = PropTypes::None;
        int NoteIndexType = 0;
        float StartPerCent = 0.0f;
        float EndPercent = 0.0f;
    };

    // Gives every note from index 1 on (not hand-edited, not a true gate) a random layout type
    // and parameter. Returns the same list.
    static std::vector<NoteDataModel>& RandomNoteTypeAndProp(std::vector<NoteDataModel>& input);
    // distance is not used.
    static std::pair<int, int> GetIndexTwoOfThreeLane(const NoteDataModel& data, float distance);
    static float GetXByRulesOfDiagonaline(int indexLastCount, int indexCurrentCount, int firstIndex,
                                          int endIndex,
                                          const std::vector<NoteDataModel>& dataEventList);
    static float GetXByRulesOfZicZac(int indexLastCount, int indexCurrentCount, int firstIndex,
                                     int endIndex, const std::vector<NoteDataModel>& dataEventList);
    // The current line x = m*y + c through (x1 at y1) and (x2 at y2).
    static void CaculateDirectionVector(float x1, float x2, float y1, float y2);
    static float GetXOfCurrentDirectionVector(float y);
    static int RulesOfDiagonaline(float distance);
    // A new list whose entries are the input's own, adjusted in place.
    static std::vector<std::shared_ptr<SettingTypeAndPercentSort>> RulesOfPercentSort(
        const std::vector<std::shared_ptr<SettingTypeAndPercentSort>>& settings);

    // Back to the initial state for this thread (also done on a process restart).
    static void ResetState();

    static inline thread_local std::vector<NoteDataModel>* m_listEventRandom = nullptr;
    static inline thread_local float m_xOfLastBox = 0.0f;
    // Nothing assigns it: diagonal notes past the end of their run sit at 0.
    static inline thread_local float m_xOfCurentBox = 0.0f;
    static inline thread_local int m_indexTypeStrainghtLine = 0;
    static inline thread_local int indexFirstZicczacCount = 0;
    static inline thread_local int midCount = -1;
    static inline thread_local int m_countIndexZicZac = 0;
    static inline thread_local int m_countOfDiagonalLineStraingt = 0;
    static inline thread_local float m_m = 0.0f;
    static inline thread_local float m_c = 0.0f;
};

}  // namespace Harbix::Gildrun
