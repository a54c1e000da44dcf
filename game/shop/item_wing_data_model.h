#pragma once
// One wing cell's data as authored on the shop's template: its picture and its catalogue record.
#include <string>

#include "game/profile/shop_item_data_model.h"
#include "game/shop/item_pet_data_model.h"

namespace Harbix {

struct ItemWingDataModel {
    // Wing pictures are named with an 11-character stem and their index ("ui_wing_ico4").
    static constexpr std::size_t kAvatarStem = 11;

    std::string Avatar;  // picture name; empty for none
    ShopItemDataModel ListWings;

    // The record's AvatarID from the picture's name (0 without a picture or a number).
    void SetAvatar();
};

}  // namespace Harbix
