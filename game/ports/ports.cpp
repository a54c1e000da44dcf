#include "game/ports/ports.h"

#include <tuple>

#include "engine/core/process_statics.h"
#include "game/ports/stand_ins.h"

namespace Harbix::Gildrun {
namespace {

struct Installed {
    std::tuple<std::shared_ptr<IAnalytics>, std::shared_ptr<IAds>, std::shared_ptr<IDevice>,
               std::shared_ptr<ILocalization>, std::shared_ptr<IReview>,
               std::shared_ptr<ISceneLoader>>
        ports;
};

template <class Port>
std::shared_ptr<Port> StandIn();
template <>
std::shared_ptr<IAnalytics> StandIn() {
    return std::make_shared<StandInAnalytics>();
}
template <>
std::shared_ptr<IAds> StandIn() {
    return std::make_shared<StandInAds>();
}
template <>
std::shared_ptr<IDevice> StandIn() {
    return std::make_shared<StandInDevice>();
}
template <>
std::shared_ptr<ILocalization> StandIn() {
    return std::make_shared<StandInLocalization>();
}
template <>
std::shared_ptr<IReview> StandIn() {
    return std::make_shared<StandInReview>();
}
template <>
std::shared_ptr<ISceneLoader> StandIn() {
    return std::make_shared<StandInSceneLoader>();
}

Installed& Current() {
    static Installed installed;
    // A fresh process starts from the stand-ins again.
    static const bool registered = [] {
        // Runs inside a static's initialiser, so later calls to Current do not register the reset
        // again.
        engine::RegisterStaticReset(&Ports::UseStandIns);
        return true;
    }();
    (void)registered;
    return installed;
}

template <class Port>
std::shared_ptr<Port>& Slot() {
    std::shared_ptr<Port>& slot = std::get<std::shared_ptr<Port>>(Current().ports);
    // Empty before first use and after UseStandIns; without this, Get would dereference null.
    if (!slot) slot = StandIn<Port>();
    return slot;
}

}  // namespace

template <class Port>
Port& Ports::Get() {
    return *Slot<Port>();
}

template <class Port>
std::shared_ptr<Port> Ports::Install(std::shared_ptr<Port> port) {
    std::shared_ptr<Port> previous = std::move(Slot<Port>());
    Slot<Port>() = port ? std::move(port) : StandIn<Port>();
    return previous;
}

void Ports::UseStandIns() {
    std::apply([](auto&... slot) { ((slot.reset()), ...); }, Current().ports);
}

// The template bodies are visible in this .cpp alone, so a new port needs a line here, a tuple
// entry and a StandIn specialisation.
#define GILDRUN_PORT(Port)             \
    template Port& Ports::Get<Port>(); \
    template std::shared_ptr<Port> Ports::Install<Port>(std::shared_ptr<Port> port);
GILDRUN_PORT(IAnalytics)
GILDRUN_PORT(IAds)
GILDRUN_PORT(IDevice)
GILDRUN_PORT(ILocalization)
GILDRUN_PORT(IReview)
GILDRUN_PORT(ISceneLoader)
#undef GILDRUN_PORT

}  // namespace Harbix::Gildrun
