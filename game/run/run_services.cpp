#include "game/run/run_services.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/base/event_dispatcher.h"
#include "game/base/service_hooks.h"
#include "game/rules/event_in_game_config.h"

namespace Harbix::Gildrun {
namespace {

void Say(std::string_view what) {
    engine::Log::Info(std::string("[Run] ") + std::string(what));
}

// Fills every entry, because calling an empty std::function throws; callers can then invoke any of
// them without a check.
RunServices StandIns() {
    RunServices s;
    s.CreatePopUp = [](std::string_view path, bool) -> engine::GameObject* {
        Say("popup " + std::string(path) + " (no popup manager yet)");
        return nullptr;
    };
    s.SetupRevivePopup = [](engine::GameObject*) {};
    s.InitProgressPopup = [](engine::GameObject*, std::function<void()>) {};
    s.SetUpWeaponScore = [](engine::GameObject*, int, int) {};
    // There is no popup to close: do what its close button does.
    s.CloseUpgradePopUp = [] {
        Say("close popup " + std::string(RunPopupPath::Upgrade));
        EventDispatcher::Instance().PostEvent(EventInGameConfig::OnClosePopUpUpgrade);
    };
    s.OnOpenPopupReward = [] { Say("result stage reward (no result stage yet)"); };
    s.SetCanTrackingFirstResult = [] {};
    s.InitEndRoad = [](engine::GameObject*, engine::GameObject*, engine::Component*) {};
    return s;
}

}  // namespace

RunServices& RunServices::Get() {
    return ServiceHooks<RunServices, &StandIns>();
}

void RunServices::Reset() {
    // Overwrites the whole set in place, so replaced entries are lost but references obtained from
    // Get stay valid.
    Get() = StandIns();
}

}  // namespace Harbix::Gildrun
