/*
 * Turns a look number into an Outfit, and an Outfit into a jointed figure made of primitive
 * meshes. WealthOutfit and GateOutfit compose an outfit by wrapping Dress in WithHat, WithTie and
 * WithChain. BuildRunnerFigure then hangs the body as a tree of joints: the hips carry the legs
 * and torso, and the torso carries the arms and head. Positions and sizes below the figure's root
 * are in design units, and one scale on that root fits them to the requested height. The finished
 * joints are handed to a RunnerFigure component on the look.
 */
#include "game/scenes/runner_outfits.h"

#include <string>

#include <glm/vec3.hpp>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "game/player/runner_figure.h"
#include "game/scenes/scene_looks.h"

namespace Harbix::Gildrun::SceneLooks {
namespace {

using engine::GameObject;
using engine::MeshKind;

// The figure is drawn this tall (to the top of the head) and scaled to the look's height.
constexpr float kDesignHeight = 1.9f;
// Matches the leg's length: 0.92 less the hip offset 0.06, the shoe's offset 0.815 and half its
// thickness 0.045 is 0, the ground. Change it together with the numbers in Leg, or the soles float
// or sink.
constexpr float kHipsHeight = 0.92f;

// Palette shared by the wealth and gate outfits, as RGBA in the range 0 to 1.
constexpr glm::vec4 kSkinLight{0.98f, 0.82f, 0.68f, 1.0f};
constexpr glm::vec4 kSkinTan{0.86f, 0.64f, 0.46f, 1.0f};
constexpr glm::vec4 kSkinDeep{0.55f, 0.38f, 0.27f, 1.0f};
constexpr glm::vec4 kHairBrown{0.35f, 0.22f, 0.13f, 1.0f};
constexpr glm::vec4 kHairBlack{0.10f, 0.09f, 0.10f, 1.0f};
constexpr glm::vec4 kHairBlond{0.93f, 0.78f, 0.40f, 1.0f};
constexpr glm::vec4 kHairRed{0.75f, 0.32f, 0.14f, 1.0f};
constexpr glm::vec4 kBlack{0.12f, 0.12f, 0.14f, 1.0f};
constexpr glm::vec4 kWhite{0.94f, 0.94f, 0.92f, 1.0f};
constexpr glm::vec4 kDenim{0.22f, 0.32f, 0.55f, 1.0f};
constexpr glm::vec4 kGold{1.0f, 0.84f, 0.15f, 1.0f};
constexpr glm::vec4 kRed{0.85f, 0.15f, 0.20f, 1.0f};
constexpr glm::vec4 kEye{0.08f, 0.08f, 0.10f, 1.0f};

// Sets the five colours that have no default in Outfit, so an outfit should start here. Hat, tie
// and chain keep their defaults, which means not worn.
Outfit Dress(glm::vec4 shirt, glm::vec4 trousers, glm::vec4 shoes, glm::vec4 skin, glm::vec4 hair,
             float build) {
    Outfit outfit;
    outfit.shirt = shirt;
    outfit.trousers = trousers;
    outfit.shoes = shoes;
    outfit.skin = skin;
    outfit.hair = hair;
    outfit.build = build;
    return outfit;
}

// Works on its own copy and returns it, as do WithTie and WithChain, so the calls nest in any
// order and leave the other fields as they were.
Outfit WithHat(Outfit outfit, Hat hat, glm::vec4 color) {
    outfit.hat = hat;
    outfit.hatColor = color;
    return outfit;
}

Outfit WithTie(Outfit outfit, glm::vec4 color) {
    outfit.tie = true;
    outfit.tieColor = color;
    return outfit;
}

Outfit WithChain(Outfit outfit) {
    outfit.chain = true;
    return outfit;
}

// A joint has no mesh of its own. Its children are placed relative to it, so turning the joint
// swings them about this point.
GameObject* Joint(GameObject* parent, std::string name, glm::vec3 local) {
    GameObject* joint = GameObject::Create(std::move(name), parent);
    joint->transform().SetLocalPosition(local);
    return joint;
}

// The group sits at its parent's origin, so the meshes in it use the parent's coordinates. A
// hidden group is still built and can be switched on later without creating anything.
GameObject* Accessory(GameObject* parent, std::string_view name, bool shown) {
    GameObject* group = Joint(parent, std::string(name), glm::vec3(0.0f));
    group->SetActive(shown);
    return group;
}

// An arm hanging from its shoulder: sleeve and hand.
GameObject* Arm(GameObject* torso, std::string_view side, float x, const Outfit& outfit) {
    // The joint is at the shoulder and the meshes hang below it, so a rotation of the joint swings
    // the whole arm from its top end.
    GameObject* arm = Joint(torso, "Arm" + std::string(side), {x, 0.54f, 0.0f});
    Mesh(arm, "Sleeve" + std::string(side), MeshKind::Capsule, {0.13f, 0.56f, 0.13f}, outfit.shirt,
         {0.0f, -0.26f, 0.0f});
    Mesh(arm, "Hand" + std::string(side), MeshKind::Sphere, {0.14f, 0.14f, 0.14f}, outfit.skin,
         {0.0f, -0.56f, 0.02f});
    return arm;
}

// A leg from the hip: trouser leg and shoe, its sole on the ground at rest.
GameObject* Leg(GameObject* hips, std::string_view side, float x, const Outfit& outfit) {
    // Rotates about the hip in the same way. The trouser leg ends at -0.81, inside the shoe whose
    // top is at -0.77, so no gap shows at the ankle.
    GameObject* leg = Joint(hips, "Leg" + std::string(side), {x, -0.06f, 0.0f});
    Mesh(leg, "Trouser" + std::string(side), MeshKind::Capsule, {0.17f, 0.82f, 0.17f},
         outfit.trousers, {0.0f, -0.40f, 0.0f});
    Mesh(leg, "Shoe" + std::string(side), MeshKind::Box, {0.17f, 0.09f, 0.28f}, outfit.shoes,
         {0.0f, -0.815f, 0.05f});
    return leg;
}

// Every hat, on the head joint; the top of the head is at 0.41.
void Hats(GameObject* head, const Outfit& outfit) {
    const glm::vec4 c = outfit.hatColor;
    auto shown = [&outfit](Hat hat) { return outfit.hat == hat; };
    // The index into kHatNames is the Hat value, so these literals must follow the enum's order: 1
    // is Cap, 5 is Beanie. The cap's width of 0.39 just exceeds the hair's 0.38, which keeps the
    // hair from poking through its sides.
    GameObject* cap = Accessory(head, kHatNames[1], shown(Hat::Cap));
    Mesh(cap, "Crown", MeshKind::Sphere, {0.39f, 0.2f, 0.39f}, c, {0.0f, 0.36f, 0.0f});
    Mesh(cap, "Visor", MeshKind::Box, {0.26f, 0.03f, 0.2f}, c, {0.0f, 0.33f, 0.2f});

    GameObject* top = Accessory(head, kHatNames[2], shown(Hat::TopHat));
    Mesh(top, "Brim", MeshKind::Cylinder, {0.52f, 0.04f, 0.52f}, c, {0.0f, 0.38f, 0.0f});
    Mesh(top, "Crown", MeshKind::Cylinder, {0.32f, 0.38f, 0.32f}, c, {0.0f, 0.58f, 0.0f});
    // Slightly wider than the hat's 0.32 cylinder, so the band stands 0.005 proud all round
    // instead of being hidden inside it.
    Mesh(top, "Band", MeshKind::Cylinder, {0.33f, 0.06f, 0.33f}, kRed, {0.0f, 0.43f, 0.0f});

    GameObject* crown = Accessory(head, kHatNames[3], shown(Hat::Crown));
    Mesh(crown, "Ring", MeshKind::Cylinder, {0.36f, 0.12f, 0.36f}, c, {0.0f, 0.42f, 0.0f});
    // Puts one point at each corner of a square: i = 0 to 3 gives (x, z) signs ++, -+, +-, --. A
    // point reaches down to 0.46 while the ring's top is at 0.48, so the two overlap and look
    // joined.
    for (int i = 0; i < 4; ++i) {
        const float x = i % 2 == 0 ? 0.12f : -0.12f;
        const float z = i < 2 ? 0.12f : -0.12f;
        Mesh(crown, "Point" + std::to_string(i), MeshKind::Box, {0.07f, 0.12f, 0.07f}, c,
             {x, 0.52f, z});
    }
    Mesh(crown, "Gem", MeshKind::Sphere, {0.07f, 0.07f, 0.07f}, kRed, {0.0f, 0.42f, 0.18f});

    GameObject* cowboy = Accessory(head, kHatNames[4], shown(Hat::Cowboy));
    // Wider across than from front to back, which makes the brim oval.
    Mesh(cowboy, "Brim", MeshKind::Cylinder, {0.7f, 0.03f, 0.62f}, c, {0.0f, 0.37f, 0.0f});
    Mesh(cowboy, "Crown", MeshKind::Cylinder, {0.32f, 0.2f, 0.32f}, c, {0.0f, 0.47f, 0.0f});

    GameObject* beanie = Accessory(head, kHatNames[5], shown(Hat::Beanie));
    Mesh(beanie, "Knit", MeshKind::Sphere, {0.4f, 0.3f, 0.4f}, c, {0.0f, 0.36f, -0.01f});
    Mesh(beanie, "Pompom", MeshKind::Sphere, {0.12f, 0.12f, 0.12f}, kWhite, {0.0f, 0.52f, 0.0f});
}

}  // namespace

// The look picks clothes, accessories and build, while newCharacter changes just skin and hair.
// The shirt comes from LookColor, so it stays in step with that palette. Looks past 3 wrap round:
// 4 gives the Broke outfit again.
Outfit WealthOutfit(std::size_t look, bool newCharacter) {
    const glm::vec4 skin = newCharacter ? kSkinDeep : kSkinLight;
    const glm::vec4 hair = newCharacter ? kHairBlack : kHairBrown;
    switch (look % 4) {
        case 0:  // Broke: a worn cap, patched clothes
            return WithHat(Dress(LookColor(0), {0.40f, 0.33f, 0.26f, 1.0f},
                                 {0.35f, 0.33f, 0.32f, 1.0f}, skin, hair, 0.92f),
                           Hat::Cap, {0.42f, 0.30f, 0.22f, 1.0f});
        case 1:  // Decent: an office shirt and a red tie
            return WithTie(
                Dress(LookColor(1), {0.20f, 0.22f, 0.32f, 1.0f}, kBlack, skin, hair, 1.0f), kRed);
        case 2:  // Wealthy: a velvet suit and a top hat
            return WithHat(Dress(LookColor(2), kBlack, kBlack, skin, hair, 1.06f), Hat::TopHat,
                           kBlack);
        default:  // Billionnaire: a gold suit, a crown and a gold chain
            return WithChain(
                WithHat(Dress(LookColor(3), kWhite, kWhite, skin, hair, 1.12f), Hat::Crown, kGold));
    }
}

// Wraps at ten, so 13 dresses like 3. The case order is the gate look's number; moving a case
// changes which gate gives which outfit.
Outfit GateOutfit(std::size_t look) {
    switch (look % 10) {
        case 0:  // the jogger
            return WithHat(
                Dress({0.15f, 0.70f, 0.65f, 1.0f}, kBlack, kWhite, kSkinLight, kHairBlond, 0.95f),
                Hat::Cap, kWhite);
        case 1:  // the date
            return WithTie(Dress({0.90f, 0.40f, 0.55f, 1.0f}, kWhite, {0.55f, 0.25f, 0.2f, 1.0f},
                                 kSkinTan, kHairBlack, 1.0f),
                           kBlack);
        case 2:  // the worker
            return WithHat(Dress({0.98f, 0.50f, 0.10f, 1.0f}, kDenim, {0.40f, 0.28f, 0.18f, 1.0f},
                                 kSkinDeep, kHairBlack, 1.05f),
                           Hat::Beanie, {0.95f, 0.85f, 0.15f, 1.0f});
        case 3:  // the shopper
            return WithChain(Dress({0.95f, 0.30f, 0.75f, 1.0f}, {0.25f, 0.20f, 0.40f, 1.0f}, kWhite,
                                   kSkinLight, kHairRed, 0.95f));
        case 4:  // the coin trader
            return WithChain(WithHat(
                Dress({0.98f, 0.72f, 0.20f, 1.0f}, kBlack, kBlack, kSkinTan, kHairBrown, 1.0f),
                Hat::Cap, kBlack));
        case 5:  // the virtual world's visitor
            return WithHat(Dress({0.35f, 0.25f, 0.85f, 1.0f}, {0.15f, 0.85f, 0.90f, 1.0f}, kWhite,
                                 kSkinLight, kHairBlack, 1.0f),
                           Hat::Beanie, {0.15f, 0.85f, 0.90f, 1.0f});
        case 6:  // the student
            return WithTie(
                Dress(kWhite, {0.20f, 0.30f, 0.20f, 1.0f}, kBlack, kSkinDeep, kHairBrown, 0.95f),
                {0.20f, 0.45f, 0.25f, 1.0f});
        case 7:  // the rancher taking it easy
            return WithHat(Dress({0.80f, 0.25f, 0.20f, 1.0f}, kDenim, {0.45f, 0.28f, 0.15f, 1.0f},
                                 kSkinTan, kHairBlond, 1.05f),
                           Hat::Cowboy, {0.60f, 0.42f, 0.25f, 1.0f});
        case 8:  // the investor
            return WithTie(WithHat(Dress({0.20f, 0.22f, 0.26f, 1.0f}, {0.20f, 0.22f, 0.26f, 1.0f},
                                         kBlack, kSkinLight, kHairBrown, 1.1f),
                                   Hat::TopHat, kBlack),
                           kGold);
        default:  // the big spender
            return WithChain(WithHat(
                Dress({0.55f, 0.10f, 0.20f, 1.0f}, kGold, kGold, kSkinTan, kHairBlack, 1.12f),
                Hat::Crown, kGold));
    }
}

RunnerFigure* BuildRunnerFigure(GameObject& look, float height, const Outfit& outfit) {
    // The build is multiplied into widths and side offsets rather than set as a scale on a joint,
    // since a scale would also stretch the head and limbs below it.
    const float b = outfit.build;
    // The look's origin is at mid-height, so the root drops by half the height to reach the
    // ground. That offset is in the look's own units, outside the scale set next. For a height of
    // 1.7 the root is at -0.85 and the scale is 1.7 / 1.9, about 0.89.
    GameObject* root = Joint(&look, "Figure", {0.0f, -0.5f * height, 0.0f});
    root->transform().SetLocalScale(glm::vec3(height / kDesignHeight));

    GameObject* hips = Joint(root, "Hips", {0.0f, kHipsHeight, 0.0f});
    Mesh(hips, "Pelvis", MeshKind::Box, {0.40f * b, 0.20f, 0.24f}, outfit.trousers,
         {0.0f, -0.02f, 0.0f});
    GameObject* legL = Leg(hips, "L", 0.11f * b, outfit);
    GameObject* legR = Leg(hips, "R", -0.11f * b, outfit);

    GameObject* torso = Joint(hips, "Torso", {0.0f, 0.08f, 0.0f});
    Mesh(torso, "Chest", MeshKind::Box, {0.50f * b, 0.58f, 0.28f}, outfit.shirt,
         {0.0f, 0.29f, 0.0f});
    // A little wider and deeper than the chest, so its faces do not coincide with the chest's and
    // flicker.
    Mesh(torso, "Belt", MeshKind::Box, {0.51f * b, 0.06f, 0.29f}, outfit.shoes,
         {0.0f, 0.03f, 0.0f});
    // Half the chest's width plus 0.07 puts the 0.13 wide sleeve just outside the chest at any
    // build. With a build of 1.12 the shoulder is at 0.28 + 0.07 = 0.35. The L side is +x for arms
    // and legs alike.
    GameObject* armL = Arm(torso, "L", 0.25f * b + 0.07f, outfit);
    GameObject* armR = Arm(torso, "R", -(0.25f * b + 0.07f), outfit);
    // An empty mounting point 0.01 behind the chest's back face at -0.14. As a child of the torso,
    // it follows the torso's movement.
    Joint(torso, std::string(kWingAnchorName), {0.0f, 0.38f, -0.15f});

    // The chest's front face is at z = 0.14, so tie and chain pieces are centred at 0.15 or 0.16
    // to show in front of it.
    GameObject* tie = Accessory(torso, kTieName, outfit.tie);
    Mesh(tie, "Knot", MeshKind::Box, {0.1f, 0.07f, 0.03f}, outfit.tieColor, {0.0f, 0.52f, 0.15f});
    Mesh(tie, "Blade", MeshKind::Box, {0.09f, 0.34f, 0.02f}, outfit.tieColor, {0.0f, 0.31f, 0.15f});

    GameObject* chain = Accessory(torso, kChainName, outfit.chain);
    for (int side = 0; side < 2; ++side) {
        // Mirrors both the offset and the tilt, so the two links are symmetric about the middle of
        // the chest.
        const float sign = side == 0 ? 1.0f : -1.0f;
        GameObject* link = Mesh(chain, side == 0 ? "LinksL" : "LinksR", MeshKind::Box,
                                {0.04f, 0.26f, 0.03f}, kGold, {0.08f * sign, 0.45f, 0.15f});
        link->transform().SetLocalEulerAngles({0.0f, 0.0f, 35.0f * sign});
    }
    // The cylinder is a thin disc along its y axis; a quarter turn about x makes the flat side
    // face forward.
    Mesh(chain, "Medal", MeshKind::Cylinder, {0.13f, 0.03f, 0.13f}, kGold, {0.0f, 0.34f, 0.16f})
        ->transform()
        .SetLocalEulerAngles({90.0f, 0.0f, 0.0f});

    GameObject* head = Joint(torso, "Head", {0.0f, 0.60f, 0.0f});
    Mesh(head, "Neck", MeshKind::Cylinder, {0.13f, 0.1f, 0.13f}, outfit.skin, {0.0f, 0.02f, 0.0f});
    Mesh(head, "Face", MeshKind::Sphere, {0.36f, 0.38f, 0.36f}, outfit.skin, {0.0f, 0.22f, 0.0f});
    Mesh(head, "Hair", MeshKind::Sphere, {0.38f, 0.22f, 0.38f}, outfit.hair,
         {0.0f, 0.31f, -0.025f});
    // The face sphere's surface is near z = 0.165 at this spot, so eyes centred at 0.17 stand
    // partly out of it. They also mark +z as the figure's front.
    Mesh(head, "EyeL", MeshKind::Sphere, {0.05f, 0.06f, 0.03f}, kEye, {0.07f, 0.24f, 0.17f});
    Mesh(head, "EyeR", MeshKind::Sphere, {0.05f, 0.06f, 0.03f}, kEye, {-0.07f, 0.24f, 0.17f});
    Hats(head, outfit);

    auto* figure = look.AddComponent<RunnerFigure>();
    // The animator is looked up, not added, so the look should have one before this call.
    figure->m_animator = look.GetComponent<engine::Animator>();
    figure->m_root = root;
    figure->m_hips = hips;
    figure->m_torso = torso;
    figure->m_head = head;
    figure->m_armL = armL;
    figure->m_armR = armR;
    figure->m_legL = legL;
    figure->m_legR = legR;
    // The rest height in design units, the same value the hips joint was placed at, so the figure
    // can relate hip movement to its standing pose.
    figure->m_hipsHeight = kHipsHeight;
    return figure;
}

}  // namespace Harbix::Gildrun::SceneLooks
