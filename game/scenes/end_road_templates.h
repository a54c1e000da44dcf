#pragma once
// The contents of the two end-of-road pieces, built on a root that already carries its trigger
// box and RoadItem: the classic balloon road of the throw finale, and the staircase of the new
// end road. Also the finale's weapon templates (GildrunConfig::WeaponName).
#include <string_view>

namespace engine {
class GameObject;
}

namespace Harbix::Gildrun {

void DressThrowEndRoad(engine::GameObject& root, std::string_view name);
void DressStepsEndRoad(engine::GameObject& root, std::string_view name);
// Registers each weapon template once per process.
void RegisterWeaponTemplates();

}  // namespace Harbix::Gildrun
