// Member names are the keys of the template data, in their order.
#include "engine/io/json_mapping.h"
#include "game/road/random_value_model.h"

namespace Harbix::Gildrun {

GILDRUN_JSON_RECORD(RandomValueModel, Percent, RewardValue)

}  // namespace Harbix::Gildrun
