#pragma once
// The shapes of the pets and wings, as one list of parts each: the runner's 3D models and the
// shop's flat pictures are both made from it, so what the shop shows is what the runner wears.
// Wings by AvatarID, pets by catalogue position.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Harbix::Gildrun::SkinShapes {

enum class PartForm : unsigned char {
    Round,  // an ellipsoid; in a picture, a pill with round ends
    Block,  // a box; in a picture, a rectangle with soft corners
};

// What a part moves with in a pet's walk cycle: a trot swings the diagonal leg pairs in turn.
enum class PartRole : unsigned char { Body, LegPairA, LegPairB, Tail };

struct Part {
    std::string_view name;
    PartForm form;
    // Metres. Wings: the right wing seen from behind (x outwards, y up, z backwards from the
    // back), the left one is its mirror. Pets: x sideways, y up, z forwards, feet on y = 0.
    glm::vec3 center;
    glm::vec3 size;
    // Degrees about x, y, z; a picture uses only z.
    glm::vec3 euler;
    glm::vec4 color;
    PartRole role = PartRole::Body;
};

inline constexpr std::size_t kWingShapeCount = 10;
inline constexpr std::size_t kPetShapeCount = 3;
// Each wing's root sits this far from the runner's spine.
inline constexpr float kWingRootGap = 0.08f;

// The right wing of the wing with that AvatarID (wrapped into range).
std::span<const Part> WingParts(std::size_t avatar);
// The wing's kind as its model is named: "Feathered", "Bat", ...
std::string_view WingKind(std::size_t avatar);
// The pet at that catalogue position (wrapped into range), standing, facing +z.
std::span<const Part> PetParts(std::size_t order);
std::string_view PetKind(std::size_t order);

// One part of a wing pair as a flat picture draws it, seen from behind: both wings, back parts
// first, in picture units around `root` (y up). Rounded parts are pills.
struct FlatPiece {
    std::string name;  // the part's name with "L" or "R"
    glm::vec2 at;
    glm::vec2 size;
    float radius;
    float angle;  // degrees, anticlockwise
    glm::vec4 color;
};
std::vector<FlatPiece> WingPicture(std::size_t avatar, glm::vec2 root, float pixelsPerMetre);
// The colour the shop shows the wing with that AvatarID in (its cell, its price tag).
glm::vec4 WingShopColor(std::size_t avatar);

}  // namespace Harbix::Gildrun::SkinShapes
