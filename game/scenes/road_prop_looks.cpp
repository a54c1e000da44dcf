/*
 * Builds the looks of the road's props by hanging primitive meshes and world text under objects
 * the caller has already made. Each Dress function takes such an object, restyles the renderer it
 * carries where there is one, then adds children placed in that object's local space through Part,
 * Flat and Label. Sizes given by the caller drive the offsets of money, bills, floors, gates and
 * plates, while the figures and springs use fixed measures. Nothing is kept between calls and no
 * earlier child is removed, so dressing the same object twice doubles its parts.
 */
#include "game/scenes/road_prop_looks.h"

#include <array>
#include <cmath>
#include <string>

#include <glm/trigonometric.hpp>
#include <glm/vec4.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/scenes/scene_looks.h"

namespace Harbix::Gildrun::PropLooks {
namespace {

using engine::GameObject;
using engine::MeshKind;

constexpr float kPi = 3.14159265358979f;

// Shared between props, so a change here shows in several places: kNoteGreen colours both the
// money and the rich man's bag, and kNoteInk marks both the notes and the thief's sack.
constexpr glm::vec4 kNoteGreen{0.18f, 0.55f, 0.27f, 1.0f};
constexpr glm::vec4 kNoteBand{0.72f, 0.92f, 0.64f, 1.0f};
constexpr glm::vec4 kNoteInk{0.06f, 0.32f, 0.12f, 1.0f};
constexpr glm::vec4 kPaper{0.97f, 0.95f, 0.87f, 1.0f};
constexpr glm::vec4 kInkGrey{0.55f, 0.55f, 0.58f, 1.0f};
constexpr glm::vec4 kInkRed{0.85f, 0.12f, 0.10f, 1.0f};
constexpr glm::vec4 kWhite{0.97f, 0.97f, 0.95f, 1.0f};
constexpr glm::vec4 kSkin{0.98f, 0.80f, 0.64f, 1.0f};
constexpr glm::vec4 kBlack{0.07f, 0.07f, 0.08f, 1.0f};
constexpr glm::vec4 kGold{1.0f, 0.80f, 0.16f, 1.0f};
constexpr glm::vec4 kSack{0.72f, 0.58f, 0.36f, 1.0f};

// Position and euler are local to the parent, angles in degrees. The returned object lets a caller
// hang more parts on it, as the sack and the bag do, or pass it to Flat.
GameObject* Part(GameObject& parent, std::string name, MeshKind kind, glm::vec3 size,
                 glm::vec4 color, glm::vec3 position, glm::vec3 euler = glm::vec3(0.0f)) {
    GameObject* part = SceneLooks::Mesh(&parent, std::move(name), kind, size, color, position);
    if (euler != glm::vec3(0.0f)) part->transform().SetLocalEulerAngles(euler);
    return part;
}

// Turns lighting off so that printed marks and floor tiles keep their plain colour whatever way
// they face. The renderer is used without a check, so the part must have one; handing the part
// back lets the call wrap Part.
GameObject* Flat(GameObject* part) {
    part->GetComponent<engine::MeshRenderer>()->lit = false;
    return part;
}

// A line of world text; unturned it faces -z, towards the camera.
void Label(GameObject& parent, std::string text, float size, glm::vec4 color, glm::vec3 position,
           glm::vec3 euler = glm::vec3(0.0f)) {
    GameObject* label = GameObject::Create("Mark", &parent);
    label->transform().SetLocalPosition(position);
    label->transform().SetLocalEulerAngles(euler);
    auto* mesh = label->AddComponent<engine::TextMesh>();
    mesh->text = std::move(text);
    mesh->size = size;
    mesh->color = color;
}

// An object without a mesh renderer is left as it is, and the callers still add their parts to it.
void Recolor(GameObject& object, glm::vec4 color) {
    if (auto* renderer = object.GetComponent<engine::MeshRenderer>()) renderer->color = color;
}

}  // namespace

// The layers are told apart by height: the band rises 0.003 above the note, the strap 0.006 and
// the mark 0.008. Keep that order when changing one of them, or the mark sinks into the part below
// it. A single note stops after the band and the mark.
void DressMoney(GameObject& note, glm::vec3 size, bool stack) {
    Recolor(note, kNoteGreen);
    Part(note, "Band", MeshKind::Box, {size.x * 0.42f, size.y + 0.006f, size.z * 0.96f}, kNoteBand,
         glm::vec3(0.0f));
    // Lying flat and read from behind the runner: its top is towards the far end of the road.
    Label(note, "$", size.z * 0.8f, kNoteInk, {0.0f, size.y * 0.5f + 0.008f, 0.0f},
          {90.0f, 0.0f, 0.0f});
    if (!stack) return;
    Part(note, "Strap", MeshKind::Box, {0.07f, size.y + 0.012f, size.z + 0.012f}, kPaper,
         {size.x * 0.34f, 0.0f, 0.0f});
    // The edges of the notes in the pile.
    if (size.y < 0.15f) return;
    // The lines sit at a quarter, half and three quarters of the height: a pile 0.2 high gets them
    // at -0.05, 0 and 0.05. They stand out 0.002 a side, less than the strap's 0.006 in z, so the
    // strap still passes over them. Piles under 0.15 have returned before this.
    for (int i = 1; i <= 3; ++i) {
        Part(note, "Edge", MeshKind::Box, {size.x + 0.004f, 0.014f, size.z + 0.004f}, kNoteBand,
             {0.0f, -size.y * 0.5f + size.y * 0.25f * static_cast<float>(i), 0.0f});
    }
}

// Positions and sizes are shares of the sheet's width and height, so the print follows any sheet
// size. Only the small steps in z are fixed, with the amount in front of the header and the lines.
void DressBill(GameObject& sheet, glm::vec3 size) {
    Recolor(sheet, kPaper);
    // Printed on the side the runner sees, a hair in front of the sheet.
    Flat(Part(sheet, "Header", MeshKind::Quad, {size.x * 0.84f, size.y * 0.15f, 0.0f}, kInkRed,
              {0.0f, size.y * 0.35f, -0.01f}));
    for (int i = 0; i < 3; ++i) {
        // The lines fall at 0.12, 0 and -0.12 of the height. The shift to the left brings their
        // left end to -0.39 of the width, near the header's -0.42, and leaves the right side
        // ragged like text.
        Flat(Part(sheet, "Line", MeshKind::Quad, {size.x * 0.66f, size.y * 0.045f, 0.0f}, kInkGrey,
                  {-size.x * 0.06f, size.y * (0.12f - 0.12f * static_cast<float>(i)), -0.01f}));
    }
    Label(sheet, "-$", size.y * 0.28f, kInkRed, {size.x * 0.14f, -size.y * 0.3f, -0.02f});
}

// The display's own mesh becomes the torso and everything else is a child. Only the renderer's
// size is set, not the transform's scale, so the children's offsets stay in the display's own
// units. The face looks along +z and the sack hangs on the -z side.
void DressThief(GameObject& display) {
    constexpr glm::vec4 kShirt{0.16f, 0.16f, 0.22f, 1.0f};
    constexpr glm::vec4 kStripe{0.78f, 0.78f, 0.82f, 1.0f};
    constexpr glm::vec4 kTrousers{0.10f, 0.10f, 0.13f, 1.0f};
    if (auto* torso = display.GetComponent<engine::MeshRenderer>()) {
        torso->mesh = MeshKind::Box;
        torso->size = {0.56f, 0.62f, 0.34f};
        torso->color = kShirt;
    }
    // Each stripe is 0.02 wider and deeper than the torso, so it shows as a band 0.01 proud on all
    // four sides instead of lying in the same plane as the shirt.
    for (int i = 0; i < 3; ++i) {
        Part(display, "Stripe", MeshKind::Box, {0.58f, 0.07f, 0.36f}, kStripe,
             {0.0f, -0.2f + 0.2f * static_cast<float>(i), 0.0f});
    }
    for (float side : {-1.0f, 1.0f}) {
        Part(display, "Leg", MeshKind::Capsule, {0.2f, 0.62f, 0.22f}, kTrousers,
             {side * 0.14f, -0.56f, 0.0f});
        // The roll swings the lower end of each arm outwards, its sign following the side. Half
        // the arm's length, 0.28, times sin 8 degrees is about 0.04, which takes the end from 0.36
        // to the hand's 0.4. A change of tilt or length has to move the hand too.
        Part(display, "Arm", MeshKind::Capsule, {0.15f, 0.56f, 0.15f}, kShirt,
             {side * 0.36f, 0.0f, 0.0f}, {0.0f, 0.0f, side * 8.0f});
        Part(display, "Hand", MeshKind::Sphere, {0.14f, 0.14f, 0.14f}, kSkin,
             {side * 0.4f, -0.3f, 0.0f});
    }
    Part(display, "Head", MeshKind::Sphere, {0.4f, 0.4f, 0.4f}, kSkin, {0.0f, 0.53f, 0.0f});
    // The mask's front lies at 0.06 + 0.15 = 0.21 and the eyes are centred at 0.215, so they stick
    // out of it. Moving the mask forward alone would bury them.
    Part(display, "Mask", MeshKind::Box, {0.42f, 0.11f, 0.3f}, kBlack, {0.0f, 0.56f, 0.06f});
    for (float side : {-1.0f, 1.0f}) {
        Part(display, "Eye", MeshKind::Sphere, {0.07f, 0.07f, 0.04f}, kWhite,
             {side * 0.08f, 0.56f, 0.215f});
    }
    Part(display, "Beanie", MeshKind::Sphere, {0.42f, 0.26f, 0.42f}, kBlack, {0.0f, 0.68f, 0.0f});
    // The loot over his shoulder, marked so it reads as money from any side.
    GameObject* sack = Part(display, "Sack", MeshKind::Sphere, {0.48f, 0.54f, 0.44f}, kSack,
                            {0.34f, 0.36f, -0.24f});
    Part(*sack, "Tie", MeshKind::Cylinder, {0.16f, 0.1f, 0.16f}, {0.5f, 0.38f, 0.2f, 1.0f},
         {0.0f, 0.28f, 0.0f});
    // The sack is 0.22 deep from its centre, so 0.235 keeps the mark just clear of the surface.
    // The second mark is turned by 180 degrees to be read from the other side.
    Label(*sack, "$", 0.3f, kNoteInk, {0.0f, 0.0f, -0.235f});
    Label(*sack, "$", 0.3f, kNoteInk, {0.0f, 0.0f, 0.235f}, {0.0f, 180.0f, 0.0f});
}

// Made like the thief, with the model's own mesh as the torso and the face towards +z.
void DressRichMan(GameObject& model) {
    constexpr glm::vec4 kSuit{0.30f, 0.16f, 0.42f, 1.0f};
    constexpr glm::vec4 kTrousers{0.16f, 0.10f, 0.24f, 1.0f};
    if (auto* torso = model.GetComponent<engine::MeshRenderer>()) {
        torso->mesh = MeshKind::Box;
        torso->size = {0.72f, 0.8f, 0.44f};
        torso->color = kSuit;
    }
    // The suit's front is at 0.22, the shirt's at 0.235 and the tie's at 0.25, so each layer
    // covers the one before. A deeper torso needs both moved forward.
    Part(model, "Shirt", MeshKind::Box, {0.22f, 0.6f, 0.02f}, kWhite, {0.0f, 0.08f, 0.225f});
    Part(model, "Tie", MeshKind::Box, {0.08f, 0.46f, 0.02f}, kInkRed, {0.0f, 0.06f, 0.24f});
    Part(model, "Belt", MeshKind::Box, {0.74f, 0.08f, 0.46f}, kGold, {0.0f, -0.3f, 0.0f});
    for (float side : {-1.0f, 1.0f}) {
        Part(model, "Leg", MeshKind::Capsule, {0.25f, 0.68f, 0.27f}, kTrousers,
             {side * 0.17f, -0.66f, 0.0f});
        Part(model, "Shoe", MeshKind::Box, {0.24f, 0.1f, 0.36f}, kBlack,
             {side * 0.17f, -0.95f, 0.05f});
        Part(model, "Arm", MeshKind::Capsule, {0.18f, 0.7f, 0.18f}, kSuit,
             {side * 0.46f, 0.02f, 0.0f}, {0.0f, 0.0f, side * 10.0f});
        Part(model, "Hand", MeshKind::Sphere, {0.15f, 0.15f, 0.15f}, kSkin,
             {side * 0.53f, -0.36f, 0.0f});
    }
    Part(model, "Head", MeshKind::Sphere, {0.42f, 0.42f, 0.42f}, kSkin, {0.0f, 0.63f, 0.0f});
    Part(model, "Brim", MeshKind::Cylinder, {0.6f, 0.04f, 0.6f}, kBlack, {0.0f, 0.81f, 0.0f});
    Part(model, "Hat", MeshKind::Cylinder, {0.36f, 0.42f, 0.36f}, kBlack, {0.0f, 1.03f, 0.0f});
    Part(model, "HatBand", MeshKind::Cylinder, {0.37f, 0.08f, 0.37f}, kGold, {0.0f, 0.88f, 0.0f});
    // A gold-topped cane in one hand, a money bag in the other.
    Part(model, "Cane", MeshKind::Cylinder, {0.05f, 0.95f, 0.05f}, kBlack, {0.6f, -0.76f, 0.08f});
    // The cane's top is at -0.76 + 0.475 = -0.285, so the knob sits on its end; the two must move
    // together.
    Part(model, "Knob", MeshKind::Sphere, {0.11f, 0.11f, 0.11f}, kGold, {0.6f, -0.28f, 0.08f});
    GameObject* bag = Part(model, "Bag", MeshKind::Sphere, {0.42f, 0.46f, 0.4f}, kNoteGreen,
                           {-0.6f, -0.58f, 0.0f});
    Part(*bag, "Tie", MeshKind::Cylinder, {0.14f, 0.1f, 0.14f}, kGold, {0.0f, 0.24f, 0.0f});
    Label(*bag, "$", 0.28f, kGold, {0.0f, 0.0f, -0.215f});
    Label(*bag, "$", 0.28f, kGold, {0.0f, 0.0f, 0.215f}, {0.0f, 180.0f, 0.0f});
}

// The plate and the coil belong to the root and stay put, while the ring and the arrow are
// children of the pad and follow it when it moves.
void DressSprings(GameObject& root, GameObject& pad) {
    constexpr glm::vec4 kTop{1.0f, 0.74f, 0.10f, 1.0f};
    constexpr glm::vec4 kCoil{0.80f, 0.82f, 0.88f, 1.0f};
    constexpr float kPlateTop = 0.08f;
    constexpr float kCoilTop = 0.46f;
    Part(root, "Plate", MeshKind::Box, {1.5f, kPlateTop, 1.1f}, SceneLooks::kSprings,
         {0.0f, kPlateTop * 0.5f, 0.0f});
    // Three turns of wire, eight straight pieces a turn, each along its turn's tangent.
    constexpr int kPerTurn = 8;
    constexpr int kPieces = kPerTurn * 3;
    constexpr float kRadius = 0.4f;
    for (int i = 0; i < kPieces; ++i) {
        // The angle runs on past 360 degrees, 45 a piece, while the height climbs evenly from 0.12
        // to 0.42. Dividing by kPieces - 1 makes the last piece reach that top height.
        const float angle = 360.0f * static_cast<float>(i) / kPerTurn;
        const float a = glm::radians(angle);
        const float y = kPlateTop + 0.04f +
                        (kCoilTop - kPlateTop - 0.08f) * static_cast<float>(i) /
                            static_cast<float>(kPieces - 1);
        // The length is the chord between two neighbouring points of the circle, 2 * 0.4 *
        // sin(22.5 degrees) = 0.306, plus 0.06 so that the pieces overlap at the corners. At angle
        // 0 the piece is at +x and the yaw of 90 lays it along z; at angle 90 it is at +z with no
        // yaw and lies along x.
        Part(root, "Coil", MeshKind::Box,
             {2.0f * kRadius * std::sin(kPi / kPerTurn) + 0.06f, 0.07f, 0.07f}, kCoil,
             {kRadius * std::cos(a), y, kRadius * std::sin(a)}, {0.0f, 90.0f - angle, 0.0f});
    }
    // The pad is 0.1 thick, so its centre goes half of that above the coil's top and its underside
    // rests there. This replaces whatever local position the pad had.
    pad.transform().SetLocalPosition({0.0f, kCoilTop + 0.05f, 0.0f});
    if (auto* top = pad.GetComponent<engine::MeshRenderer>()) {
        top->mesh = MeshKind::Cylinder;
        top->size = {1.2f, 0.1f, 1.2f};
        top->color = kTop;
    }
    Part(pad, "Ring", MeshKind::Cylinder, {1.26f, 0.06f, 1.26f}, kInkRed, {0.0f, -0.03f, 0.0f});
    // An up arrow on the top says what it does.
    Flat(Part(pad, "Arrow", MeshKind::Box, {0.14f, 0.01f, 0.5f}, kWhite, {0.0f, 0.055f, -0.05f}));
    for (float side : {-1.0f, 1.0f}) {
        Flat(Part(pad, "Head", MeshKind::Box, {0.14f, 0.01f, 0.34f}, kWhite,
                  {side * 0.1f, 0.056f, 0.14f}, {0.0f, side * 40.0f, 0.0f}));
    }
}

// The seat's local height is read once to size the frame, so the seat must be at its resting
// height before this call; moving it later leaves the frame as it was.
void DressSwing(GameObject& root, GameObject& seat, GameObject& rope) {
    constexpr glm::vec4 kFrame{0.22f, 0.45f, 0.85f, 1.0f};
    const float seatHeight = seat.transform().LocalPosition().y;
    const float beam = seatHeight + 2.05f;
    constexpr float kHalfWidth = 1.3f;
    constexpr float kSplay = 0.75f;
    // A leg is the long side of a triangle as high as the beam and 0.75 wide at the foot. With the
    // seat at 0.45 the beam is at 2.5, the leg 2.61 long and the tilt about 16.7 degrees. Centring
    // each post at half the height and half the splay then puts its top at the beam, z = 0.
    const float leg = std::sqrt(beam * beam + kSplay * kSplay);
    const float tilt = glm::degrees(std::atan2(kSplay, beam));
    Part(root, "Beam", MeshKind::Cylinder, {0.16f, kHalfWidth * 2.0f + 0.3f, 0.16f}, kFrame,
         {0.0f, beam, 0.0f}, {0.0f, 0.0f, 90.0f});
    for (float x : {-kHalfWidth, kHalfWidth}) {
        for (float side : {-1.0f, 1.0f}) {
            // Each leg leans from its foot on the road to the beam's end.
            Part(root, "Post", MeshKind::Cylinder, {0.13f, leg, 0.13f}, kFrame,
                 {x, beam * 0.5f, side * kSplay * 0.5f}, {-side * tilt, 0.0f, 0.0f});
        }
    }
    // Two ropes from the seat's ends; the one rope the swing turns carries them.
    if (auto* middle = rope.GetComponent<engine::MeshRenderer>()) middle->SetEnabled(false);
    for (float x : {-0.52f, 0.52f}) {
        Part(rope, "Rope", MeshKind::Cylinder, {0.05f, 2.0f, 0.05f}, SceneLooks::kRope,
             {x, 0.0f, 0.0f});
    }
    Part(seat, "Board", MeshKind::Box, {1.26f, 0.05f, 0.66f}, {0.45f, 0.28f, 0.15f, 1.0f},
         {0.0f, -0.08f, 0.0f});
}

// The dance floor recolours the base and lays tiles on it; the other floor leaves the base's
// colour alone and only adds puddles.
void DressFloor(GameObject& tiles, bool dance, float width, float length) {
    if (dance) {
        constexpr std::array<glm::vec4, 4> kTiles = {{
            {1.0f, 0.30f, 0.70f, 1.0f},
            {0.25f, 0.85f, 0.95f, 1.0f},
            {1.0f, 0.85f, 0.20f, 1.0f},
            {0.45f, 0.95f, 0.40f, 1.0f},
        }};
        Recolor(tiles, {0.16f, 0.10f, 0.24f, 1.0f});
        constexpr int kColumns = 3;
        // Rounding to whole rows and then dividing the length by them makes the tiles fill the
        // floor exactly: a length of 6 gives 8 rows of 0.75, a length of 5 gives 7 of about 0.714.
        const int rows = static_cast<int>(std::lround(length / 0.75f));
        const float w = width / kColumns;
        const float l = length / static_cast<float>(rows);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                // A step along the floor moves the colour index by 1 and a step across by 3,
                // neither a multiple of 4, so tiles that share a side differ in colour. The 0.07
                // taken off each tile leaves the dark base showing as joints.
                Flat(Part(tiles, "Tile", MeshKind::Plane, {w - 0.07f, 0.0f, l - 0.07f},
                          kTiles[static_cast<std::size_t>(r + c * 3) % kTiles.size()],
                          {-width * 0.5f + w * (static_cast<float>(c) + 0.5f), 0.006f,
                           -length * 0.5f + l * (static_cast<float>(r) + 0.5f)}));
            }
        }
        return;
    }
    // Puddles (x, z, diameter) in dark mud, each with a wet shine on it.
    constexpr glm::vec4 kMud{0.30f, 0.19f, 0.09f, 1.0f};
    constexpr glm::vec4 kShine{0.58f, 0.45f, 0.30f, 1.0f};
    constexpr std::array<glm::vec3, 7> kPuddles = {{
        {-0.55f, -2.3f, 0.95f},
        {0.55f, -1.2f, 1.1f},
        {-0.4f, 0.1f, 0.85f},
        {0.6f, 1.1f, 0.7f},
        {-0.55f, 2.2f, 1.0f},
        {0.3f, 2.6f, 0.55f},
        {0.1f, -0.6f, 0.5f},
    }};
    for (const glm::vec3& p : kPuddles) {
        // The layout is drawn for a floor 2.6 wide and 6 long, and p.y holds the place along it.
        // On a floor 9 long, -2.3 becomes -3.45. Only the places stretch; the diameters stay as
        // listed.
        const float z = p.y * length / 6.0f;
        Part(tiles, "Puddle", MeshKind::Cylinder, {p.z, 0.012f, p.z * 0.7f}, kMud,
             {p.x * width / 2.6f, 0.006f, z}, {0.0f, p.x * 40.0f, 0.0f});
        // Its top is at 0.015 against the puddle's 0.012, so the shine shows above the mud.
        Part(tiles, "Shine", MeshKind::Cylinder, {p.z * 0.3f, 0.014f, p.z * 0.14f}, kShine,
             {p.x * width / 2.6f - p.z * 0.12f, 0.008f, z + p.z * 0.1f});
    }
}

