/*
 * Builds fixed lists of coloured parts for the wing kinds and the pets, and lays a wing pair out
 * as flat pieces for a picture. Each wing builder lists the right wing only, mostly through
 * helpers that turn a start point, an angle and a length into a placed part. The pet builders take
 * a common animal from PetBase, then recolour or append parts. Shapes() runs the builders once and
 * keeps their lists for the rest of the process; the public functions wrap their index and read
 * that shared constant table. WingPicture sorts a wing's parts by depth and mirrors them into two
 * halves.
 */
#include "game/profile/skin_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <glm/vec2.hpp>

namespace Harbix::Gildrun::SkinShapes {
namespace {

constexpr float kDegrees = 3.14159265f / 180.0f;
// How thick a wing's flat parts are; the raised details sit this far behind them.
constexpr float kThin = 0.04f;
// A flat part at depth 0 reaches from -0.02 to 0.02 at its thickest and a raised one from 0.01 to
// 0.05, so the two overlap by 0.01 and leave no gap. A third layer uses twice this value.
constexpr float kRaised = 0.03f;

// Scales the colour channels and leaves alpha alone, so a shaded part stays as opaque as its
// neighbour.
glm::vec4 Darker(glm::vec4 c, float by) {
    return {c.r * by, c.g * by, c.b * by, c.a};
}

// A part that grows from `base` for `length` at `angle` (0 points up, 90 straight out).
Part Blade(std::string_view name, PartForm form, glm::vec2 base, float angle, float length,
           float width, glm::vec4 color, float back = 0.0f) {
    // The angle is measured from straight up towards the outside, so the sine goes to x and the
    // cosine to y: 0 gives (0, 1) and 90 gives (1, 0).
    const glm::vec2 dir(std::sin(angle * kDegrees), std::cos(angle * kDegrees));
    // A part is stored by its centre, half a length along from the base. With base (0, 0), angle
    // 90 and length 0.6 the centre is (0.3, 0).
    const glm::vec2 mid = base + dir * (length * 0.5f);
    // The length lies along the part's own y axis before turning. A positive z turn is
    // anticlockwise while the angle here runs clockwise, hence the minus sign.
    return {name, form, {mid.x, mid.y, back}, {width, length, kThin}, {0.0f, 0.0f, -angle}, color};
}

// The far end of a Blade with the same base, angle and length. Both must keep the same direction
// formula, or parts chained through this point come apart from the blade they continue.
glm::vec2 TipOf(glm::vec2 base, float angle, float length) {
    return base + glm::vec2(std::sin(angle * kDegrees), std::cos(angle * kDegrees)) * length;
}

// Raised by default, because dots are details laid over flat parts; pass a larger depth to put one
// dot on top of another.
Part Dot(std::string_view name, glm::vec2 at, float size, glm::vec4 color, float back = kRaised) {
    return {name, PartForm::Round, {at.x, at.y, back}, {size, size, kThin}, glm::vec3(0.0f), color};
}

using P = PartForm;

std::vector<Part> Feathered() {
    constexpr glm::vec4 kCream{0.98f, 0.95f, 0.86f, 1.0f};
    constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    constexpr std::array<std::string_view, 5> kNames = {"Feather0", "Feather1", "Feather2",
                                                        "Feather3", "Feather4"};
    std::vector<Part> parts;
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        // Each feather starts further out, turns further down and grows longer: the first leaves x
        // 0.12 at 35 degrees with length 0.42, the last x 0.32 at 143 degrees with length 0.66.
        const float f = static_cast<float>(i);
        parts.push_back(Blade(kNames[i], P::Round, {0.12f + 0.05f * f, 0.12f}, 35.0f + 27.0f * f,
                              0.42f + 0.06f * f, 0.17f, i % 2 ? kWhite : kCream));
    }
    // Lies over the inner ends of the feathers, so it needs the raised depth to hide where they
    // start.
    parts.push_back(Blade("Covert", P::Round, {0.04f, 0.16f}, 70.0f, 0.4f, 0.22f,
                          Darker(kCream, 0.92f), kRaised));
    return parts;
}

std::vector<Part> Flame() {
    constexpr std::array<glm::vec4, 4> kHeat = {{{0.85f, 0.18f, 0.10f, 1.0f},
                                                 {0.95f, 0.38f, 0.10f, 1.0f},
                                                 {1.0f, 0.58f, 0.12f, 1.0f},
                                                 {1.0f, 0.78f, 0.20f, 1.0f}}};
    constexpr std::array<std::string_view, 4> kNames = {"Tongue0", "Tongue1", "Tongue2", "Tongue3"};
    constexpr std::array<std::string_view, 4> kCores = {"Core0", "Core1", "Core2", "Core3"};
    std::vector<Part> parts;
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        // Tongues shrink as they go outwards: the first is 0.72 long and 0.22 wide at 12 degrees,
        // the fourth 0.36 long and 0.13 wide at 54 degrees. More entries need a new step, since
        // the length would reach zero at index 6.
        const float f = static_cast<float>(i);
        const glm::vec2 base{0.1f + 0.14f * f, -0.15f + 0.04f * f};
        const float angle = 12.0f + 14.0f * f;
        const float length = 0.72f - 0.12f * f;
        parts.push_back(
            Blade(kNames[i], P::Round, base, angle, length, 0.22f - 0.03f * f, kHeat[i]));
        // The core shares its tongue's base and angle and is 0.55 of its length, so it stays
        // inside the outline: 0.396 within the first tongue's 0.72.
        parts.push_back(Blade(kCores[i], P::Round, base, angle, length * 0.55f, 0.08f,
                              {1.0f, 0.93f, 0.55f, 1.0f}, kRaised));
    }
    return parts;
}

