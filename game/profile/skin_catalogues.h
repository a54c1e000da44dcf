#pragma once
// The wing and pet catalogues the profile, the shop and the runner read: the ones the game
// manager loaded at start-up, else the packed ones (read once per process).
#include "game/profile/shop_item_data_model.h"

namespace Harbix {

class SkinCatalogues {
  public:
    static const ListWingDataModel& Wings();
    static const ListPetDataModel& Pets();
    // The loaded catalogues; an empty one leaves the packed one in use.
    static void Use(ListWingDataModel wings, ListPetDataModel pets);
    // Back to the packed catalogues (also on a process restart).
    static void Reset();
};

}  // namespace Harbix
