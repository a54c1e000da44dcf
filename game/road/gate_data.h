#pragma once
// One theme of a gate template: its look (shown only while it is the gate's theme), an editor
// label and its score change.
#include <array>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/rules/gameplay_enums.h"

namespace Harbix::Gildrun {

struct GateData {
    engine::Handle<engine::GameObject> Prefabs;
    std::string Name;  // not read
    int GateValue = 0;
};

// One entry per GateTypes member, in member order, named after the member, without looks.
std::vector<GateData> MakeGateContents(const std::array<int, GateTypesCount>& values);

// The member's name ("Tiktok", "player1", ...), or "" for a value outside the enumeration.
std::string_view GateTypeName(GateTypes type);

}  // namespace Harbix::Gildrun
