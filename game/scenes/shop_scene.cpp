#include "game/scenes/between_runs.h"

namespace Harbix::Gildrun {

void BuildShopSceneContent(engine::GameObject*) {}
void RegisterShopTemplates() {}

}  // namespace Harbix::Gildrun
