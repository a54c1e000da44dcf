#pragma once
// The gate templates' values in score units (one unit shows as 100 money), indexed by
// GateTypes, and the random gate's weighted rewards. Tune here.
#include <array>

#include "game/run/gameplay_enums.h"
#include "game/track/random_value_model.h"

namespace Harbix::Gildrun::GateTuning {

// "Modul_True": every theme gains; the look-changing themes gain a little less, since the
// new look is a reward too.
inline constexpr std::array<int, GateTypesCount> TrueGateValues = {
    5, 4, 6, 3, 5, 4, 6, 3, 5, 4,  // Tiktok .. Spending
    3, 3, 3, 3, 3, 3, 3, 3, 3, 3,  // player1 .. player10
};

// "Modul_False": every theme loses.
inline constexpr std::array<int, GateTypesCount> FalseGateValues = {
    -5, -4, -6, -3, -5, -4, -6, -3, -5, -4,  // Tiktok .. Spending
    -3, -3, -3, -3, -3, -3, -3, -3, -3, -3,  // player1 .. player10
};

// A casino gate: mostly small wins, sometimes a loss, rarely a jackpot.
inline constexpr std::array<RandomValueModel, 4> RandomGateOptions = {{
    {50.0f, 2},
    {25.0f, 4},
    {20.0f, -2},
    {5.0f, 10},
}};

}  // namespace Harbix::Gildrun::GateTuning
