#pragma once
// The JSON mappings of the profile's records, for the .cpp files that map records holding them
// (the achievements' rewards). Everything else goes through FromJsonText/ToJsonText, which the
// records' own headers declare.
#include "engine/io/json_mapping.h"
#include "game/profile/reward_data_model.h"
#include "game/profile/shop_item_data_model.h"
#include "game/profile/song_score_data_model.h"
#include "game/profile/user_data_model.h"

namespace Harbix {

GILDRUN_JSON_MAPPING(ShopItemDataModel)
GILDRUN_JSON_MAPPING(ListPetDataModel)
GILDRUN_JSON_MAPPING(ListWingDataModel)
GILDRUN_JSON_MAPPING(RewardDataModel)
GILDRUN_JSON_MAPPING(SongScoreDataModel)
GILDRUN_JSON_MAPPING(UserDataModel)

}  // namespace Harbix
