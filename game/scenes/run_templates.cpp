#include "game/scenes/run_templates.h"

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/rules/gildrun_config.h"
#include "game/run/run_pause.h"
#include "game/run/ui_pop_up_pause.h"
#include "game/scenes/end_road_templates.h"
#include "game/scenes/module_templates.h"
#include "game/scenes/road_item.h"
#include "game/scenes/road_prop_looks.h"
#include "game/scenes/scene_looks.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_style.h"

namespace Harbix::Gildrun {
namespace {

// Trigger volumes by use, in road units.
constexpr glm::vec3 kPlateSize{10.0f, 0.2f, GildrunConfig::DistanceEachRoad};
constexpr glm::vec3 kEndRoadSize{10.0f, 1.0f, 30.0f};

// What a piece looks like; it is laid from its origin forward or back along z.
using Dress = void (*)(engine::GameObject& root, std::string_view name);

void Register(std::string_view name, glm::vec3 size, Dress dress) {
    if (engine::Templates::Exists(name)) return;
    // The lambda needs a string of its own: a view owns nothing, and its text could be gone by the
    // time the factory runs.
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
    PropLooks::DressPlate(root, centre, SceneLooks::kRoadWidth, length);
}

}  // namespace

void RegisterRunTemplates() {
    RegisterModuleTemplates();
    for (std::string_view name : GildrunConfig::RoadName) Register(name, kPlateSize, DressPlate);
    Register(RunTemplateName::RoadEndGame, kEndRoadSize, DressThrowEndRoad);
    Register(RunTemplateName::RoadEndGameNew, kEndRoadSize, DressStepsEndRoad);
    RegisterWeaponTemplates();
    if (!engine::Templates::Exists(UIPopUpPause::ResourcePathUIPopUpPause)) {
        UIPopUpPause::RegisterTemplate();
    }
}

RunPause* BuildRunPause(engine::GameObject* root) {
    namespace Style = UIStyle;
    using engine::GameObject;
    auto* pause = GameObject::Create("RunPause", root)->AddComponent<RunPause>();
    GameObject* hud = nullptr;
    for (engine::Transform* child : root->transform().Children()) {
        if (child->gameObject().Name() == "CanvasHUD") hud = &child->gameObject();
    }
    if (!hud) return pause;  // no HUD: the back key and the focus still pause

    // Top right, away from the steering thumb and from the level badge in the middle; anchored
    // to the corner so that narrow and tall screens keep it whole.
    constexpr glm::vec2 kButton{150.0f, 150.0f};
    constexpr glm::vec2 kCorner{-110.0f, -120.0f};
    GameObject* button = GameObject::Create("ButtonPause", hud);
    auto* rect = button->AddComponent<engine::ui::RectTransform>();
    rect->anchorMin = rect->anchorMax = glm::vec2(1.0f);
    rect->sizeDelta = kButton;
    rect->SetAnchoredPosition(kCorner);
    const engine::Handle<RunPause> self(pause);
    button->AddComponent<UIButton>()->AddListener([self] {
        if (RunPause* p = self.Get()) p->OnButtonPause();
    });
    Style::DressButton(*button, {kCorner.x, kCorner.y, 0.0f}, kButton, Style::kPurpleDark, "");
    for (float x : {-22.0f, 22.0f}) {
        Style::PanelChild(button, "Bar", {x, 0.0f, 0.0f}, {26.0f, 76.0f}, Style::kWhite, 8.0f)
            ->raycastTarget = false;
    }
    pause->m_buttonPause = button;

    // The countdown: one big number in the middle of the road, on a dark disc that keeps it
    // readable over whatever the road shows.
    GameObject* countdown = GameObject::Create("PauseCountdown", hud);
    countdown->transform().SetLocalPosition({0.0f, 150.0f, 0.0f});
    Style::Panel(*countdown, {360.0f, 360.0f}, Style::kPurpleDark, 180.0f)->raycastTarget = false;
    engine::ui::Text* number =
        Style::Label(countdown, "TxtCountdown", "3", glm::vec3(0.0f), 260.0f, Style::kGold);
    number->outlineWidth = 10.0f;
    pause->m_objCountdown = countdown;
    pause->m_txtCountdown = number;
    return pause;
}

}  // namespace Harbix::Gildrun
