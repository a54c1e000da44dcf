/*
 * Wires the game's outside services at launch: first an implementation for each port, then the
 * deep-link manager, which needs a current world, and last the debug tool. Without a world the
 * deep-link step is skipped and the rest still happens.
 */
#include "game/scenes/game_services.h"

#include <memory>

#include "engine/core/world.h"
#include "game/ads_manager/manager_ads.h"
#include "game/base/scene_manager_loader.h"
#include "game/device/hx_deeplink_manager.h"
#include "game/device/phone_device.h"
#include "game/ports/ports.h"
#include "game/scenes/between_runs.h"
#include "game/tracking/tracking_analytics.h"
#include "game/ui/table_localization.h"

namespace Harbix::Gildrun {
namespace {

// The template argument names the interface a port is installed under, not the class that
// implements it.
void ConnectPorts() {
    Ports::Install<IAnalytics>(std::make_shared<TrackingAnalytics>());
    Ports::Install<IAds>(std::make_shared<ManagerAds>());
    Ports::Install<IDevice>(std::make_shared<PhoneDevice>());
    Ports::Install<ILocalization>(std::make_shared<TableLocalization>());
    Ports::Install<IReview>(std::make_shared<StoreReview>());
    Ports::Install<ISceneLoader>(std::make_shared<SceneManagerLoader>());
}

}  // namespace

void ConnectGameServices() {
    ConnectPorts();
    // Made now so that the start link is handled at start-up and later links are heard.
    if (engine::World::CurrentOrNull()) HxDeeplinkManager::Instance();
    ConnectDebugTool();
}

}  // namespace Harbix::Gildrun
