#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/scenes/between_runs.h"
#include "game/shop/shop_templates.h"
#include "game/tracking/tracking_manager.h"
#include "game/ui/common_pop_up_templates.h"

namespace Harbix::Gildrun {

// The shop scene: the catalogue shop under its own popup layer (the short-coin notice).
void BuildShopSceneContent(engine::GameObject* root) {
    ShopTemplates::Register();
    ShopTemplates::BuildScreen(root);
    CommonPopUpTemplates::CreatePopUpLayer(root);
}

void RegisterShopTemplates() {
    ShopTemplates::Register();
}

}  // namespace Harbix::Gildrun
