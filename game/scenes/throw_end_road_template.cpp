#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "game/finale/list_ballon.h"
#include "game/finale/score_to_sprite.h"
#include "game/finale/trigger_end_game.h"
#include "game/finale/trigger_road_endgame.h"
#include "game/rules/finale_tuning.h"
#include "game/scenes/end_road_templates.h"
#include "game/scenes/scene_looks.h"

namespace Harbix::Gildrun {
namespace {

using engine::GameObject;
using engine::MeshKind;
namespace Tuning = FinaleTuning;

struct BallonLook {
    std::string_view name;
    glm::vec4 color;
    glm::vec4 digits;
};

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kInk{0.12f, 0.14f, 0.30f, 1.0f};
// Bright party colours, told apart at a glance; the digits contrast with each.
constexpr std::array<BallonLook, 6> kBallons = {{
    {"Ballon_Red", {0.95f, 0.22f, 0.25f, 1.0f}, kWhite},
    {"Ballon_Blue", {0.20f, 0.52f, 0.98f, 1.0f}, kWhite},
    {"Ballon_Yellow", {1.0f, 0.86f, 0.18f, 1.0f}, kInk},
    {"Ballon_Green", {0.26f, 0.82f, 0.38f, 1.0f}, kWhite},
    {"Ballon_Purple", {0.66f, 0.34f, 0.95f, 1.0f}, kWhite},
    {"Ballon_Orange", {1.0f, 0.55f, 0.15f, 1.0f}, kWhite},
}};
constexpr std::string_view kPlateTemplate = "Road_Ballon";

// A balloon: a body bigger than the runner floating over the middle of the road, a knot and a
// string down to the road, its number on the side facing the camera.
constexpr glm::vec3 kBodySize{2.4f, 2.8f, 2.4f};
constexpr float kBodyRise = 0.5f;  // body centre above the balloon's origin
constexpr float kNumberHeight = 1.1f;
constexpr int kBallonSlots = 3;
// The whole road height the weapon flies through, across the balloon.
constexpr glm::vec3 kBallonVolume{2.6f, 3.6f, 2.6f};
constexpr glm::vec3 kBallonVolumeCentre{0.0f, 0.2f, 0.0f};

// A plate spans one balloon spacing of road; it lies a little above the plain road.
constexpr float kPlateLength = 9.5f;
constexpr float kPlateThickness = 0.04f;
constexpr float kPlateTop = 0.03f;
constexpr glm::vec4 kPlateUnlit{0.90f, 0.90f, 0.95f, 1.0f};
constexpr glm::vec4 kPlateEdge{0.98f, 0.82f, 0.30f, 1.0f};
constexpr float kPlateNumberHeight = 1.6f;
constexpr int kPlateSlots = 3;
// A popped balloon's number stands where the balloon was, leaning back towards the sky.
constexpr glm::vec3 kPlateNumberRise{0.0f, 1.4f, 0.0f};
constexpr float kPlateNumberLean = 20.0f;

// The end marker: an arch across the road with the number after the last balloon.
constexpr float kArchHeight = 4.6f;
constexpr float kArchHalfWidth = 4.6f;
constexpr glm::vec4 kArchPost{0.98f, 0.82f, 0.30f, 1.0f};
constexpr glm::vec4 kArchBanner{0.90f, 0.20f, 0.35f, 1.0f};
constexpr glm::vec3 kEndVolume{10.0f, 5.0f, 1.5f};

// The row keeps the balloons' described local height (-3.8) and lifts them to kBalloonHeight;
// the plate parent does the same for the plates (-6.88).
constexpr float kRowY = Tuning::kBalloonHeight - ListBallon::BALLON_LOCAL_Y;
constexpr float kPlatesY = kPlateTop - ListBallon::ROAD_LOCAL_Y;

// The runner meets the end trigger as the end road's front edge reaches it.
constexpr float kEndTriggerZ = 0.5f;
constexpr glm::vec3 kEndTriggerSize{10.0f, 3.0f, 1.0f};
constexpr float kFinishLength = Tuning::kFirstBalloonLocalZ - kPlateLength * 0.5f;
// Over the plain road's surface (y 0), which still runs under the end road.
constexpr float kFinishTop = 0.015f;

float Spacing(int i) {
    return Tuning::kFirstBalloonLocalZ + Tuning::kBalloonSpacing * static_cast<float>(i);
}

GameObject* Hidden(GameObject* object) {
    object->SetActive(false);
    return object;
}

engine::BoxCollider* Volume(GameObject* object, glm::vec3 size, glm::vec3 centre) {
    auto* collider = object->AddComponent<engine::BoxCollider>();
    collider->SetIsTrigger(true);
    collider->SetSize(size);
    collider->SetCenter(centre);
    return collider;
}

engine::ParticleEffect* Effect(GameObject* parent, std::string name, glm::vec3 local,
                               std::string_view kind, glm::vec4 color, float duration, bool loop) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    object->transform().SetLocalPosition(local);
    auto* effect = object->AddComponent<engine::ParticleEffect>();
    effect->kind = std::string(kind);
    effect->color = color;
    effect->duration = duration;
    effect->loop = loop;
    Hidden(object);
    return effect;
}

GameObject* BuildBallon(const BallonLook& look, GameObject* parent) {
    GameObject* root = GameObject::Create(std::string(look.name), parent);
    Volume(root, kBallonVolume, kBallonVolumeCentre);
    GameObject* body = SceneLooks::Mesh(root, "Body", MeshKind::Sphere, kBodySize, look.color,
                                        {0.0f, kBodyRise, 0.0f});
    SceneLooks::Mesh(body, "Shine", MeshKind::Sphere, {0.45f, 0.6f, 0.3f},
                     {1.0f, 1.0f, 1.0f, 0.85f}, {-0.6f, 0.65f, -0.95f});
    const float bottom = kBodyRise - kBodySize.y * 0.5f;
    SceneLooks::Mesh(body, "Knot", MeshKind::Cylinder, {0.3f, 0.2f, 0.3f}, look.color,
                     {0.0f, bottom - kBodyRise - 0.05f, 0.0f});
    // From the knot down to the road surface (the balloon's origin floats kBalloonHeight up).
    const float stringTop = bottom - 0.15f;
    const float stringLength = stringTop + Tuning::kBalloonHeight;
    SceneLooks::Mesh(body, "String", MeshKind::Cylinder, {0.05f, stringLength, 0.05f},
                     {0.95f, 0.95f, 0.95f, 1.0f},
                     {0.0f, stringTop - stringLength * 0.5f - kBodyRise, 0.0f});
    // Two-digit numbers centred; a third digit reaches to the right.
    const float advance = kNumberHeight * 0.62f;
    ScoreToSprite::Create(body, kBallonSlots, kNumberHeight, look.digits,
                          {-advance * 0.5f, 0.0f, -kBodySize.z * 0.5f - 0.05f});
    Effect(root, "Pop", {0.0f, kBodyRise, 0.0f}, "change_skin", look.color, 0.8f, false);
    return root;
}

// The plate lies in its parent under the described rotation (-90, 90, 180): its local x runs
// along the road, local y across it and local z up.
GameObject* BuildPlate(GameObject* parent) {
    GameObject* root = GameObject::Create(std::string(kPlateTemplate), parent);
    // The number display first: the balloon row finds it as the plate's first child.
    const glm::quat plate = engine::QuatFromEuler(ListBallon::ROAD_LOCAL_EULER);
    const glm::quat toWorld = glm::inverse(plate);
    ScoreToSprite* number = ScoreToSprite::Create(root, kPlateSlots, kPlateNumberHeight, kWhite,
                                                  toWorld * kPlateNumberRise);
    number->transform().SetLocalRotation(toWorld *
                                         engine::QuatFromEuler({kPlateNumberLean, 0.0f, 0.0f}));
    Hidden(&number->gameObject());
    auto* renderer = root->AddComponent<engine::MeshRenderer>();
    renderer->mesh = MeshKind::Box;
    renderer->size = {kPlateLength, SceneLooks::kRoadWidth, kPlateThickness};
    renderer->color = kPlateUnlit;
    for (float side : {-1.0f, 1.0f}) {
        SceneLooks::Mesh(root, "Edge", MeshKind::Box, {kPlateLength, 0.3f, 0.12f}, kPlateEdge,
                         {0.0f, side * (SceneLooks::kRoadWidth * 0.5f - 0.15f), 0.05f});
    }
    return root;
}

GameObject* BuildEnd(GameObject* row, float z) {
    GameObject* end = GameObject::Create("End", row);
    end->transform().SetLocalPosition({0.0f, ListBallon::END_LOCAL_Y, z});
    // The road surface, in the marker's own frame.
    const float ground = -(kRowY + ListBallon::END_LOCAL_Y);
    Volume(end, kEndVolume, {0.0f, ground + kEndVolume.y * 0.5f, 0.0f});
    end->AddComponent<TriggerRoadEndgame>();
    for (float side : {-1.0f, 1.0f}) {
        SceneLooks::Mesh(end, "Post", MeshKind::Cylinder, {0.45f, kArchHeight, 0.45f}, kArchPost,
                         {side * kArchHalfWidth, ground + kArchHeight * 0.5f, 0.0f});
    }
    GameObject* banner = SceneLooks::Mesh(end, "Banner", MeshKind::Box, {9.6f, 1.6f, 0.25f},
                                          kArchBanner, {0.0f, ground + kArchHeight - 0.6f, 0.0f});
    ScoreToSprite::Create(banner, kPlateSlots, 1.2f, kWhite, {0.0f, 0.0f, -0.18f});
    return Hidden(end);
}

void RegisterFinaleTemplates() {
    for (const BallonLook& look : kBallons) {
        if (engine::Templates::Exists(look.name)) continue;
        engine::Templates::Register(std::string(look.name), [look](GameObject* parent) {
            return BuildBallon(look, parent);
        });
    }
    if (!engine::Templates::Exists(kPlateTemplate)) {
        engine::Templates::Register(std::string(kPlateTemplate), BuildPlate);
    }
}

}  // namespace

