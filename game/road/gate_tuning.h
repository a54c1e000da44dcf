#pragma once
// The gate templates' values in score units (one unit shows as 100 money), indexed by
// GateTypes, and the random gate's weighted rewards. Tune here.
#include <array>

#include "game/road/random_value_model.h"
#include "game/rules/gameplay_enums.h"

namespace Harbix::Gildrun::GateTuning {

// "Modul_True": every theme gains, worth a dozen bank notes or more (a bank note is 1): choosing
// gates is what makes a run rich. The look-changing themes gain a little less, since the new look
// is a reward too.
inline constexpr std::array<int, GateTypesCount> TrueGateValues = {
    20, 16, 24, 12, 20, 16, 24, 12, 20, 16,  // Tiktok .. Spending
    12, 12, 12, 12, 12, 12, 12, 12, 12, 12,  // player1 .. player10
};

// "Modul_False": every theme loses as much.
inline constexpr std::array<int, GateTypesCount> FalseGateValues = {
    -20, -16, -24, -12, -20, -16, -24, -12, -20, -16,  // Tiktok .. Spending
    -12, -12, -12, -12, -12, -12, -12, -12, -12, -12,  // player1 .. player10
};

// A casino gate: mostly small wins, sometimes a loss, rarely a jackpot.
inline constexpr std::array<RandomValueModel, 4> RandomGateOptions = {{
    {50.0f, 2},
    {25.0f, 4},
    {20.0f, -2},
    {5.0f, 10},
}};

}  // namespace Harbix::Gildrun::GateTuning
