#pragma once
// One pet cell's data as authored on the shop's template: its picture and its catalogue record.
#include <string>

#include "game/profile/shop_item_data_model.h"

namespace Harbix {

struct ItemPetDataModel {
    // Pet pictures are named with a 10-character stem and their index ("ui_pet_ico2").
    static constexpr std::size_t kAvatarStem = 10;

    std::string Avatar;  // picture name; empty for none
    ShopItemDataModel ListPets;

    // The record's AvatarID from the picture's name (0 without a picture or a number).
    void SetAvatar();
};

// The integer after the first `stem` characters of `name`; 0 when there is none.
int AvatarIndexFromName(std::string_view name, std::size_t stem);

}  // namespace Harbix
