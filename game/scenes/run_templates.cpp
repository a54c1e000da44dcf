#include "game/scenes/run_templates.h"

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/rules/gildrun_config.h"
#include "game/scenes/end_road_templates.h"
#include "game/scenes/module_templates.h"
#include "game/scenes/road_item.h"
#include "game/scenes/scene_looks.h"

namespace Harbix::Gildrun {
namespace {

// Trigger volumes by use, in road units.
constexpr glm::vec3 kPlateSize{10.0f, 0.2f, GildrunConfig::DistanceEachRoad};
constexpr glm::vec3 kEndRoadSize{10.0f, 1.0f, 30.0f};

// What a piece looks like; it is laid from its origin forward or back along z.
using Dress = void (*)(engine::GameObject& root, std::string_view name);

void Register(std::string_view name, glm::vec3 size, Dress dress) {
    if (engine::Templates::Exists(name)) return;
    std::string templateName(name);
    engine::Templates::Register(
        templateName, [templateName, size, dress](engine::GameObject* parent) {
            engine::GameObject* root = engine::GameObject::Create(templateName, parent);
            auto* collider = root->AddComponent<engine::BoxCollider>();
            collider->SetIsTrigger(true);
            collider->SetSize(size);
            root->AddComponent<RoadItem>()->TemplateName = templateName;
            dress(*root, templateName);
            return root;
        });
}

// A plate's origin is its front edge: it reaches DistanceEachRoad back from there.
void DressPlate(engine::GameObject& root, std::string_view name) {
    const float length = GildrunConfig::DistanceEachRoad;
    const glm::vec3 centre{0.0f, 0.0f, -length * 0.5f};
    SceneLooks::Mesh(&root, "Surface", engine::MeshKind::Plane,
                     {SceneLooks::kRoadWidth, 0.02f, length}, SceneLooks::RoadColor(name), centre);
    for (float x : {-1.5f, 1.5f}) {
        SceneLooks::Mesh(&root, "Lane", engine::MeshKind::Plane, {0.08f, 0.02f, length * 0.6f},
                         SceneLooks::kLaneLine, centre + glm::vec3(x, 0.01f, 0.0f));
    }
    for (float x : {-1.0f, 1.0f}) {
        SceneLooks::Mesh(
            &root, "Curb", engine::MeshKind::Box, {0.3f, 0.25f, length}, SceneLooks::kCurb,
            centre + glm::vec3(x * (SceneLooks::kRoadWidth + 0.3f) * 0.5f, 0.12f, 0.0f));
    }
}

}  // namespace

void RegisterRunTemplates() {
    RegisterModuleTemplates();
    for (std::string_view name : GildrunConfig::RoadName) Register(name, kPlateSize, DressPlate);
    Register(RunTemplateName::RoadEndGame, kEndRoadSize, DressThrowEndRoad);
    Register(RunTemplateName::RoadEndGameNew, kEndRoadSize, DressStepsEndRoad);
    RegisterWeaponTemplates();
}

}  // namespace Harbix::Gildrun
