/*
 * Builds the end road with the staircase finale and registers the templates of the weapons.
 * DressStepsEndRoad lays the floor and adds CutSceneEndGame to the root, then fills that
 * component's fields with the first step, a function that builds further steps, the hidden result
 * with its confetti, and a ramp of step colours. RegisterWeaponTemplates ties each weapon name to
 * a collider size, a spin and a model function; the weapon itself is only put together when its
 * template is instantiated.
 */
#include <array>
#include <cstddef>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/constant_force.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/finale/cinematic_tuning.h"
#include "game/finale/cut_scene_end_game.h"
#include "game/finale/end_game_step_item.h"
#include "game/finale/score_to_sprite.h"
#include "game/road/spin_object.h"
#include "game/rules/gildrun_config.h"
#include "game/scenes/end_road_templates.h"
#include "game/scenes/scene_looks.h"

namespace Harbix::Gildrun {
namespace {

namespace Tuning = CinematicTuning;
using engine::GameObject;
using engine::MeshKind;

constexpr glm::vec4 kNumber{1.0f, 1.0f, 1.0f, 1.0f};
// The steps overlap: only the top rise of a riser shows above the step below it.
constexpr float kRiserShown = Tuning::kStepRise;
constexpr float kNumberHeight = 0.26f;
// Enough for 10 + 3d + 29 at any distance level the staircase accepts.
constexpr int kNumberSlots = 6;
// The 1.5 in BuildStep's note offsets is the middle of the indexes 0 to 3, so another count needs
// another middle to keep the pile centred.
constexpr int kMoneyNotes = 4;
constexpr glm::vec3 kNoteSize{0.7f, 0.1f, 0.35f};
constexpr glm::vec4 kNoteEdge{0.20f, 0.55f, 0.25f, 1.0f};

// Blends linearly, alpha included: t = 0 gives a and t = 1 gives b. Nothing clamps t, so callers
// keep it within that range.
glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b, float t) {
    return a + (b - a) * t;
}

// One step: a wide low slab whose tread lies kClimbOffset.y above the step's origin, its number
// on the riser facing the runner, and a hidden pile of notes on the tread beside the runner.
EndGameStepItem* BuildStep(GameObject* parent) {
    GameObject* object = GameObject::Create("Step", parent);
    auto* step = object->AddComponent<EndGameStepItem>();
    const glm::vec3 size = Tuning::kStepSize;
    const float tread = Tuning::kClimbOffset.y;
    // The slab's centre lies half its height below the tread, which puts its top face exactly at
    // tread height.
    GameObject* ground = SceneLooks::Mesh(object, "Ground", MeshKind::Box, size, Tuning::kStepUnlit,
                                          {0.0f, tread - size.y * 0.5f, 0.0f});
    step->m_groundRenderer = ground->GetComponent<engine::MeshRenderer>();
    // Centred in the visible strip, half a rise below the tread, and 0.02 in front of the slab's
    // -z face so that the digits don't sink into it.
    step->m_score =
        ScoreToSprite::Create(object, kNumberSlots, kNumberHeight, kNumber,
                              {0.0f, tread - kRiserShown * 0.5f, -size.z * 0.5f - 0.02f});

    GameObject* money = GameObject::Create("Money", object);
    // The pile's origin is on the tread, 0.8 in from the slab's +x edge, so the heights of the
    // notes count from the tread.
    money->transform().SetLocalPosition({size.x * 0.5f - 0.8f, tread, 0.0f});
    for (int i = 0; i < kMoneyNotes; ++i) {
        const float k = static_cast<float>(i);
        // Notes stack without gaps: with a thickness of 0.1 their centres lie at 0.05, 0.15, 0.25
        // and 0.35. Small opposite shifts in x and z, and 12 more degrees of yaw per note, make
        // the pile look loosely dropped, while the alternating colours keep the notes apart.
        GameObject* note =
            SceneLooks::Mesh(money, "Note" + std::to_string(i), MeshKind::Box, kNoteSize,
                             i % 2 == 0 ? SceneLooks::kMoney : kNoteEdge,
                             {0.04f * (k - 1.5f), kNoteSize.y * (k + 0.5f), 0.03f * (1.5f - k)});
        note->transform().SetLocalEulerAngles({0.0f, 12.0f * k, 0.0f});
    }
    money->SetActive(false);
    step->m_money = money;
    return step;
}

// The result over the step reached: a big gold number on a dark plate, and the confetti that
// bursts from behind it. Hidden until the staircase reveals them.
constexpr float kRevealDigit = 1.3f;
constexpr int kRevealSlots = 4;
constexpr glm::vec3 kRevealPlate{3.6f, 1.9f, 0.12f};
constexpr glm::vec4 kRevealPlateColor{0.16f, 0.08f, 0.26f, 1.0f};
constexpr glm::vec4 kRevealRim{1.0f, 0.84f, 0.25f, 1.0f};
// With five colours taken in turn, 28 pieces give the first three colours six pieces each and the
// last two five.
constexpr int kConfettiPieces = 28;
constexpr glm::vec3 kConfettiSize{0.16f, 0.02f, 0.24f};
constexpr std::array<glm::vec4, 5> kConfettiColors = {{
    {1.0f, 0.84f, 0.25f, 1.0f},
    {0.95f, 0.30f, 0.45f, 1.0f},
    {0.30f, 0.75f, 1.0f, 1.0f},
    {0.45f, 0.90f, 0.40f, 1.0f},
    {0.80f, 0.45f, 1.0f, 1.0f},
}};

void BuildReveal(GameObject& root, CutSceneEndGame& staircase) {
    GameObject* reveal = GameObject::Create("Reveal", &root);
    // The rim is 0.2 wider and higher than the plate, so 0.1 shows on each side. Being thinner and
    // set back by 0.05, its front face is at z 0.01, behind the plate's at -0.06, and it can't
    // cover the plate.
    SceneLooks::Mesh(reveal, "Rim", MeshKind::Box, kRevealPlate + glm::vec3(0.2f, 0.2f, -0.04f),
                     kRevealRim, {0.0f, 0.0f, 0.05f});
    SceneLooks::Mesh(reveal, "Plate", MeshKind::Box, kRevealPlate, kRevealPlateColor,
                     glm::vec3(0.0f));
    // Floats 0.03 in front of the plate's front face, at z -0.09.
    staircase.m_revealScore = ScoreToSprite::Create(reveal, kRevealSlots, kRevealDigit, kRevealRim,
                                                    {0.0f, 0.0f, -kRevealPlate.z * 0.5f - 0.03f});
    // Beside the result rather than under it: the result's growth must not shrink the burst.
    GameObject* confetti = GameObject::Create("Confetti", &root);
    for (int i = 0; i < kConfettiPieces; ++i) {
        const auto colour = kConfettiColors[static_cast<std::size_t>(i) % kConfettiColors.size()];
        GameObject* piece = SceneLooks::Mesh(confetti, "Piece" + std::to_string(i), MeshKind::Box,
                                             kConfettiSize, colour, glm::vec3(0.0f));
        // Pieces are hidden one by one while their parent stays active, so each can be shown by
        // itself through the staircase's list.
        piece->SetActive(false);
        staircase.m_confetti.emplace_back(piece);
    }
    reveal->SetActive(false);
    staircase.m_reveal = reveal;
}

// Weapons: a readable toy from engine shapes. The first child is a grip, the second the model
// the throw turns for the spinning weapons.
struct WeaponLook {
    // Chosen by hand and not computed from the model's parts, so resizing a model means adjusting
    // its box too.
    glm::vec3 colliderSize;
    glm::vec3 spin;  // degrees per frame when the custom spin is on
};

// The toy faces +z: head, eye and belly are set forward, tail and spikes behind.
void DinosaurModel(GameObject* model) {
    constexpr glm::vec4 kGreen{0.35f, 0.75f, 0.30f, 1.0f};
    constexpr glm::vec4 kBelly{0.85f, 0.90f, 0.55f, 1.0f};
    constexpr glm::vec4 kEye{0.1f, 0.1f, 0.1f, 1.0f};
    SceneLooks::Mesh(model, "Body", MeshKind::Capsule, {0.35f, 0.55f, 0.35f}, kGreen,
                     {0.0f, 0.0f, 0.0f});
    SceneLooks::Mesh(model, "Belly", MeshKind::Sphere, {0.26f, 0.34f, 0.2f}, kBelly,
                     {0.0f, -0.02f, 0.1f});
    SceneLooks::Mesh(model, "Head", MeshKind::Sphere, {0.3f, 0.26f, 0.36f}, kGreen,
                     {0.0f, 0.36f, 0.1f});
    SceneLooks::Mesh(model, "Eye", MeshKind::Sphere, glm::vec3(0.06f), kEye, {0.1f, 0.42f, 0.22f});
    SceneLooks::Mesh(model, "Tail", MeshKind::Capsule, {0.14f, 0.4f, 0.14f}, kGreen,
                     {0.0f, -0.2f, -0.28f})
        ->transform()
        .SetLocalEulerAngles({-55.0f, 0.0f, 0.0f});
    // The spikes run down the back at heights 0.22, 0.08 and -0.06, partly sunk into the body.
    for (int i = 0; i < 3; ++i) {
        SceneLooks::Mesh(model, "Spike" + std::to_string(i), MeshKind::Box, {0.04f, 0.1f, 0.1f},
                         kBelly, {0.0f, 0.22f - 0.14f * static_cast<float>(i), -0.17f});
    }
}

void ChickenModel(GameObject* model) {
    constexpr glm::vec4 kWhite{0.97f, 0.95f, 0.90f, 1.0f};
    constexpr glm::vec4 kRed{0.90f, 0.20f, 0.20f, 1.0f};
    constexpr glm::vec4 kBeak{1.0f, 0.70f, 0.15f, 1.0f};
    SceneLooks::Mesh(model, "Body", MeshKind::Sphere, {0.5f, 0.45f, 0.6f}, kWhite,
                     {0.0f, 0.0f, 0.0f});
    SceneLooks::Mesh(model, "Head", MeshKind::Sphere, glm::vec3(0.28f), kWhite, {0.0f, 0.3f, 0.2f});
    SceneLooks::Mesh(model, "Comb", MeshKind::Box, {0.05f, 0.12f, 0.16f}, kRed,
                     {0.0f, 0.47f, 0.2f});
    SceneLooks::Mesh(model, "Beak", MeshKind::Box, {0.08f, 0.06f, 0.12f}, kBeak,
                     {0.0f, 0.3f, 0.38f});
    SceneLooks::Mesh(model, "Tail", MeshKind::Box, {0.3f, 0.22f, 0.06f}, kWhite,
                     {0.0f, 0.12f, -0.3f});
    // The body is 0.5 wide, so wings centred 0.27 out just touch its sides.
    for (float x : {-0.27f, 0.27f}) {
        SceneLooks::Mesh(model, "Wing", MeshKind::Box, {0.05f, 0.22f, 0.34f}, kWhite,
                         {x, 0.02f, 0.0f});
    }
}

void FootballModel(GameObject* model) {
    constexpr glm::vec4 kLeather{0.55f, 0.30f, 0.15f, 1.0f};
    constexpr glm::vec4 kLace{0.97f, 0.97f, 0.95f, 1.0f};
    SceneLooks::Mesh(model, "Ball", MeshKind::Sphere, {0.38f, 0.38f, 0.62f}, kLeather,
                     {0.0f, 0.0f, 0.0f});
    SceneLooks::Mesh(model, "Seam", MeshKind::Box, {0.03f, 0.03f, 0.26f}, kLace,
                     {0.0f, 0.19f, 0.0f});
    // Laces lie at z -0.09, -0.03, 0.03 and 0.09, within the 0.26 long seam, and 0.005 higher than
    // it so that they show on top.
    for (int i = 0; i < 4; ++i) {
        SceneLooks::Mesh(model, "Lace" + std::to_string(i), MeshKind::Box, {0.1f, 0.03f, 0.025f},
                         kLace, {0.0f, 0.195f, -0.09f + 0.06f * static_cast<float>(i)});
    }
}

using ModelBuilder = void (*)(GameObject* model);

void RegisterWeapon(std::string_view name, WeaponLook look, ModelBuilder model) {
    // The first registration of a name stays in force, so calling this again changes nothing.
    if (engine::Templates::Exists(name)) return;
    // The builder outlives this call, so it captures its own copy of the name and not the view.
    std::string owned(name);
    engine::Templates::Register(owned, [owned, look, model](GameObject* parent) {
        GameObject* root = GameObject::Create(owned, parent);
        root->SetTag(std::string(GildrunConfig::TagWeapon));
        auto* collider = root->AddComponent<engine::BoxCollider>();
        collider->SetIsTrigger(true);
        collider->SetSize(look.colliderSize);
        auto* body = root->AddComponent<engine::Rigidbody>();
        // Held in the hand and flown by the throw; gravity only once it lands.
        body->SetUseGravity(false);
        root->AddComponent<engine::ConstantForce>();
        auto* spin = root->AddComponent<SpinObject>();
        // Custom spin is selected but left switched off, so the weapon keeps still until m_isSpin
        // is set.
        spin->m_isCustomSpin = true;
        spin->m_isSpin = false;
        spin->m_xAngle = look.spin.x;
        spin->m_yAngle = look.spin.y;
        // Creation order sets the child order described at WeaponLook, so Grip has to come before
        // Model. All visible parts go under Model, which lets it turn without turning the root and
        // its collider.
        GameObject::Create("Grip", root);
        model(GameObject::Create("Model", root));
        return root;
    });
}

}  // namespace