// The frame is built outside the panel's edges, with the posts' inner sides flush with it, so the
// panel's own face stays uncovered.
void DressGateFrame(GameObject& panel, bool gains, glm::vec3 panelSize) {
    const glm::vec4 frame =
        gains ? glm::vec4(0.10f, 0.58f, 0.28f, 1.0f) : glm::vec4(0.78f, 0.14f, 0.12f, 1.0f);
    const glm::vec4 face =
        gains ? glm::vec4(0.20f, 0.82f, 0.38f, 1.0f) : glm::vec4(0.95f, 0.25f, 0.20f, 1.0f);
    const float halfW = panelSize.x * 0.5f;
    const float halfH = panelSize.y * 0.5f;
    constexpr float kPost = 0.2f;
    // A little behind the panel's front, so that a value wider than the panel reads over it.
    constexpr float kDepth = 0.16f;
    constexpr float kBack = 0.03f;
    for (float side : {-1.0f, 1.0f}) {
        // The extra kPost of height, with the centre raised by half of it, keeps the foot level
        // with the panel's bottom and carries the post up through the top bar's corner.
        Part(panel, "Post", MeshKind::Box, {kPost, panelSize.y + kPost, kDepth}, frame,
             {side * (halfW + kPost * 0.5f), kPost * 0.5f, kBack});
    }
    Part(panel, "Top", MeshKind::Box, {panelSize.x + kPost * 2.0f, kPost, kDepth}, frame,
         {0.0f, halfH + kPost * 0.5f, kBack});
    // The sign above: a white-rimmed disc facing the runner with a "+" or a "-" on it.
    GameObject* sign = GameObject::Create("Sign", &panel);
    // The rim's radius is 0.4, so the 0.42 leaves a gap of 0.02 between the sign and the top bar.
    sign->transform().SetLocalPosition({0.0f, halfH + kPost + 0.42f, 0.0f});
    Part(*sign, "Rim", MeshKind::Cylinder, {0.8f, 0.1f, 0.8f}, kWhite, glm::vec3(0.0f),
         {90.0f, 0.0f, 0.0f});
    Part(*sign, "Face", MeshKind::Cylinder, {0.66f, 0.14f, 0.66f}, face, glm::vec3(0.0f),
         {90.0f, 0.0f, 0.0f});
    Flat(Part(*sign, "Bar", MeshKind::Quad, {0.42f, 0.11f, 0.0f}, kWhite, {0.0f, 0.0f, -0.08f}));
    if (gains) {
        // The upright stroke turns the minus into a plus. It lies 0.001 in front of the other bar
        // because two quads in one plane would fight over the pixels where they cross.
        Flat(Part(*sign, "Bar", MeshKind::Quad, {0.11f, 0.42f, 0.0f}, kWhite,
                  {0.0f, 0.0f, -0.081f}));
    }
}

