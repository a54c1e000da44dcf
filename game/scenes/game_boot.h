#pragma once
// What a launch of the game does to a fresh world: register the scenes of the build and the
// templates, then open the first scene. The windowed app and the headless host both call it.
namespace engine {
class World;
}

namespace Harbix::Gildrun {

void RegisterGame(engine::World& world);
// RegisterGame, then load the first scene (it becomes active at the end of the first frame).
void BootGame(engine::World& world);

}  // namespace Harbix::Gildrun
