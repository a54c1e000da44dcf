/*
 * Supplies the shared colours, sizes and primitive-mesh models of the run scene. Props, shadows,
 * plates, gates and wealth looks are answered by plain lookups from a kind, name or number, with
 * fallbacks for values not listed. Mesh is the building block that Pet and Wing use to turn the
 * SkinShapes part tables into objects. Those two also attach the behaviour component and fill in
 * the pivots it is to move, so a part's role or side decides where it ends up.
 */
#include "game/scenes/scene_looks.h"

#include <algorithm>
#include <array>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/player/pet_behaviour.h"
#include "game/player/wing_flap.h"
#include "game/profile/skin_shapes.h"

namespace Harbix::Gildrun::SceneLooks {
namespace {

using engine::MeshKind;

// Indexed by wealth look, poorest first. Its length is also the wrap-around for LookColor and
// LookSize, so a fifth colour would add a fifth size step as well.
constexpr std::array<glm::vec4, 4> kWealthColors = {{
    {0.62f, 0.55f, 0.50f, 1.0f},  // Broke: worn brown-grey
    {0.35f, 0.55f, 0.85f, 1.0f},  // Decent: office blue
    {0.55f, 0.30f, 0.75f, 1.0f},  // Wealthy: velvet purple
    {0.95f, 0.78f, 0.20f, 1.0f},  // Billionnaire: gold
}};

}  // namespace

// Kinds without a case get a 0.6 cube in kGain. ShadowRadius reads the size from here, so resizing
// a prop also resizes its shadow.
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

// A radius of 0 means no shadow. SawBlade, Thief and RichMan have fixed radii because PropLook has
// no entry for them and would give its fallback cube's size.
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
            // Takes 0.6 of the wider ground side, at least 0.3, then adds 0.1. An ATM 0.8 wide
            // gives 0.48 + 0.1 = 0.58; a carrot 0.25 wide gives 0.15, raised to 0.3, so 0.4.
            return std::max(std::max(size.x, size.z) * 0.6f, 0.3f) + 0.1f;
        }
    }
}

// The match is exact and case-sensitive; an unlisted name falls through to grey.
glm::vec4 RoadColor(std::string_view plateName) {
    if (plateName == "Road_Yellow") return {0.80f, 0.70f, 0.42f, 1.0f};
    if (plateName == "Road_Purple") return {0.45f, 0.40f, 0.60f, 1.0f};
    if (plateName == "Road_Blue") return {0.36f, 0.46f, 0.62f, 1.0f};
    return {0.45f, 0.46f, 0.50f, 1.0f};  // the greys
}

// The theme shifts one channel in five steps, red for gains and green for losses, so gates vary
// while staying greenish or reddish. Theme 7 is step 2, a shade of 0.16: a gain gate's red becomes
// 0.36, a loss gate's green 0.41. Alpha is 0.75 for both.
glm::vec4 GateColor(bool gains, std::size_t theme) {
    const float shade = 0.08f * static_cast<float>(theme % 5);
    return gains ? glm::vec4(0.20f + shade, 0.75f, 0.45f, 0.75f)
                 : glm::vec4(0.90f, 0.25f + shade, 0.25f, 0.75f);
}

// Wraps instead of failing, so look 5 takes colour 1.
glm::vec4 LookColor(std::size_t look) {
    return kWealthColors[look % kWealthColors.size()];
}

glm::vec3 LookSize(std::size_t look) {
    // Richer looks stand a little taller and wider.
    const float grow = 0.06f * static_cast<float>(look % kWealthColors.size());
    // Look 0 is 0.7 x 1.7 x 0.7 and look 3, with a grow of 0.18, is 0.88 x 1.88 x 0.88.
    return {0.7f + grow, 1.7f + grow, 0.7f + grow};
}

// Leaves the named bools false and the named triggers cleared. Resetting comes after setting, so
// no trigger stays pending to start a transition.
void PrimeAnimator(engine::Animator& animator, std::initializer_list<std::string_view> bools,
                   std::initializer_list<std::string_view> triggers) {
    for (std::string_view name : bools) animator.SetBool(name, false);
    for (std::string_view name : triggers) {
        animator.SetTrigger(name);
        animator.ResetTrigger(name);
    }
}

// The size goes to the renderer and not to the transform's scale, so objects parented to the
// result are not stretched. The position is the mesh's centre in the parent's space. The object is
// returned so that callers can rotate it.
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

namespace {

engine::MeshKind PartMesh(SkinShapes::PartForm form) {
    return form == SkinShapes::PartForm::Block ? MeshKind::Box : MeshKind::Sphere;
}

}  // namespace

