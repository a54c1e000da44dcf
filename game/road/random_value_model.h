#pragma once
#include "engine/io/json_record.h"

namespace Harbix::Gildrun {

// One weighted option of a random gate.
struct RandomValueModel {
    float Percent = 10.0f;  // weight, not necessarily out of 100
    int RewardValue = 2;    // score units
};
GILDRUN_JSON_TEXT(RandomValueModel)  // mapped in road_json.cpp

}  // namespace Harbix::Gildrun
