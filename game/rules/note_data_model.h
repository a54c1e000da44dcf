#pragma once
// One timed thing on the road (money, prop, gate, obstacle, special road) as a song's note file
// stores it. A run reads NoteID, the times, DraggedPosition and the set-up fields; the layout
// fields (NoteType, StartAndEndRange, NoteValue, NoteTypeIndex) serve the authoring rules.
#include <cstdint>

#include "engine/io/json_record.h"
#include "game/rules/gameplay_enums.h"
#include "game/rules/vector2_data.h"

namespace Harbix {

enum class NoteTypes : std::int32_t {
    Random = 0,
    StrainghtLine = 1,
    DiagonalLine = 2,
    DynamicNote = 3,
    ThreeLaneRandom = 4,
    ZicZac = 5,
    IsProp = 6,
};

// Anything but None makes a thief or a saw move.
enum class TypeOfLine : std::int32_t {
    None = 0,
    Line = 1,
    Arc = 2,
    Zigzag = 3,
};

// There is no member 0.
enum class PropTypes : std::int32_t {
    None = -1,
    One = 1,
    Two = 2,
};

// Marks the first and the last note of a multi-note pattern.
enum class StartEndRange : std::int32_t {
    None = 0,
    Start = 1,
    END = 2,
};

struct NoteDataModel {
    SoundType NoteID = SoundType::Monney;
    // Song seconds at which the thing reaches the runner.
    float StartTime = 0.0f;
    // End of a lasting thing (swing, rich-man run).
    float EndTime = 0.0f;
    NoteTypes NoteType = NoteTypes::Random;
    StartEndRange StartAndEndRange = StartEndRange::None;
    int NoteValue = 3;
    int NoteTypeIndex = 0;
    // Placed by hand: the layout rules leave it alone.
    bool IsHandEdited = false;
    // Lateral x on the road; the saw's centre.
    float DraggedPosition = -100.0f;
    TypeOfLine typeOfLine = TypeOfLine::None;
    // Amount and step of a dancing or dirty road section.
    int Value = 100;
    int Step = 2;
    ::Harbix::GateTypes GateTypes = ::Harbix::GateTypes::Tiktok;
    // Lateral range of a moving saw.
    Vector2Data MinAndMaxRange;
};
GILDRUN_JSON_TEXT(NoteDataModel)  // mapped in rules_json.cpp

}  // namespace Harbix
