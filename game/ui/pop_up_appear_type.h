#pragma once
#include <cstdint>

namespace Harbix::Gildrun {

// Entry animation of a popup.
enum class PopUpAppearType : std::int32_t {
    None = 0,
    MoveDownToUp = 1,     // slides up from below
    MoveUpToDown = 2,     // slides down from above
    ScaleSmallToBig = 3,  // grows from 70 % of its scale
    ScaleFromButton = 4,  // grows from a given point to the screen centre
};

}  // namespace Harbix::Gildrun
