#pragma once
#include "engine/io/json_mapping.h"

namespace Harbix::Gildrun {

// One weighted option of a random gate.
struct RandomValueModel {
    float Percent = 10.0f;  // weight, not necessarily out of 100
    int RewardValue = 2;    // score units
};
GILDRUN_JSON_RECORD_INLINE(RandomValueModel, Percent, RewardValue)

}  // namespace Harbix::Gildrun