std::vector<Part> Crystal() {
    constexpr glm::vec4 kIce{0.70f, 0.90f, 1.0f, 1.0f};
    constexpr glm::vec4 kDeep{0.45f, 0.72f, 0.95f, 1.0f};
    struct Shard {
        std::string_view name;
        glm::vec2 at;
        float size;
    };
    constexpr std::array<Shard, 5> kShards = {{{"Shard0", {0.2f, 0.22f}, 0.28f},
                                               {"Shard1", {0.44f, 0.38f}, 0.22f},
                                               {"Shard2", {0.64f, 0.5f}, 0.16f},
                                               {"Shard3", {0.36f, 0.02f}, 0.18f},
                                               {"Shard4", {0.56f, 0.14f}, 0.13f}}};
    std::vector<Part> parts;
    for (std::size_t i = 0; i < kShards.size(); ++i) {
        const Shard& s = kShards[i];
        // A square turned by 45 degrees stands on a corner as a diamond, so its reach is the
        // diagonal, not the side: a size of 0.28 spans about 0.4 from tip to tip.
        parts.push_back({s.name,
                         P::Block,
                         {s.at.x, s.at.y, 0.0f},
                         {s.size, s.size, kThin},
                         {0.0f, 0.0f, 45.0f},
                         i % 2 ? kDeep : kIce});
    }
    // Centred on Shard0 by repeating its position; move the two together.
    parts.push_back({"Glint",
                     P::Block,
                     {0.2f, 0.22f, kRaised},
                     {0.1f, 0.1f, kThin},
                     {0.0f, 0.0f, 45.0f},
                     {1.0f, 1.0f, 1.0f, 1.0f}});
    return parts;
}

std::vector<Part> Leaf() {
    constexpr glm::vec4 kGreen{0.35f, 0.75f, 0.30f, 1.0f};
    constexpr glm::vec4 kRib{0.75f, 0.92f, 0.45f, 1.0f};
    // Each rib has its leaf's angle and a shorter length (0.68 in 0.78, 0.48 in 0.56), so it ends
    // before the leaf's tip. Change an angle in both places.
    return {
        Blade("LeafUpper", P::Round, {0.08f, 0.1f}, 50.0f, 0.78f, 0.32f, kGreen),
        Blade("LeafLower", P::Round, {0.08f, 0.02f}, 118.0f, 0.56f, 0.26f, Darker(kGreen, 0.8f)),
        Blade("RibUpper", P::Block, {0.1f, 0.11f}, 50.0f, 0.68f, 0.03f, kRib, kRaised),
        Blade("RibLower", P::Block, {0.1f, 0.02f}, 118.0f, 0.48f, 0.03f, kRib, kRaised),
    };
}

