#include "game/scenes/scene_builders.h"

#include "engine/core/game_object.h"

namespace Harbix::Gildrun {

// The first scene carries the build configuration; the start-up controller joins it later.
void BuildSplashScene() { engine::GameObject::Create("SplashScreen"); }

// The other scenes hold only their root until their screens are built.
void BuildLoadingScene() { engine::GameObject::Create("LoadingScene"); }
void BuildMenuHomeScene() { engine::GameObject::Create("MenuHome"); }
void BuildMainGameScene() { engine::GameObject::Create("MainGame"); }
void BuildShopScene() { engine::GameObject::Create("ShopSkin"); }

}  // namespace Harbix::Gildrun
