#pragma once
// A reward as the achievements hand it out, and what the rating popup collects on submit.
#include <cstdint>
#include <string>

#include "engine/io/json_record.h"

namespace Harbix {

enum class RewardType : std::int32_t {
    None = 0,
    Coin = 1,
    Life = 2,
    Song = 3,
};

struct RewardDataModel {
    RewardType Type = RewardType::None;
    std::string TypeString;  // not read
    int Value = 0;
};
GILDRUN_JSON_TEXT(RewardDataModel)  // mapped in profile_json.cpp

// Filled by the rating popup; neither stored nor sent.
struct RateDataModel {
    int Star = 0;
    std::string ContentReview;
    std::string DateString;  // "yyyyMMdd"
};

}  // namespace Harbix