// From the front: the golden finish with the end trigger, the fireworks beside it, then the row
// of numbered balloons over their plates, and the arch after the last balloon.
void DressThrowEndRoad(GameObject& root, std::string_view /*name*/) {
    RegisterFinaleTemplates();
    SceneLooks::Mesh(&root, "Finish", MeshKind::Plane,
                     {SceneLooks::kRoadWidth, 0.03f, kFinishLength}, SceneLooks::kFinish,
                     {0.0f, kFinishTop, kFinishLength * 0.5f});
    SceneLooks::Mesh(&root, "Line", MeshKind::Plane, {SceneLooks::kRoadWidth, 0.04f, 0.6f},
                     SceneLooks::kLaneLine, {0.0f, kFinishTop + 0.01f, 0.3f});

    GameObject* row = GameObject::Create("Bongbay", &root);
    row->transform().SetLocalPosition({0.0f, kRowY, 0.0f});
    auto* balloons = row->AddComponent<ListBallon>();
    GameObject* plates = GameObject::Create("Roads", &root);
    plates->transform().SetLocalPosition({0.0f, kPlatesY, 0.0f});
    balloons->m_gobjParentRoad = plates;
    balloons->m_prefabsRoad = std::string(kPlateTemplate);
    for (const BallonLook& look : kBallons) balloons->m_prefabsBongBay.emplace_back(look.name);

    for (int i = 0; i < Tuning::kTemplateBalloons; ++i) {
        const BallonLook& look = kBallons[static_cast<std::size_t>(i) % kBallons.size()];
        GameObject* balloon = engine::Templates::Instantiate(look.name, row);
        GameObject* plate = engine::Templates::Instantiate(kPlateTemplate, plates);
        if (!balloon || !plate) return;  // logged by the templates
        balloon->transform().SetLocalPosition({0.0f, ListBallon::BALLON_LOCAL_Y, Spacing(i)});
        plate->transform().SetLocalPosition({0.0f, ListBallon::ROAD_LOCAL_Y, Spacing(i)});
        plate->transform().SetLocalEulerAngles(ListBallon::ROAD_LOCAL_EULER);
        balloons->AddBallon(Hidden(balloon));
        balloons->AddRoad(Hidden(plate), look.color);
    }
    // The arch stands on one more plate.
    const int last = Tuning::kTemplateBalloons;
    if (GameObject* plate = engine::Templates::Instantiate(kPlateTemplate, plates)) {
        plate->transform().SetLocalPosition({0.0f, ListBallon::ROAD_LOCAL_Y, Spacing(last)});
        plate->transform().SetLocalEulerAngles(ListBallon::ROAD_LOCAL_EULER);
        balloons->AddRoad(Hidden(plate), kPlateEdge);
    }
    balloons->m_gobjEnd = BuildEnd(row, Spacing(last));

    GameObject* trigger = GameObject::Create("TriggerEndGame", &root);
    trigger->transform().SetLocalPosition({0.0f, 0.0f, kEndTriggerZ});
    Volume(trigger, kEndTriggerSize, {0.0f, kEndTriggerSize.y * 0.5f, 0.0f});
    auto* endGame = trigger->AddComponent<TriggerEndGame>();
    endGame->m_Bongbay = row;
    const glm::vec4 sparks{1.0f, 0.85f, 0.35f, 1.0f};
    endGame->m_particle1 =
        &Effect(&root, "Firework1", {-4.8f, 3.0f, 6.0f}, "ui_fx_upgrade", sparks, 1.0f, true)
             ->gameObject();
    endGame->m_particle2 =
        &Effect(&root, "Firework2", {4.8f, 3.0f, 6.0f}, "ui_fx_upgrade", sparks, 1.0f, true)
             ->gameObject();
}

}  // namespace Harbix::Gildrun
