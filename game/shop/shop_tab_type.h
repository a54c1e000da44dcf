#pragma once
// The catalogue shop's two tabs, in the order their buttons are laid out.
#include <cstdint>

namespace Harbix {

enum class ShopTabType : std::int32_t {
    TabWing = 0,
    TabPet = 1,
};

}  // namespace Harbix