engine::GameObject* Pet(engine::GameObject* parent, std::string_view name, std::size_t index) {
    using SkinShapes::PartRole;
    // The root keeps the old ball's place, which PetBehaviour moves from side to side; the model
    // stands on the road below it.
    engine::GameObject* pet = engine::GameObject::Create(std::string(name), parent);
    pet->transform().SetLocalPosition({1.2f, 0.25f, 0.4f});
    auto* behaviour = pet->AddComponent<PetBehaviour>();
    engine::GameObject* model =
        engine::GameObject::Create("Model" + std::string(SkinShapes::PetKind(index)), pet);
    // Cancels the root's 0.25 height, so the model's origin is at ground level. The scale is set
    // here and not on the root, which leaves the root's own offset unscaled.
    model->transform().SetLocalPosition({0.0f, -0.25f, 0.0f});
    model->transform().SetLocalScale(glm::vec3(kPetScale));
    for (const SkinShapes::Part& part : SkinShapes::PetParts(index)) {
        const std::string partName(part.name);
        if (part.role == PartRole::Body) {
            engine::GameObject* piece =
                Mesh(model, partName, PartMesh(part.form), part.size, part.color, part.center);
            piece->transform().SetLocalEulerAngles(part.euler);
            continue;
        }
        // Legs swing about the hip, the tail about its root: each hangs from a pivot there.
        const float reach = part.size.y * 0.5f;
        // Body parts have already been handled, so a role other than Tail is treated as a leg.
        const bool leg = part.role != PartRole::Tail;
        engine::GameObject* pivot = engine::GameObject::Create(partName + "Pivot", model);
        // Raises a leg's pivot to its top end, and the mesh is then lowered by the same amount. A
        // leg 0.4 long has its pivot 0.2 above its centre and its mesh 0.2 below the pivot, so
        // without rotation it rests where the table puts it.
        pivot->transform().SetLocalPosition(part.center +
                                            glm::vec3(0.0f, leg ? reach : 0.0f, 0.0f));
        // The table's angle goes on the pivot, not the mesh, so the part tilts about the joint it
        // swings from.
        pivot->transform().SetLocalEulerAngles(part.euler);
        Mesh(pivot, partName, PartMesh(part.form), part.size, part.color,
             {0.0f, leg ? -reach : 0.0f, 0.0f});
        // The two lists keep the leg pairs apart so the behaviour can move them separately.
        if (part.role == PartRole::LegPairA) behaviour->m_legsA.emplace_back(pivot);
        if (part.role == PartRole::LegPairB) behaviour->m_legsB.emplace_back(pivot);
        if (part.role == PartRole::Tail) {
            behaviour->m_tail = pivot;
            // Keeps the tail's resting angles beside its pivot, since moving the pivot overwrites
            // them. With several tail parts the last one wins.
            behaviour->m_tailRest = part.euler;
        }
    }
    return pet;
}

engine::GameObject* Wing(engine::GameObject* parent, std::string_view name, std::size_t index) {
    engine::GameObject* wings = engine::GameObject::Create(std::string(name), parent);
    auto* flap = wings->AddComponent<WingFlap>();
    // Builds the left half at side -1 and the right half at +1 from the same part table; s mirrors
    // whatever depends on the side.
    for (int side = -1; side <= 1; side += 2) {
        const float s = static_cast<float>(side);
        engine::GameObject* half =
            engine::GameObject::Create(std::string(side < 0 ? "WingLeft" : "WingRight") +
                                           std::string(SkinShapes::WingKind(index)),
                                       wings);
        // Moves each half out from the middle, leaving twice kWingRootGap between their roots. The
        // half's origin is the point it turns about when it flaps.
        half->transform().SetLocalPosition({s * SkinShapes::kWingRootGap, 0.0f, 0.0f});
        for (const SkinShapes::Part& part : SkinShapes::WingParts(index)) {
            // The table's wing is the right one seen from behind; behind is -z on the runner.
            engine::GameObject* piece =
                Mesh(half, std::string(part.name), PartMesh(part.form), part.size, part.color,
                     {s * part.center.x, part.center.y, -part.center.z});
            // A mirror across x = 0 keeps the turn about x and reverses those about y and z. The
            // right half, with s = 1, uses the table's angles unchanged.
            piece->transform().SetLocalEulerAngles(
                {part.euler.x, s * part.euler.y, s * part.euler.z});
        }
        (side < 0 ? flap->m_left : flap->m_right) = half;
    }
    return wings;
}

// Measured from the middle of the look: 0.3 of its height up, and 0.05 behind its back face. For
// the 0.7 x 1.7 x 0.7 look that is (0, 0.51, -0.40).
glm::vec3 WingMount(glm::vec3 lookSize) {
    return {0.0f, lookSize.y * 0.3f, -(lookSize.z * 0.5f + 0.05f)};
}

}  // namespace Harbix::Gildrun::SceneLooks
