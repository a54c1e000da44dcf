#include "game/scenes/game_services.h"

#include "game/scenes/between_runs.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "game/ads_manager/manager_ads.h"
#include "game/base/scene_manager_loader.h"
#include "game/device/hx_deeplink_manager.h"
#include "game/device/phone_device.h"
#include "game/endgame/game_result_controller.h"
#include "game/endgame/ui_pop_up_progess.h"
#include "game/endgame/ui_pop_up_revive.h"
#include "game/endgame/ui_pop_up_select_weapon.h"
#include "game/endgame/ui_pop_up_side_game.h"
#include "game/finale/cut_scene_end_game.h"
#include "game/home/ui_pop_up_upgrade.h"
#include "game/player/player_money_collect_controller.h"
#include "game/ports/ports.h"
#include "game/run/run_services.h"
#include "game/tracking/tracking_analytics.h"
#include "game/ui/table_localization.h"
#include "game/ui/ui_pop_up_manager.h"

namespace Harbix::Gildrun {
namespace {

void ConnectPopups(RunServices& run) {
    auto standIn = run.CreatePopUp;
    run.CreatePopUp = [standIn = std::move(standIn)](std::string_view path,
                                                     bool hasBlackBG) -> engine::GameObject* {
        UIPopUpManager* popups = UIPopUpManager::Instance();
        if (!popups || !engine::Templates::Exists(path)) return standIn(path, hasBlackBG);
        return popups->CreatePopUp(path, PopUpAppearType::None, UIPopUpManager::kDefaultAppearTime,
                                   glm::vec3(0.0f), true, hasBlackBG);
    };
    run.SetupRevivePopup = [](engine::GameObject* popup) {
        if (auto* revive = popup ? popup->GetComponent<UIPopUpRevive>() : nullptr) {
            revive->SetupDisplay();
        }
    };
    run.InitProgressPopup = [](engine::GameObject* popup, std::function<void()> onClose) {
        if (auto* progress = popup ? popup->GetComponent<UIPopUpProgess>() : nullptr) {
            progress->Init(std::move(onClose));
        }
    };
    // The progress popup hands over to the reward popup: the result stage puts its finale away.
    run.OnOpenPopupReward = [] {
        engine::World* world = engine::World::CurrentOrNull();
        if (auto* result = world ? world->FindObjectOfType<GameResultController>() : nullptr) {
            result->OnOpenPopupReward();
        }
    };
    // A player without a screen closes the greeting as its close button does (the button is
    // wired only from the popup's first frame on).
    auto closeStandIn = run.CloseUpgradePopUp;
    run.CloseUpgradePopUp = [closeStandIn = std::move(closeStandIn)] {
        engine::World* world = engine::World::CurrentOrNull();
        if (UIPopUpUpgrade* upgrade = world ? world->FindObjectOfType<UIPopUpUpgrade>() : nullptr) {
            upgrade->ClosePopUp(true);
            return;
        }
        closeStandIn();
    };
}

// The finale: the throw popup the result stage opens, the weapon gauge, the staircase.
void ConnectFinale(RunServices& run, SideGamePopUpHooks& sideGame) {
    sideGame.SetUpDefault = [](engine::GameObject* popup, int weaponTier) {
        if (auto* side = popup ? popup->GetComponent<UIPopUpSideGame>() : nullptr) {
            side->SetUpDefault(weaponTier);
        }
    };
    sideGame.SetUpScore = [](engine::GameObject* popup, int score, int star) {
        if (auto* side = popup ? popup->GetComponent<UIPopUpSideGame>() : nullptr) {
            side->SetUpScore(score, star);
        }
    };
    sideGame.SetUpWeapon = [](engine::GameObject* popup, engine::GameObject* weapon) {
        if (auto* side = popup ? popup->GetComponent<UIPopUpSideGame>() : nullptr) {
            side->SetUpWeapon(weapon);
        }
    };
    run.SetUpWeaponScore = [](engine::GameObject* popup, int score, int star) {
        if (auto* gauge = popup ? popup->GetComponent<UIPopUpSelectWeapon>() : nullptr) {
            gauge->SetUpScore(score, star);
        }
    };
    run.InitEndRoad = [](engine::GameObject* endRoad, engine::GameObject* player,
                         engine::Component* moneyController) {
        auto* staircase =
            endRoad ? endRoad->GetComponentInChildren<CutSceneEndGame>(true) : nullptr;
        if (!staircase) {
            engine::Log::Warning("Finale: the new end road has no staircase");
            return;
        }
        staircase->Init(player, dynamic_cast<PlayerMoneyCollectController*>(moneyController));
    };
}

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
    ConnectPopups(RunServices::Get());
    ConnectFinale(RunServices::Get(), SideGamePopUpHooks::Get());
    // Made now so that the start link is handled at start-up and later links are heard.
    if (engine::World::CurrentOrNull()) HxDeeplinkManager::Instance();
    ConnectDebugTool();
}

}  // namespace Harbix::Gildrun
