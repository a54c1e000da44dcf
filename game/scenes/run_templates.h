#pragma once
// Templates of the run's pooled items: the 24 note kinds (GildrunConfig::ListPropsName) with
// their modules, the tutorial arrow (TutInGame) and the effects (module_templates.h), the road
// plates (RoadName) and both end-of-road pieces. Each road item is a trigger box with a RoadItem.
#include <string_view>

namespace engine {
class GameObject;
}

namespace Harbix::Gildrun {

struct RunTemplateName {
    static constexpr std::string_view RoadEndGame = "Road_EndGame";
    static constexpr std::string_view RoadEndGameNew = "Road_EndGame_New";
};

// Registers each template once per process (a later call keeps the existing ones).
void RegisterRunTemplates();

class RunPause;
// The run's pause under `root`: its controller, and on the run's HUD (root/CanvasHUD, built
// before) the pause button and the countdown.
RunPause* BuildRunPause(engine::GameObject* root);

}  // namespace Harbix::Gildrun
