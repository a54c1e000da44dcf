/*
 * Draws the shop's wings and pets from plain rounded panels. The picture lists hold the small grid
 * tints and sizes, while the preview functions build the large figures on the stage. Wing shapes
 * and colours come from SkinShapes by index, so cells and previews agree with it; pet colours come
 * from a local table. The pieces go through one helper that keeps them from catching taps, and
 * within a figure they are created back to front.
 */
#include "game/shop/shop_looks.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/transform.h"
#include "game/profile/skin_shapes.h"
#include "game/ui/ui_style.h"

namespace Harbix::Gildrun::ShopLooks {
namespace {

using engine::GameObject;

// Indexed by catalogue position, so a new pet needs a row here, a higher kPetCount and a look at
// the switch in PetPreview.
constexpr std::array<glm::vec4, kPetCount> kPetColors = {{
    {0.95f, 0.65f, 0.30f, 1.0f},  // pup
    {0.85f, 0.85f, 0.90f, 1.0f},  // kitten
    {0.40f, 0.30f, 0.25f, 1.0f},  // bear cub
}};
constexpr glm::vec4 kEye{0.10f, 0.06f, 0.12f, 1.0f};
constexpr glm::vec4 kCheek{1.0f, 0.55f, 0.65f, 0.8f};

// A radius of half the shorter side gives a round end: the 150 by 250 body with radius 75 is a
// capsule.
engine::ui::Image* Shape(GameObject* parent, std::string name, glm::vec3 at, glm::vec2 size,
                         glm::vec4 color, float radius, float angle = 0.0f) {
    engine::ui::Image* image =
        UIStyle::PanelChild(parent, std::move(name), at, size, color, radius);
    // The figures are decoration, so a tap on them must reach whatever lies beneath.
    image->raycastTarget = false;
    if (angle != 0.0f) image->gameObject().transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
    return image;
}

constexpr float kPreviewPixelsPerMetre = 300.0f;

glm::vec4 Darker(glm::vec4 c, float by) {
    return {c.r * by, c.g * by, c.b * by, c.a};
}

}  // namespace

std::vector<glm::vec4> WingColors() {
    std::vector<glm::vec4> colors;
    for (std::size_t i = 0; i < kWingCount; ++i) colors.push_back(SkinShapes::WingShopColor(i));
    return colors;
}

std::vector<ShopPicture> WingPictures() {
    std::vector<ShopPicture> pictures;
    const std::vector<glm::vec4> colors = WingColors();
    for (std::size_t i = 0; i < kWingCount; ++i) {
        // Size 64 with radius 32 makes a disc, the clasp a cell shows between its two tilted wing
        // halves.
        pictures.push_back({"ui_wing_ico" + std::to_string(i), colors[i], {64.0f, 64.0f}, 32.0f});
    }
    return pictures;
}

std::vector<ShopPicture> PetPictures() {
    std::vector<ShopPicture> pictures;
    for (std::size_t i = 0; i < kPetCount; ++i) {
        pictures.push_back(
            {"ui_pet_ico" + std::to_string(i), kPetColors[i], {170.0f, 160.0f}, 80.0f});
    }
    return pictures;
}

GameObject* WingPreview(GameObject* parent) {
    // The runner the wings sit on, seen from behind as on the road; it keeps its own colours.
    Shape(parent, "Body", {0.0f, -30.0f, 0.0f}, {150.0f, 250.0f}, UIStyle::kPurple, 75.0f);
    Shape(parent, "Head", {0.0f, 150.0f, 0.0f}, {130.0f, 130.0f}, {1.0f, 0.85f, 0.70f, 1.0f},
          65.0f);
    // The wings get a parent of their own beside the body, so code that walks the returned view's
    // children meets wing pairs and nothing of the runner.
    GameObject* wings = GameObject::Create("WingItemView", parent);
    for (std::size_t i = 0; i < kWingCount; ++i) {
        GameObject* pair = GameObject::Create(
            "Wing" + std::to_string(i) + std::string(SkinShapes::WingKind(i)), wings);
        DrawWing(pair, i, {0.0f, 30.0f}, kPreviewPixelsPerMetre);
        pair->SetActive(i == 0);
    }
    return wings;
}

void DrawWing(GameObject* parent, std::size_t avatar, glm::vec2 root, float pixelsPerMetre) {
    for (const SkinShapes::FlatPiece& piece :
         SkinShapes::WingPicture(avatar, root, pixelsPerMetre)) {
        Shape(parent, piece.name, {piece.at.x, piece.at.y, 0.0f}, piece.size, piece.color,
              piece.radius, piece.angle);
    }
}

GameObject* PetPreview(GameObject* parent, std::size_t index) {
    // An index past the table wraps for both colour and ears: index 4 gives the look of pet 1,
    // though the object is still named Pet4.
    const glm::vec4 color = kPetColors[index % kPetCount];
    GameObject* pet = GameObject::Create("Pet" + std::to_string(index), parent);
    switch (index % kPetCount) {
        case 0:  // floppy ears hang beside the head
            Shape(pet, "EarLeft", {-150.0f, 10.0f, 0.0f}, {100.0f, 220.0f}, Darker(color, 0.7f),
                  50.0f, -15.0f);
            Shape(pet, "EarRight", {150.0f, 10.0f, 0.0f}, {100.0f, 220.0f}, Darker(color, 0.7f),
                  50.0f, 15.0f);
            break;
        case 1:  // pointed ears
            // A 110 square turned by 45 degrees is a diamond about 78 high from its centre, so its
            // tip reaches roughly 198, well above the head's top at 140.
            Shape(pet, "EarLeft", {-95.0f, 120.0f, 0.0f}, {110.0f, 110.0f}, Darker(color, 0.8f),
                  14.0f, 45.0f);
            Shape(pet, "EarRight", {95.0f, 120.0f, 0.0f}, {110.0f, 110.0f}, Darker(color, 0.8f),
                  14.0f, 45.0f);
            break;
        default:  // round ears
            Shape(pet, "EarLeft", {-110.0f, 115.0f, 0.0f}, {110.0f, 110.0f}, Darker(color, 0.8f),
                  55.0f);
            Shape(pet, "EarRight", {110.0f, 115.0f, 0.0f}, {110.0f, 110.0f}, Darker(color, 0.8f),
                  55.0f);
            break;
    }
    // The head follows the ears and covers their inner parts; the face parts follow the head.
    Shape(pet, "Head", glm::vec3(0.0f), {300.0f, 280.0f}, color, 140.0f);
    Shape(pet, "Muzzle", {0.0f, -55.0f, 0.0f}, {150.0f, 100.0f}, {1.0f, 0.95f, 0.88f, 1.0f}, 50.0f);
    Shape(pet, "Nose", {0.0f, -35.0f, 0.0f}, {46.0f, 32.0f}, kEye, 16.0f);
    Shape(pet, "EyeLeft", {-62.0f, 30.0f, 0.0f}, {36.0f, 48.0f}, kEye, 18.0f);
    Shape(pet, "EyeRight", {62.0f, 30.0f, 0.0f}, {36.0f, 48.0f}, kEye, 18.0f);
    Shape(pet, "CheekLeft", {-100.0f, -40.0f, 0.0f}, {50.0f, 30.0f}, kCheek, 15.0f);
    Shape(pet, "CheekRight", {100.0f, -40.0f, 0.0f}, {50.0f, 30.0f}, kCheek, 15.0f);
    return pet;
}

}  // namespace Harbix::Gildrun::ShopLooks
