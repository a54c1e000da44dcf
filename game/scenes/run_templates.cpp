#include "game/scenes/run_templates.h"

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/physics/box_collider.h"
#include "game/run/gildrun_config.h"
#include "game/scenes/module_templates.h"
#include "game/scenes/road_item.h"

namespace Harbix::Gildrun {
namespace {

// Trigger volumes by use, in road units.
constexpr glm::vec3 kPlateSize{10.0f, 0.2f, GildrunConfig::DistanceEachRoad};
constexpr glm::vec3 kEndRoadSize{10.0f, 1.0f, 30.0f};

void Register(std::string_view name, glm::vec3 size) {
    if (engine::Templates::Exists(name)) return;
    std::string templateName(name);
    engine::Templates::Register(templateName, [templateName, size](engine::GameObject* parent) {
        engine::GameObject* root = engine::GameObject::Create(templateName, parent);
        auto* collider = root->AddComponent<engine::BoxCollider>();
        collider->SetIsTrigger(true);
        collider->SetSize(size);
        root->AddComponent<RoadItem>()->TemplateName = templateName;
        return root;
    });
}

}  // namespace

void RegisterRunTemplates() {
    RegisterModuleTemplates();
    for (std::string_view name : GildrunConfig::RoadName) Register(name, kPlateSize);
    Register(RunTemplateName::RoadEndGame, kEndRoadSize);
    Register(RunTemplateName::RoadEndGameNew, kEndRoadSize);
}

}  // namespace Harbix::Gildrun