// The centre is the middle of the road surface in the root's space, and width and length are
// measured about it.
void DressPlate(GameObject& root, glm::vec3 centre, float width, float length) {
    // Three dashes a lane line a plate, so that the dashes run on evenly from plate to plate.
    constexpr int kDashes = 3;
    const float period = length / kDashes;
    for (float x : {-1.5f, 1.5f}) {
        for (int i = 0; i < kDashes; ++i) {
            // Each dash fills the middle half of its period. On a plate 6 long the dashes are 1
            // long at -2, 0 and 2, leaving 0.5 free at both ends, so two plates end to end show
            // the same gap of 1 across the joint.
            Part(root, "Lane", MeshKind::Plane, {0.12f, 0.0f, period * 0.5f}, SceneLooks::kLaneLine,
                 centre + glm::vec3(x, 0.012f,
                                    -length * 0.5f + period * (static_cast<float>(i) + 0.5f)));
        }
    }
    for (float side : {-1.0f, 1.0f}) {
        Part(root, "Edge", MeshKind::Plane, {0.12f, 0.0f, length}, SceneLooks::kLaneLine,
             centre + glm::vec3(side * (width * 0.5f - 0.22f), 0.012f, 0.0f));
    }
    // Kerbs in red and white blocks, an even number a plate so the pattern carries on.
    constexpr int kBlocks = 6;
    const float block = length / kBlocks;
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < kBlocks; ++i) {
            // The offset puts the kerb's inner face on the road's edge, half of its 0.3 width
            // beyond it. Blocks start red at the near end and finish white at the far one, so the
            // next plate starts red again; an odd count would put two reds together.
            Part(root, "Curb", MeshKind::Box, {0.3f, 0.25f, block},
                 i % 2 == 0 ? SceneLooks::kCurb : kWhite,
                 centre + glm::vec3(side * (width + 0.3f) * 0.5f, 0.12f,
                                    -length * 0.5f + block * (static_cast<float>(i) + 0.5f)));
        }
    }
}

}  // namespace Harbix::Gildrun::PropLooks
