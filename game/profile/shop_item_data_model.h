#pragma once
// One pet or wing of the skin catalogues, and the two catalogues. WingID is the item's id for
// pets as well as wings. Kept here until the shop joins, because the profile saves one of these
// (the reward wing) inside its record.
#include <string>
#include <vector>

#include "engine/io/json_record.h"

namespace Harbix {

struct ShopItemDataModel {
    // Wings: the index of their pictures and runner resource. Pets: carried only.
    int AvatarID = 0;
    int WingID = 0;
    bool CantOpen = false;         // not read
    std::string WingName;          // not read
    std::string WingDescriptions;  // not read
    std::string SkillName;         // not read
    int Price = 0;                 // coins
    int CountAdsToUnlock = 0;
    std::string ReasonCantOpen;  // not read

    friend bool operator==(const ShopItemDataModel&, const ShopItemDataModel&) = default;
};
GILDRUN_JSON_TEXT(ShopItemDataModel)  // mapped in profile_json.cpp

struct ListPetDataModel {
    std::vector<ShopItemDataModel> ListPets;  // display order
};
GILDRUN_JSON_TEXT(ListPetDataModel)  // mapped in profile_json.cpp

struct ListWingDataModel {
    std::vector<ShopItemDataModel> ListWings;  // display order
};
GILDRUN_JSON_TEXT(ListWingDataModel)  // mapped in profile_json.cpp

}  // namespace Harbix