std::vector<Part> Storm() {
    constexpr glm::vec4 kCloud{0.40f, 0.43f, 0.55f, 1.0f};
    constexpr glm::vec4 kBolt{1.0f, 0.88f, 0.20f, 1.0f};
    const glm::vec2 b0{0.5f, 0.26f};
    // The bolt is a zigzag in which each piece starts at the tip of the one before: b0 (0.5, 0.26)
    // leads to about (0.61, 0.02), then to about (0.75, 0.10). The angles and lengths here must
    // match those given to Bolt0 and Bolt1 below, or the bolt breaks at its corners.
    const glm::vec2 b1 = TipOf(b0, 155.0f, 0.26f);
    const glm::vec2 b2 = TipOf(b1, 60.0f, 0.16f);
    return {
        {"Cloud0", P::Round, {0.22f, 0.28f, 0.0f}, {0.4f, 0.28f, kThin}, glm::vec3(0.0f), kCloud},
        {"Cloud1",
         P::Round,
         {0.5f, 0.34f, 0.0f},
         {0.36f, 0.26f, kThin},
         glm::vec3(0.0f),
         Darker(kCloud, 0.85f)},
        {"Cloud2", P::Round, {0.72f, 0.26f, 0.0f}, {0.26f, 0.2f, kThin}, glm::vec3(0.0f), kCloud},
        Blade("Bolt0", P::Block, b0, 155.0f, 0.26f, 0.06f, kBolt, kRaised),
        Blade("Bolt1", P::Block, b1, 60.0f, 0.16f, 0.06f, kBolt, kRaised),
        Blade("Bolt2", P::Block, b2, 165.0f, 0.3f, 0.06f, kBolt, kRaised),
    };
}

std::vector<Part> Bat() {
    constexpr glm::vec4 kSkin{0.40f, 0.22f, 0.50f, 1.0f};
    constexpr glm::vec4 kBone{0.16f, 0.10f, 0.20f, 1.0f};
    // The end of the arm, about (0.29, 0.41), from which the webs and fingers fan out. It repeats
    // the arm's base, angle and length, so edit both together.
    const glm::vec2 elbow = TipOf({0.04f, 0.2f}, 50.0f, 0.32f);
    return {
        Blade("Arm", P::Block, {0.04f, 0.2f}, 50.0f, 0.32f, 0.05f, kBone, kRaised),
        Blade("Web0", P::Round, elbow, 80.0f, 0.58f, 0.3f, kSkin),
        Blade("Web1", P::Round, elbow, 120.0f, 0.6f, 0.3f, Darker(kSkin, 0.9f)),
        Blade("Web2", P::Round, elbow, 165.0f, 0.5f, 0.28f, kSkin),
        Blade("Finger0", P::Block, elbow, 70.0f, 0.6f, 0.035f, kBone, kRaised),
        Blade("Finger1", P::Block, elbow, 110.0f, 0.62f, 0.035f, kBone, kRaised),
        Blade("Finger2", P::Block, elbow, 150.0f, 0.52f, 0.035f, kBone, kRaised),
    };
}

std::vector<Part> Coral() {
    constexpr glm::vec4 kCoral{1.0f, 0.50f, 0.45f, 1.0f};
    constexpr glm::vec4 kTip{1.0f, 0.78f, 0.72f, 1.0f};
    const glm::vec2 root{0.06f, 0.0f};
    // Both forks lie on the stem's line, at 0.3 and 0.55 of its 0.58 metres, so the branches grow
    // out of the stem. Each tip dot below repeats the fork, angle and length of its branch; a
    // changed branch needs the same change in its dot.
    const glm::vec2 mid = TipOf(root, 55.0f, 0.3f);
    const glm::vec2 top = TipOf(root, 55.0f, 0.55f);
    return {
        Blade("Stem", P::Round, root, 55.0f, 0.58f, 0.1f, kCoral),
        Blade("Branch0", P::Round, mid, 10.0f, 0.32f, 0.08f, kCoral),
        Blade("Branch1", P::Round, mid, 110.0f, 0.34f, 0.08f, Darker(kCoral, 0.9f)),
        Blade("Branch2", P::Round, top, 25.0f, 0.26f, 0.07f, kCoral),
        Blade("Branch3", P::Round, top, 85.0f, 0.28f, 0.07f, Darker(kCoral, 0.9f)),
        Dot("Tip0", TipOf(mid, 10.0f, 0.32f), 0.11f, kTip),
        Dot("Tip1", TipOf(mid, 110.0f, 0.34f), 0.11f, kTip),
        Dot("Tip2", TipOf(top, 25.0f, 0.26f), 0.1f, kTip),
        Dot("Tip3", TipOf(top, 85.0f, 0.28f), 0.1f, kTip),
    };
}

