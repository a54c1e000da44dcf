// Member names are the keys of the saved player record and of the skin catalogues, in their
// order.
#include "game/profile/profile_json.h"

namespace Harbix {

GILDRUN_JSON_RECORD(ShopItemDataModel, AvatarID, WingID, CantOpen, WingName, WingDescriptions,
                    SkillName, Price, CountAdsToUnlock, ReasonCantOpen)

GILDRUN_JSON_RECORD(ListPetDataModel, ListPets)

GILDRUN_JSON_RECORD(ListWingDataModel, ListWings)

GILDRUN_JSON_RECORD(RewardDataModel, Type, TypeString, Value)

GILDRUN_JSON_RECORD(SongScoreDataModel, ID, Score, Star)

GILDRUN_JSON_RECORD(UserDataModel, CurrentLevel, IDPet, IDWing, PercentRewardProgess,
                    WingRewardData, ListWingUnlocked, ListPetUnlocked, FirstTimePlayGame,
                    LTVCurrent, D0_AdsCount, D7_AdsCount, D7_LevelStartCount, Level, ID, FacebookID,
                    Name, Coin, ListSongOwned, ListSongFavorited, IsRated, CountShowRate,
                    ListHighScore, AchievementUserValue, AchievementPropertiesValue)

}  // namespace Harbix
