#include "game/scenes/game_boot.h"

#include "engine/core/world.h"
#include "game/scenes/scene_builders.h"
#include "game/shell/scene_id.h"

namespace Harbix::Gildrun {

void RegisterGame(engine::World& world) {
    engine::SceneManager& scenes = world.Scenes();
    scenes.Register(SceneID::SplashScreen, "SplashScreen", BuildSplashScene);
    scenes.Register(SceneID::LoadingScene, "LoadingScene", BuildLoadingScene);
    scenes.Register(SceneID::MenuHome, "MenuHome", BuildMenuHomeScene);
    scenes.Register(SceneID::MainGame, "MainGame", BuildMainGameScene);
    scenes.Register(SceneID::ShopSkin, "ShopSkin", BuildShopScene);
}

void BootGame(engine::World& world) {
    RegisterGame(world);
    world.Scenes().LoadScene(SceneID::SplashScreen);
}

}  // namespace Harbix::Gildrun