// Eyespot and Pupil share a centre and differ in depth, which keeps the pupil in front both in the
// model and in the sorted picture.
std::vector<Part> Butterfly() {
    return {
        Blade("Forewing", P::Round, {0.04f, 0.06f}, 48.0f, 0.74f, 0.5f,
              {0.20f, 0.75f, 0.80f, 1.0f}),
        Blade("Hindwing", P::Round, {0.04f, 0.0f}, 138.0f, 0.48f, 0.36f,
              {0.95f, 0.45f, 0.70f, 1.0f}),
        Dot("Eyespot", {0.42f, 0.36f}, 0.14f, {1.0f, 0.95f, 0.55f, 1.0f}),
        Dot("Pupil", {0.42f, 0.36f}, 0.06f, {0.25f, 0.15f, 0.45f, 1.0f}, kRaised * 2.0f),
        Dot("Spot", {0.24f, -0.22f}, 0.1f, {0.55f, 0.30f, 0.85f, 1.0f}),
    };
}

std::vector<Part> Mechanical() {
    constexpr glm::vec4 kGold{1.0f, 0.80f, 0.25f, 1.0f};
    constexpr glm::vec4 kBronze{0.72f, 0.50f, 0.20f, 1.0f};
    constexpr glm::vec4 kRivet{0.35f, 0.25f, 0.12f, 1.0f};
    constexpr std::array<std::string_view, 4> kPlates = {"Plate0", "Plate1", "Plate2", "Plate3"};
    constexpr std::array<std::string_view, 4> kRivets = {"Rivet0", "Rivet1", "Rivet2", "Rivet3"};
    const glm::vec2 hub{0.06f, 0.14f};
    // Strut and Gear have the same depth, so their order in this list decides which is drawn later
    // in the picture: the gear covers the strut's end, and the axle lies one layer above both.
    std::vector<Part> parts = {
        Blade("Strut", P::Block, hub, 68.0f, 0.66f, 0.07f, kBronze, kRaised),
        Dot("Gear", hub, 0.2f, kBronze, kRaised),
        Dot("Axle", hub, 0.08f, kRivet, kRaised * 2.0f),
    };
    for (std::size_t k = 0; k < kPlates.size(); ++k) {
        const float f = static_cast<float>(k);
        // Plates hang from points along the strut at 0.16, 0.31, 0.46 and 0.61 from the hub. The
        // last is still within the strut's 0.66; a longer row needs a longer strut.
        const glm::vec2 at = TipOf(hub, 68.0f, 0.16f + 0.15f * f);
        parts.push_back(Blade(kPlates[k], P::Block, at, 172.0f, 0.24f + 0.07f * f, 0.12f,
                              k % 2 ? kGold : Darker(kGold, 0.9f)));
        // Marks the point the plate hangs from. It has the strut's depth and is drawn over it in
        // the picture only because it comes later in the list.
        parts.push_back(Dot(kRivets[k], at, 0.045f, kRivet));
    }
    return parts;
}

std::vector<Part> Fairy() {
    constexpr glm::vec4 kLilac{0.82f, 0.72f, 1.0f, 1.0f};
    constexpr glm::vec4 kVein{0.98f, 0.82f, 0.35f, 1.0f};
    // The veins start at this root with the angles of Upper0 and Upper1 and are 0.1 shorter, so
    // they end inside those wings.
    const glm::vec2 root{0.04f, 0.1f};
    return {
        Blade("Upper0", P::Round, root, 30.0f, 0.82f, 0.2f, kLilac),
        Blade("Upper1", P::Round, root, 58.0f, 0.66f, 0.17f, Darker(kLilac, 0.92f)),
        Blade("Lower0", P::Round, {0.04f, 0.04f}, 122.0f, 0.5f, 0.15f, kLilac),
        Blade("Lower1", P::Round, {0.04f, 0.04f}, 150.0f, 0.38f, 0.12f, Darker(kLilac, 0.92f)),
        Blade("Vein0", P::Block, root, 30.0f, 0.72f, 0.02f, kVein, kRaised),
        Blade("Vein1", P::Block, root, 58.0f, 0.56f, 0.02f, kVein, kRaised),
    };
}

// Pets ----------------------------------------------------------------------------------------

