#pragma once
// The run's looks that move with the music: the beat clock over the road clock and what it
// drives (lane lights, finish, HUD score, picture zoom).
namespace engine {
class GameObject;
}

namespace Harbix::Gildrun {

class JsonReader;
class MapLoaderController;
struct RunnerScene;

void BuildBeatLooks(engine::GameObject* root, MapLoaderController* mapLoader, JsonReader* reader,
                    const RunnerScene& runner);

}  // namespace Harbix::Gildrun
