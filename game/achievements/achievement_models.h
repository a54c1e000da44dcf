#pragma once
// The achievement records: definitions as the packed tables hold them, and the two progress
// texts kept in the player record. Member names are the JSON keys.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/json_record.h"
#include "game/profile/reward_data_model.h"

namespace Harbix::Achievement {

enum class AchievementTag : std::int32_t {
    Daily = 0,  // reset on the first start of each new day
    Once = 1,
};

struct PropertyModel {
    std::string ID;
    int CurrentValue = 0;
    int InitValue = 0;  // what a reset restores
    AchievementTag Tag = AchievementTag::Once;
};
GILDRUN_JSON_TEXT(PropertyModel)  // mapped in achievements_json.cpp

struct PropertyModelList {
    std::vector<PropertyModel> ListProperty;
};
GILDRUN_JSON_TEXT(PropertyModelList)  // mapped in achievements_json.cpp

// One condition: the property is at least TargetValue.
struct OperatorModel {
    std::string ID;  // PropertyID + TargetValue in decimal, written when the condition is bound
    std::string PropertyID;
    int TargetValue = 0;
    // A condition shared by several achievements reports to the first of them only.
    bool IsSoloUse = false;
};
GILDRUN_JSON_TEXT(OperatorModel)  // mapped in achievements_json.cpp

struct AchievementDataModel {
    std::string ID;
    std::string AchievementListID;  // carried, not read
    std::string Title;
    std::string Description;
    std::string Icon;  // carried, not read
    std::vector<OperatorModel> ListConditions;
    std::vector<RewardDataModel> ListReward;
    bool IsClaimed = false;
    bool IsUnlocked = false;
    AchievementTag Tag = AchievementTag::Once;
};
GILDRUN_JSON_TEXT(AchievementDataModel)  // mapped in achievements_json.cpp

struct AchievementModelList {
    std::vector<AchievementDataModel> ListAchievements;
};
GILDRUN_JSON_TEXT(AchievementModelList)  // mapped in achievements_json.cpp

// The stored part of an achievement's state.
struct AchievementUserModel {
    std::string ID;
    bool IsClaimed = false;
    bool IsUnlocked = false;
};
GILDRUN_JSON_TEXT(AchievementUserModel)  // mapped in achievements_json.cpp

struct AchievementUserModelList {
    std::vector<AchievementUserModel> ListAchievements;
};
GILDRUN_JSON_TEXT(AchievementUserModelList)  // mapped in achievements_json.cpp

}  // namespace Harbix::Achievement