constexpr glm::vec4 kEye{0.10f, 0.06f, 0.12f, 1.0f};
constexpr glm::vec4 kMuzzle{1.0f, 0.95f, 0.88f, 1.0f};

// The measures in which the pets differ, in metres; PetBase derives the position of each shared
// part from them.
struct PetFrame {
    glm::vec4 color;
    glm::vec3 body;  // size; its centre is at leg height + half its height
    glm::vec3 head;  // size
    float legHeight;
    float legWidth;
};

// The parts every pet has: body, head, muzzle, nose, eyes, four legs.
std::vector<Part> PetBase(const PetFrame& f) {
    // The factor 0.4 sinks the body a tenth of its height below leg height. For the pup that is
    // 0.16 + 0.3 * 0.4 = 0.28, with the underside at 0.13, so the legs run into the body and no
    // gap shows.
    const float bodyY = f.legHeight + f.body.y * 0.4f;
    // The head's centre lies a fifth of its height above the top of the body, so the lower part of
    // the head overlaps it. The pup gets 0.28 + 0.15 + 0.064 = 0.494.
    const float headY = bodyY + f.body.y * 0.5f + f.head.y * 0.2f;
    // The head is centred on the front end of the body, and the face parts are placed from the
    // front of the head.
    const float headZ = f.body.z * 0.5f;
    const float faceZ = headZ + f.head.z * 0.5f;
    const float legX = f.body.x * 0.3f;
    const float legZ = f.body.z * 0.3f;
    // The extra 0.06 pushes the leg's top into the body. The centre below is half of the same sum,
    // which keeps the feet on y = 0; change both together.
    const glm::vec3 leg{f.legWidth, f.legHeight + 0.06f, f.legWidth};
    const float legY = (f.legHeight + 0.06f) * 0.5f;
    // The order matters: the pet builders reach the body as 0, the head as 1, the muzzle as 2 and
    // the nose as 3. Add new parts at the end. The legs' roles pair front left with back right and
    // front right with back left.
    return {
        {"Body", P::Round, {0.0f, bodyY, 0.0f}, f.body, glm::vec3(0.0f), f.color},
        {"Head", P::Round, {0.0f, headY, headZ}, f.head, glm::vec3(0.0f), f.color},
        {"Muzzle",
         P::Round,
         {0.0f, headY - f.head.y * 0.18f, faceZ - 0.04f},
         {f.head.x * 0.5f, f.head.y * 0.38f, 0.14f},
         glm::vec3(0.0f),
         kMuzzle},
        {"Nose",
         P::Round,
         {0.0f, headY - f.head.y * 0.08f, faceZ + 0.03f},
         {0.07f, 0.05f, 0.05f},
         glm::vec3(0.0f),
         kEye},
        {"EyeLeft",
         P::Round,
         {-f.head.x * 0.24f, headY + f.head.y * 0.12f, faceZ - 0.03f},
         {0.05f, 0.065f, 0.04f},
         glm::vec3(0.0f),
         kEye},
        {"EyeRight",
         P::Round,
         {f.head.x * 0.24f, headY + f.head.y * 0.12f, faceZ - 0.03f},
         {0.05f, 0.065f, 0.04f},
         glm::vec3(0.0f),
         kEye},
        {"LegFrontLeft",
         P::Round,
         {-legX, legY, legZ},
         leg,
         glm::vec3(0.0f),
         f.color,
         PartRole::LegPairA},
        {"LegFrontRight",
         P::Round,
         {legX, legY, legZ},
         leg,
         glm::vec3(0.0f),
         f.color,
         PartRole::LegPairB},
        {"LegBackLeft",
         P::Round,
         {-legX, legY, -legZ},
         leg,
         glm::vec3(0.0f),
         f.color,
         PartRole::LegPairB},
        {"LegBackRight",
         P::Round,
         {legX, legY, -legZ},
         leg,
         glm::vec3(0.0f),
         f.color,
         PartRole::LegPairA},
    };
}

