#pragma once
// The JSON mappings of the achievement records, for the .cpp files that read them out of parsed
// tables. Everything else goes through FromJsonText/ToJsonText, which achievement_models.h
// declares.
#include "engine/io/json_mapping.h"
#include "game/achievements/achievement_models.h"

namespace Harbix::Achievement {

GILDRUN_JSON_MAPPING(PropertyModel)
GILDRUN_JSON_MAPPING(PropertyModelList)
GILDRUN_JSON_MAPPING(OperatorModel)
GILDRUN_JSON_MAPPING(AchievementDataModel)
GILDRUN_JSON_MAPPING(AchievementModelList)
GILDRUN_JSON_MAPPING(AchievementUserModel)
GILDRUN_JSON_MAPPING(AchievementUserModelList)

}  // namespace Harbix::Achievement
