#pragma once
// The replaceable hooks a subsystem calls into subsystems that join later (RunServices,
// TrackServices, ...): one set per process, made from its stand-ins on first use and made
// again from them on a process restart.
//
//   RunServices& RunServices::Get() { return ServiceHooks<RunServices, &StandIns>(); }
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