// The pup: golden, floppy ears hanging beside the head, a tail held up.
std::vector<Part> Pup() {
    const PetFrame f{
        {0.95f, 0.65f, 0.30f, 1.0f}, {0.34f, 0.3f, 0.52f}, {0.34f, 0.32f, 0.32f}, 0.16f, 0.09f};
    std::vector<Part> parts = PetBase(f);
    // Copied out before the first push_back, which may move the vector's storage and would leave a
    // reference dangling.
    const glm::vec3 head = parts[1].center;
    const glm::vec4 ear = Darker(f.color, 0.7f);
    // The opposite turns tilt the lower ends of the two ears away from the head. Ears keep the
    // default Body role, so they are not marked as legs or tail.
    parts.push_back({"EarLeft",
                     P::Round,
                     head + glm::vec3(-0.18f, -0.05f, -0.02f),
                     {0.08f, 0.24f, 0.14f},
                     {0.0f, 0.0f, -15.0f},
                     ear});
    parts.push_back({"EarRight",
                     P::Round,
                     head + glm::vec3(0.18f, -0.05f, -0.02f),
                     {0.08f, 0.24f, 0.14f},
                     {0.0f, 0.0f, 15.0f},
                     ear});
    parts.push_back({"Tail",
                     P::Round,
                     {0.0f, parts[0].center.y + 0.14f, -0.3f},
                     {0.06f, 0.26f, 0.06f},
                     {-35.0f, 0.0f, 0.0f},
                     f.color,
                     PartRole::Tail});
    return parts;
}

// The kitten: cloud white, pointed ears, a long tail curling up.
std::vector<Part> Kitten() {
    const PetFrame f{
        {0.85f, 0.85f, 0.90f, 1.0f}, {0.3f, 0.26f, 0.46f}, {0.32f, 0.3f, 0.3f}, 0.15f, 0.07f};
    std::vector<Part> parts = PetBase(f);
    const glm::vec3 head = parts[1].center;
    const glm::vec4 ear = Darker(f.color, 0.8f);
    parts[3].color = {0.95f, 0.55f, 0.65f, 1.0f};  // a pink nose
    // Turned by 45 degrees, the square shows one corner as the ear's point. Its centre is at the
    // top of the head (half of 0.3), so about 0.07 sticks out and the rest is sunk in.
    parts.push_back({"EarLeft",
                     P::Block,
                     head + glm::vec3(-0.09f, 0.15f, 0.0f),
                     {0.1f, 0.1f, 0.04f},
                     {0.0f, 0.0f, 45.0f},
                     ear});
    parts.push_back({"EarRight",
                     P::Block,
                     head + glm::vec3(0.09f, 0.15f, 0.0f),
                     {0.1f, 0.1f, 0.04f},
                     {0.0f, 0.0f, 45.0f},
                     ear});
    parts.push_back({"Tail",
                     P::Round,
                     {0.0f, parts[0].center.y + 0.2f, -0.28f},
                     {0.05f, 0.4f, 0.05f},
                     {-20.0f, 0.0f, 0.0f},
                     f.color,
                     PartRole::Tail});
    return parts;
}

// The bear cub: cocoa, round ears on top, stubby legs and a bobble of a tail.
std::vector<Part> BearCub() {
    const PetFrame f{
        {0.40f, 0.30f, 0.25f, 1.0f}, {0.42f, 0.36f, 0.5f}, {0.36f, 0.34f, 0.32f}, 0.12f, 0.12f};
    std::vector<Part> parts = PetBase(f);
    const glm::vec3 head = parts[1].center;
    const glm::vec4 ear = Darker(f.color, 0.8f);
    // PetBase gives each pet the same pale muzzle, so a different one is set afterwards, by index.
    parts[2].color = {0.78f, 0.62f, 0.48f, 1.0f};  // a tan muzzle
    parts.push_back({"EarLeft",
                     P::Round,
                     head + glm::vec3(-0.13f, 0.15f, -0.02f),
                     {0.12f, 0.12f, 0.06f},
                     glm::vec3(0.0f),
                     ear});
    parts.push_back({"EarRight",
                     P::Round,
                     head + glm::vec3(0.13f, 0.15f, -0.02f),
                     {0.12f, 0.12f, 0.06f},
                     glm::vec3(0.0f),
                     ear});
    // The centre is 0.01 behind the body's end at -0.25, so nearly half of the ball is inside the
    // body and it looks attached.
    parts.push_back({"Tail",
                     P::Round,
                     {0.0f, parts[0].center.y + 0.04f, -0.26f},
                     {0.1f, 0.1f, 0.1f},
                     glm::vec3(0.0f),
                     f.color,
                     PartRole::Tail});
    return parts;
}

struct Tables {
    std::array<std::vector<Part>, kWingShapeCount> wings;
    std::array<std::vector<Part>, kPetShapeCount> pets;
};