// The staircase sits where the stopped road leaves it just ahead of the runner; a plain floor
// leads up to it.
void DressStepsEndRoad(engine::GameObject& root, std::string_view /*name*/) {
    const float floorLength = Tuning::kStaircaseLocalZ;
    // Centred at half its length, the floor runs from z 0 to the origin of the staircase.
    SceneLooks::Mesh(&root, "Floor", MeshKind::Plane, {SceneLooks::kRoadWidth, 0.03f, floorLength},
                     SceneLooks::kFinish, {0.0f, 0.0f, floorLength * 0.5f});
    // Covers the first 0.6 of the floor, raised by 0.01 so that the two surfaces don't flicker
    // against each other.
    SceneLooks::Mesh(&root, "Line", MeshKind::Plane, {SceneLooks::kRoadWidth, 0.04f, 0.6f},
                     SceneLooks::kLaneLine, {0.0f, 0.01f, 0.3f});

    auto* staircase = root.AddComponent<CutSceneEndGame>();
    GameObject* steps = GameObject::Create("Steps", &root);
    steps->transform().SetLocalPosition({0.0f, 0.0f, Tuning::kStaircaseLocalZ});
    EndGameStepItem* first = BuildStep(steps);
    first->transform().SetLocalPosition({0.0f, Tuning::kFirstStepLocalY, 0.0f});
    // The first step serves twice, as m_plateRoad and as the first entry of m_arraySteps. Further
    // steps come from m_buildStep, which reuses BuildStep and so gives them the same shape.
    staircase->m_plateRoad = first;
    staircase->m_arraySteps.emplace_back(first);
    staircase->m_buildStep = [](GameObject* parent) { return BuildStep(parent); };
    BuildReveal(root, *staircase);
    const int count = Tuning::kStepCount;
    staircase->m_listMaterial.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Dividing by count - 1 makes the first colour exactly kStepDark and the last exactly
        // kStepGold; five steps would give t = 0, 0.25, 0.5, 0.75 and 1. The step count must be at
        // least 2, or this divides by zero.
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);
        staircase->m_listMaterial.push_back(Mix(Tuning::kStepDark, Tuning::kStepGold, t));
    }
}

void RegisterWeaponTemplates() {
    // Looks are matched to names by index, so reordering WeaponName would give the weapons each
    // other's models. The first has no spin; 14 degrees per frame turns the second right round in
    // about 26 frames, and 16 the third in about 23.
    const auto& names = GildrunConfig::WeaponName;
    RegisterWeapon(names[0], {{0.6f, 0.9f, 0.7f}, {0.0f, 0.0f, 0.0f}}, DinosaurModel);
    RegisterWeapon(names[1], {{0.7f, 0.8f, 0.8f}, {14.0f, 0.0f, 0.0f}}, ChickenModel);
    RegisterWeapon(names[2], {{0.5f, 0.5f, 0.8f}, {16.0f, 0.0f, 0.0f}}, FootballModel);
}

}  // namespace Harbix::Gildrun
