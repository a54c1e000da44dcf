#include <charconv>

#include "game/shop/item_pet_data_model.h"
#include "game/shop/item_wing_data_model.h"

namespace Harbix {

int AvatarIndexFromName(std::string_view name, std::size_t stem) {
    if (name.size() <= stem) return 0;
    const std::string_view digits = name.substr(stem);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A name without a number, or one too large for an int, names picture 0.
    if (error != std::errc() || end == digits.data()) return 0;
    return value;
}

void ItemPetDataModel::SetAvatar() {
    ListPets.AvatarID = AvatarIndexFromName(Avatar, kAvatarStem);
}

void ItemWingDataModel::SetAvatar() {
    ListWings.AvatarID = AvatarIndexFromName(Avatar, kAvatarStem);
}

}  // namespace Harbix
