// Member names are the keys of the packed tables and of the progress texts in the player record,
// in their order.
#include "game/achievements/achievements_json.h"

#include "game/profile/profile_json.h"

namespace Harbix::Achievement {

GILDRUN_JSON_RECORD(PropertyModel, ID, CurrentValue, InitValue, Tag)

GILDRUN_JSON_RECORD(PropertyModelList, ListProperty)

GILDRUN_JSON_RECORD(OperatorModel, ID, PropertyID, TargetValue, IsSoloUse)

GILDRUN_JSON_RECORD(AchievementDataModel, ID, AchievementListID, Title, Description, Icon,
                    ListConditions, ListReward, IsClaimed, IsUnlocked, Tag)

GILDRUN_JSON_RECORD(AchievementModelList, ListAchievements)

GILDRUN_JSON_RECORD(AchievementUserModel, ID, IsClaimed, IsUnlocked)

GILDRUN_JSON_RECORD(AchievementUserModelList, ListAchievements)

}  // namespace Harbix::Achievement
