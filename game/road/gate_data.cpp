/*
 * Holds the theme names in GateTypes order, for looking up a single name and for building a gate's
 * list of entries.
 */
#include "game/road/gate_data.h"

#include <string_view>

namespace Harbix::Gildrun {
namespace {

// Names are found by position, so the order must follow the enumeration. A surplus name fails to
// compile, but a forgotten one just leaves an empty name at the end.
constexpr std::array<std::string_view, GateTypesCount> kNames = {
    "Tiktok",  "Tinder",     "Working",  "Shopping", "DogeCoin", "Metaverse", "Study",
    "Chill",   "Investment", "Spending", "player1",  "player2",  "player3",   "player4",
    "player5", "player6",    "player7",  "player8",  "player9",  "player10",
};

}  // namespace

std::string_view GateTypeName(GateTypes type) {
    const auto index = ToIndex(type);
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

std::vector<GateData> MakeGateContents(const std::array<int, GateTypesCount>& values) {
    std::vector<GateData> contents(GateTypesCount);
    for (std::size_t i = 0; i < GateTypesCount; ++i) {
        contents[i].Name = std::string(kNames[i]);
        contents[i].GateValue = values[i];
    }
    return contents;
}

}  // namespace Harbix::Gildrun
