#include "game/scenes/between_runs.h"

namespace Harbix::Gildrun {

void BuildMenuHomeSceneContent(engine::GameObject*) {}
void RegisterSongListTemplates() {}

}  // namespace Harbix::Gildrun
