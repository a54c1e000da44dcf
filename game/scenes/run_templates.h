#pragma once
// Templates of the run's pooled items: the 24 note kinds (GildrunConfig::ListPropsName), the
// road plates (RoadName), both end-of-road pieces and the tutorial arrow (TutInGame). Each is a
// trigger box with a RoadItem; a kind whose module is not built yet still spawns, rides the road
// and goes back to the pool.
#include <string_view>

namespace Harbix::Gildrun {

struct RunTemplateName {
    static constexpr std::string_view RoadEndGame = "Road_EndGame";
    static constexpr std::string_view RoadEndGameNew = "Road_EndGame_New";
};

// Registers each template once per process (a later call keeps the existing ones).
void RegisterRunTemplates();

}  // namespace Harbix::Gildrun
