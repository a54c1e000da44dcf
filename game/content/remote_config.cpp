/*
 * Holds the one configuration record; Reset assigns defaults onto it, so a reference taken earlier
 * from Current sees them.
 */
#include "game/content/remote_config.h"

#include "game/base/service_hooks.h"

namespace Harbix::Gildrun {
namespace {

RemoteConfigDataModel Initial() {
    return {};
}

}  // namespace

RemoteConfigDataModel& RemoteConfig::Current() {
    return ServiceHooks<RemoteConfigDataModel, &Initial>();
}

void RemoteConfig::Reset() {
    Current() = Initial();
}

}  // namespace Harbix::Gildrun
