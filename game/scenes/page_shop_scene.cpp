#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "game/debug_tool/gm_manager.h"
#include "game/debug_tool/ui_button_gm_tool.h"
#include "game/scenes/between_runs.h"
#include "game/shop/ui_pop_up_shop_skin.h"

namespace Harbix::Gildrun {

void RegisterPageShopTemplates() {
    if (!engine::Templates::Exists(UIPopUpShopSkin::ResourcePathUIPopUpShopSkin)) {
        UIPopUpShopSkin::RegisterTemplate();
    }
    if (!engine::Templates::Exists(GMManager::ResourcePathGMTool)) {
        GMManager::RegisterTemplate();
    }
}

// The tool's button lives on its own scene-surviving canvas, made after the first scene has
// set up the build configuration (which decides debug mode).
void ConnectDebugTool() {
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return;
    world->Scenes().AddSceneLoaded(
        [](const engine::Scene&) { UIButtonGMTool::CreateToolButton(); });
}

}  // namespace Harbix::Gildrun
