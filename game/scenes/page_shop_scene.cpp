#include "game/scenes/between_runs.h"

namespace Harbix::Gildrun {

void RegisterPageShopTemplates() {}
void ConnectDebugTool() {}

}  // namespace Harbix::Gildrun
