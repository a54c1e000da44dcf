#pragma once
// A value per process: made from its initial values on first use, and made again from them on
// a process restart.
//
//   RemoteConfigDataModel& RemoteConfig::Current() { return ServiceHooks<..., &Initial>(); }
#include "engine/core/process_statics.h"

template <class Hooks, Hooks (*StandIns)()>
Hooks& ServiceHooks() {
    static Hooks hooks = StandIns();
    static const bool registered = [] {
        engine::RegisterStaticReset([] { ServiceHooks<Hooks, StandIns>() = StandIns(); });
        return true;
    }();
    (void)registered;
    return hooks;
}
