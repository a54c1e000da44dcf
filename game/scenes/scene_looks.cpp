#include "game/scenes/scene_looks.h"

#include <algorithm>
#include <array>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/player/pet_behaviour.h"

namespace Harbix::Gildrun::SceneLooks {
namespace {

using engine::MeshKind;

constexpr std::array<glm::vec4, 4> kWealthColors = {{
    {0.62f, 0.55f, 0.50f, 1.0f},  // Broke: worn brown-grey
    {0.35f, 0.55f, 0.85f, 1.0f},  // Decent: office blue
    {0.55f, 0.30f, 0.75f, 1.0f},  // Wealthy: velvet purple
    {0.95f, 0.78f, 0.20f, 1.0f},  // Billionnaire: gold
}};

}  // namespace

Prop PropLook(SoundType kind) {
    switch (kind) {
        case SoundType::Monney:
            return {MeshKind::Box, {0.6f, 0.06f, 0.32f}, kMoney};
        case SoundType::Apple:
            return {MeshKind::Sphere, {0.5f, 0.5f, 0.5f}, {0.85f, 0.15f, 0.15f, 1.0f}};
        case SoundType::FruitCustard:
            return {MeshKind::Sphere, {0.5f, 0.6f, 0.5f}, {0.55f, 0.75f, 0.25f, 1.0f}};
        case SoundType::Carrot:
            return {MeshKind::Cylinder, {0.25f, 0.7f, 0.25f}, {0.95f, 0.55f, 0.10f, 1.0f}};
        case SoundType::Chicken:
            return {MeshKind::Capsule, {0.35f, 0.6f, 0.35f}, {0.80f, 0.55f, 0.30f, 1.0f}};
        case SoundType::Dumbbell:
            return {MeshKind::Cylinder, {0.7f, 0.25f, 0.25f}, {0.30f, 0.45f, 0.90f, 1.0f}};
        case SoundType::Books:
            return {MeshKind::Box, {0.6f, 0.5f, 0.4f}, {0.25f, 0.55f, 0.45f, 1.0f}};
        case SoundType::Clock:
            return {MeshKind::Cylinder, {0.6f, 0.15f, 0.6f}, {0.90f, 0.90f, 0.85f, 1.0f}};
        case SoundType::ATM:
            return {MeshKind::Box, {0.8f, 1.4f, 0.6f}, {0.30f, 0.65f, 0.35f, 1.0f}};
        case SoundType::Casino:
            return {MeshKind::Box, {0.9f, 1.3f, 0.6f}, {0.75f, 0.15f, 0.55f, 1.0f}};
        case SoundType::Cake:
            return {MeshKind::Cylinder, {0.6f, 0.4f, 0.6f}, {0.95f, 0.60f, 0.75f, 1.0f}};
        case SoundType::Television:
            return {MeshKind::Box, {0.9f, 0.7f, 0.3f}, {0.15f, 0.15f, 0.18f, 1.0f}};
        case SoundType::Cart:
            return {MeshKind::Box, {0.8f, 0.6f, 0.6f}, {0.70f, 0.72f, 0.75f, 1.0f}};
        case SoundType::Bill:
            return {MeshKind::Quad, {0.6f, 0.8f, 0.0f}, kLoss};
        default:
            return {MeshKind::Box, {0.6f, 0.6f, 0.6f}, kGain};
    }
}

float ShadowRadius(SoundType kind) {
    switch (kind) {
        case SoundType::RectanglePortTrue:
        case SoundType::RectanglePortFalse:
        case SoundType::DanceFloor:
        case SoundType::DirtyFLoor:
        case SoundType::Springs:
        case SoundType::Railing:
        case SoundType::Swing:
            return 0.0f;
        case SoundType::SawBlade:
            return 0.8f;
        case SoundType::Thief:
            return 0.5f;
        case SoundType::RichMan:
            return 0.6f;
        default: {
            // A little wider than the prop's footprint, so small things still show one.
            const glm::vec3 size = PropLook(kind).size;
            return std::max(std::max(size.x, size.z) * 0.6f, 0.3f) + 0.1f;
        }
    }
}

glm::vec4 RoadColor(std::string_view plateName) {
    if (plateName == "Road_Yellow") return {0.80f, 0.70f, 0.42f, 1.0f};
    if (plateName == "Road_Purple") return {0.45f, 0.40f, 0.60f, 1.0f};
    if (plateName == "Road_Blue") return {0.36f, 0.46f, 0.62f, 1.0f};
    return {0.45f, 0.46f, 0.50f, 1.0f};  // the greys
}

glm::vec4 GateColor(bool gains, std::size_t theme) {
    const float shade = 0.08f * static_cast<float>(theme % 5);
    return gains ? glm::vec4(0.20f + shade, 0.75f, 0.45f, 0.75f)
                 : glm::vec4(0.90f, 0.25f + shade, 0.25f, 0.75f);
}

glm::vec4 LookColor(std::size_t look) {
    return kWealthColors[look % kWealthColors.size()];
}

glm::vec3 LookSize(std::size_t look) {
    // Richer looks stand a little taller and wider.
    const float grow = 0.06f * static_cast<float>(look % kWealthColors.size());
    return {0.7f + grow, 1.7f + grow, 0.7f + grow};
}

void PrimeAnimator(engine::Animator& animator, std::initializer_list<std::string_view> bools,
                   std::initializer_list<std::string_view> triggers) {
    for (std::string_view name : bools) animator.SetBool(name, false);
    for (std::string_view name : triggers) {
        animator.SetTrigger(name);
        animator.ResetTrigger(name);
    }
}

engine::GameObject* Mesh(engine::GameObject* parent, std::string name, engine::MeshKind mesh,
                         glm::vec3 size, glm::vec4 color, glm::vec3 localPosition) {
    engine::GameObject* object = engine::GameObject::Create(std::move(name), parent);
    object->transform().SetLocalPosition(localPosition);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->mesh = mesh;
    renderer->size = size;
    renderer->color = color;
    return object;
}

void DressLook(engine::GameObject& look, std::size_t index, float height) {
    constexpr glm::vec4 kSkin{0.98f, 0.82f, 0.68f, 1.0f};
    constexpr glm::vec4 kDark{0.15f, 0.15f, 0.18f, 1.0f};
    constexpr glm::vec4 kGold{1.0f, 0.84f, 0.15f, 1.0f};
    constexpr glm::vec4 kRed{0.85f, 0.15f, 0.2f, 1.0f};
    // The look's origin is its middle.
    const float top = height * 0.5f;
    Mesh(&look, "Head", MeshKind::Sphere, {0.42f, 0.42f, 0.42f}, kSkin, {0.0f, top + 0.12f, 0.0f});
    switch (index % kWealthColors.size()) {
        case 0:  // Broke: a worn cap
            Mesh(&look, "Cap", MeshKind::Cylinder, {0.44f, 0.1f, 0.44f}, {0.4f, 0.3f, 0.25f, 1.0f},
                 {0.0f, top + 0.32f, 0.0f});
            break;
        case 1:  // Decent: a red tie
            Mesh(&look, "Tie", MeshKind::Box, {0.1f, 0.4f, 0.04f}, kRed,
                 {0.0f, top - 0.35f, 0.37f});
            break;
        case 2:  // Wealthy: a top hat
            Mesh(&look, "Hat", MeshKind::Cylinder, {0.34f, 0.36f, 0.34f}, kDark,
                 {0.0f, top + 0.5f, 0.0f});
            Mesh(&look, "Brim", MeshKind::Cylinder, {0.52f, 0.04f, 0.52f}, kDark,
                 {0.0f, top + 0.32f, 0.0f});
            break;
        default:  // Billionnaire: a crown and a gold chain
            Mesh(&look, "Crown", MeshKind::Cylinder, {0.4f, 0.2f, 0.4f}, kGold,
                 {0.0f, top + 0.42f, 0.0f});
            Mesh(&look, "Chain", MeshKind::Box, {0.5f, 0.06f, 0.06f}, kGold,
                 {0.0f, top - 0.2f, 0.38f});
            break;
    }
}

engine::GameObject* Pet(engine::GameObject* parent, std::string_view name, std::size_t index) {
    constexpr std::array<glm::vec4, 3> colors = {{
        {0.95f, 0.65f, 0.30f, 1.0f},
        {0.85f, 0.85f, 0.90f, 1.0f},
        {0.40f, 0.30f, 0.25f, 1.0f},
    }};
    engine::GameObject* pet = Mesh(parent, std::string(name), MeshKind::Sphere, {0.5f, 0.45f, 0.6f},
                                   colors[index % colors.size()], {1.2f, 0.25f, 0.4f});
    pet->AddComponent<PetBehaviour>();
    return pet;
}

engine::GameObject* Wing(engine::GameObject* parent, std::string_view name, std::size_t index) {
    const float hue = 0.1f * static_cast<float>(index);
    return Mesh(parent, std::string(name), MeshKind::Quad, {0.9f, 0.5f, 0.0f},
                {0.9f - hue * 0.5f, 0.8f, 0.4f + hue * 0.5f, 0.9f}, glm::vec3(0.0f));
}

}  // namespace Harbix::Gildrun::SceneLooks
