#pragma once
// The screens between runs and the services around them, each built in its own file of this
// folder: the home menu's song list, the shop scene's catalogue shop, the page shop and the debug
// tool. Called by the scene builders, the template registration and the service wiring of a
// launch.
namespace engine {
class GameObject;
}

namespace Harbix::Gildrun {

// game/scenes/menu_home_scene.cpp: the song list in the home menu scene.
void BuildMenuHomeSceneContent(engine::GameObject* root);
void RegisterSongListTemplates();

// game/scenes/shop_scene.cpp: the catalogue shop in the shop scene.
void BuildShopSceneContent(engine::GameObject* root);
void RegisterShopTemplates();

// game/scenes/page_shop_scene.cpp: the page shop popup and the debug tool.
void RegisterPageShopTemplates();
void ConnectDebugTool();

}  // namespace Harbix::Gildrun
