#include "game/scenes/between_runs.h"

namespace Harbix::Gildrun {

void ConnectUiServices() {}

}  // namespace Harbix::Gildrun
