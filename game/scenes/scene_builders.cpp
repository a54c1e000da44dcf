#include "game/scenes/scene_builders.h"

#include "engine/core/game_object.h"
#include "game/content/hx_game_config.h"

namespace Harbix::Gildrun {

// The first scene carries the build configuration; the start-up controller joins it later.
void BuildSplashScene() {
    engine::GameObject::Create("SplashScreen");
    auto* config = engine::GameObject::Create("HxGameConfig")->AddComponent<HxGameConfig>();
    config->FirstSongID = 0;
    config->APKVersionConfig = 1;
    config->URLStorages = {};  // file store addresses: none configured yet
}

// The other scenes hold only their root until their screens are built.
void BuildLoadingScene() {
    engine::GameObject::Create("LoadingScene");
}
void BuildMenuHomeScene() {
    engine::GameObject::Create("MenuHome");
}
void BuildMainGameScene() {
    engine::GameObject::Create("MainGame");
}
void BuildShopScene() {
    engine::GameObject::Create("ShopSkin");
}

}  // namespace Harbix::Gildrun
