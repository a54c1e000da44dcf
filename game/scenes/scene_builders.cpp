#include "game/scenes/scene_builders.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "game/ads_manager/ui_banner_safe_area.h"
#include "game/content/hx_game_config.h"
#include "game/content/json_reader.h"
#include "game/content/launch_addresses.h"
#include "game/finale/game_result_controller.h"
#include "game/rules/main_game_state.h"
#include "game/run/box_spawner.h"
#include "game/run/main_game_manager.h"
#include "game/run/map_loader_controller.h"
#include "game/run/road_controller.h"
#include "game/run/run_pause.h"
#include "game/scenes/beat_looks_builder.h"
#include "game/scenes/between_runs.h"
#include "game/scenes/run_templates.h"
#include "game/scenes/runner_builder.h"
#include "game/scenes/startup_scenes.h"
#include "game/ui/common_pop_up_templates.h"
#include "game/ui/ui_pop_up_manager.h"
#include "services/analytics/analytics_service.h"

namespace Harbix::Gildrun {
namespace {

// Every screen canvas of a scene keeps clear of the ad banner while it shows.
void MakeRoomForBanner(engine::GameObject& object) {
    if (object.GetComponent<engine::ui::Canvas>()) {
        UIBannerSafeArea::AddTo(object);
        return;  // canvases inside it are laid out as part of it
    }
    for (engine::Transform* child : object.transform().Children()) {
        MakeRoomForBanner(child->gameObject());
    }
}

}  // namespace

// The first scene: the start-up controller with its loading view, and the build configuration.
void BuildSplashScene() {
    engine::GameObject* splash = engine::GameObject::Create("SplashScreen");
    BuildSplashScreen(splash);
    MakeRoomForBanner(*splash);
    auto* config = engine::GameObject::Create("HxGameConfig")->AddComponent<HxGameConfig>();
    config->FirstSongID = 0;
    config->APKVersionConfig = 1;
    // The build ships without a file store or remote configuration of its own; a launch can name
    // them. Without a remote configuration to wait for, the start-up does not wait.
    config->URLStorages = LaunchAddresses::Storages();
    config->IsWaitRemoteConfigLoaded =
        !LaunchAddresses::RemoteConfigUrl().empty() ||
        !services::AnalyticsService::Instance().Settings().remoteConfigUrl.empty();
}

// The loading scene of routed scene changes; the home and shop scenes hold only their root until
// their screens are built.
void BuildLoadingScene() {
    engine::GameObject* root = engine::GameObject::Create("LoadingScene");
    BuildLoadingScreen(root);
    MakeRoomForBanner(*root);
}
void BuildMenuHomeScene() {
    engine::GameObject* root = engine::GameObject::Create("MenuHome");
    BuildMenuHomeSceneContent(root);
    CommonPopUpTemplates::CreatePopUpLayer(root);
    MakeRoomForBanner(*root);
}

// The run: note reader, the runner with its camera and HUD, road container and plates, spawner,
// road clock and run manager.
void BuildMainGameScene() {
    MainGameState::ResetForSceneStart();
    RegisterRunTemplates();
    using engine::GameObject;
    GameObject* root = GameObject::Create("MainGame");
    auto* reader = GameObject::Create("JsonReader", root)->AddComponent<JsonReader>();
    GameObject* road = GameObject::Create("Road", root);
    const RunnerScene runner = BuildRunner(root, road);
    GameObject* player = runner.player;
    GameObject* posCreateBox = GameObject::Create("PosCreateBox", root);

    GameObject* roadBackGround = GameObject::Create("RoadBackGround", root);
    auto* plates = roadBackGround->AddComponent<RoadController>();
    plates->m_jsonReader = reader;
    plates->m_posCreateRoad = GameObject::Create("PosCreateRoad", root);

    auto* spawner = GameObject::Create("BoxSpawner", root)->AddComponent<BoxSpawner>();
    spawner->m_jsonReader = reader;
    spawner->m_posCreateBox = posCreateBox;
    spawner->m_parentRoad = road;
    spawner->m_playerPosition = player;
    spawner->m_swingController = runner.swing;

    auto* mapLoader = GameObject::Create("MapLoader", root)->AddComponent<MapLoaderController>();
    mapLoader->m_jsonReader = reader;
    mapLoader->m_boxSpawner = spawner;
    mapLoader->m_parentRoad = road;
    mapLoader->m_roadBackGround = roadBackGround;
    mapLoader->m_player = player;
    mapLoader->m_playerMoneyController = runner.money;
    mapLoader->m_roadEndGameTemplate = RunTemplateName::RoadEndGame;
    mapLoader->m_roadEndGameNewTemplate = RunTemplateName::RoadEndGameNew;
    BuildBeatLooks(root, mapLoader, reader, runner);

    // Made before the run manager, so the run's back sits under the popup that greets.
    RunPause* pause = BuildRunPause(root);
    auto* manager = GameObject::Create("MainGameManager", root)->AddComponent<MainGameManager>();
    manager->m_mapLoaderController = mapLoader;
    manager->m_playerScore = runner.score;
    pause->m_mainGameManager = manager;
    manager->m_hitFeedback = runner.hitFeedback;
    UIPopUpManager* popUpLayer = CommonPopUpTemplates::CreatePopUpLayer(root);

    auto* result =
        GameObject::Create("GameResultController", root)->AddComponent<GameResultController>();
    result->m_playerScore = runner.score;
    result->mainGameManager = manager;
    if (GameObject* canvas = popUpLayer ? popUpLayer->PopupCanvas.Get() : nullptr) {
        result->m_canvasUIPopup = canvas->GetComponent<engine::ui::Canvas>();
    }
    // The run's HUD gives way to the reward popups.
    for (engine::Transform* child : root->transform().Children()) {
        if (child->gameObject().Name() == "CanvasHUD") {
            result->m_arrayObjectsDisable.emplace_back(&child->gameObject());
        }
    }
    MakeRoomForBanner(*root);
}
void BuildShopScene() {
    engine::GameObject* root = engine::GameObject::Create("ShopSkin");
    BuildShopSceneContent(root);
    MakeRoomForBanner(*root);
}

}  // namespace Harbix::Gildrun