// Built on the first call and then constant; C++ makes this initialisation happen once even with
// several threads. The spans handed out point into these vectors, so they stay valid as long as
// the static does. The order of the builders is the index order.
const Tables& Shapes() {
    static const Tables tables{
        {Feathered(), Flame(), Crystal(), Leaf(), Storm(), Bat(), Coral(), Butterfly(),
         Mechanical(), Fairy()},
        {Pup(), Kitten(), BearCub()},
    };
    return tables;
}

// Must follow the order of the builders in Shapes(), or a wing gets another's kind. A missing
// entry would compile and leave an empty name.
constexpr std::array<std::string_view, kWingShapeCount> kWingKinds = {
    "Feathered", "Flame", "Crystal",   "Leaf",       "Storm",
    "Bat",       "Coral", "Butterfly", "Mechanical", "Fairy"};
constexpr std::array<std::string_view, kPetShapeCount> kPetKinds = {"Pup", "Kitten", "BearCub"};

}  // namespace

// Index 12 wraps to 2, the crystal wing. There is no result for "no wing": each index yields a
// shape, so a caller must handle that case before asking.
std::span<const Part> WingParts(std::size_t avatar) {
    return Shapes().wings[avatar % kWingShapeCount];
}

std::string_view WingKind(std::size_t avatar) {
    return kWingKinds[avatar % kWingShapeCount];
}

// Wraps like the wings, so position 3 is the pup again.
std::span<const Part> PetParts(std::size_t order) {
    return Shapes().pets[order % kPetShapeCount];
}

std::string_view PetKind(std::size_t order) {
    return kPetKinds[order % kPetShapeCount];
}

std::vector<FlatPiece> WingPicture(std::size_t avatar, glm::vec2 root, float pixelsPerMetre) {
    // Back to front, as the model's depth has them.
    const std::span<const Part> table = WingParts(avatar);
    // Pointers are sorted instead of the parts, since the table is shared and constant. They stay
    // valid because the table outlives this call.
    std::vector<const Part*> parts;
    for (const Part& part : table) parts.push_back(&part);
    // Larger z is further behind the back and so nearer to the viewer, which is why it is drawn
    // later. The sort must be stable: parts of equal depth keep their list order, and several
    // wings depend on that.
    std::stable_sort(parts.begin(), parts.end(),
                     [](const Part* a, const Part* b) { return a->center.z < b->center.z; });
    std::vector<FlatPiece> pieces;
    pieces.reserve(parts.size() * 2);
    // The whole left wing comes first, then the right one, each from back to front.
    for (int side = -1; side <= 1; side += 2) {
        const float s = static_cast<float>(side);
        // With 100 pixels per metre and root.x 200, the wing roots are at 192 and 208; a part at x
        // 0.2 then lands at 172 on the left and 228 on the right.
        const float rootX = root.x + s * kWingRootGap * pixelsPerMetre;
        for (const Part* part : parts) {
            const glm::vec2 size = glm::vec2(part->size) * pixelsPerMetre;
            // Half the shorter side gives a pill, or a circle if both sides are equal. A block
            // gets a quarter of it, up to 6: a side of 8 gives 2, and from 24 on the radius stays
            // at 6.
            const float radius = part->form == PartForm::Round
                                     ? 0.5f * std::min(size.x, size.y)
                                     : std::min(6.0f, 0.25f * std::min(size.x, size.y));
            // Mirroring flips the sign of both the x offset and the turn: a feather at -35 degrees
            // on the right is at 35 on the left. The suffix keeps the names of the two halves
            // distinct.
            pieces.push_back({std::string(part->name) + (side < 0 ? "L" : "R"),
                              {rootX + s * part->center.x * pixelsPerMetre,
                               root.y + part->center.y * pixelsPerMetre},
                              size,
                              radius,
                              s * part->euler.z,
                              part->color});
        }
    }
    return pieces;
}

glm::vec4 WingShopColor(std::size_t avatar) {
    // Runs from 0 to 0.9 over the ten wings, so red falls from 0.9 to 0.45 while blue rises from
    // 0.4 to 0.85. The colour comes from the index alone, not from the colours of the parts.
    const float hue = 0.1f * static_cast<float>(avatar % kWingShapeCount);
    return {0.9f - hue * 0.5f, 0.8f, 0.4f + hue * 0.5f, 1.0f};
}

}  // namespace Harbix::Gildrun::SkinShapes
