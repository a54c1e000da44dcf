#pragma once
// The remote configuration in effect for the whole process. It starts as a record made without
// text; the game manager installs the cached, packed or fetched one, and tests set members
// directly. Main thread only. Back to the initial record on a process restart.
#include "game/content/remote_config_data_model.h"

namespace Harbix::Gildrun {

struct RemoteConfig {
    static RemoteConfigDataModel& Current();
    static void Reset();
};

}  // namespace Harbix::Gildrun
