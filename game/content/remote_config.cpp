#include "game/content/remote_config.h"

#include "engine/core/process_statics.h"

namespace Harbix::Gildrun {

RemoteConfigDataModel& RemoteConfig::Current() {
    static RemoteConfigDataModel current;
    static const bool registered = [] {
        engine::RegisterStaticReset(&RemoteConfig::Reset);
        return true;
    }();
    (void)registered;
    return current;
}

void RemoteConfig::Reset() {
    Current() = RemoteConfigDataModel{};
}

}  // namespace Harbix::Gildrun
