#pragma once
// The shop's pictures of pets and wings: plain shapes in the colours the runner wears them in
// (the runner's looks are made in the same colours), by catalogue position for pets and by
// AvatarID for wings.
#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/game_object.h"
#include "game/shop/shop_picture.h"

namespace Harbix::Gildrun::ShopLooks {

inline constexpr std::size_t kPetCount = 3;
inline constexpr std::size_t kWingCount = 10;

std::vector<glm::vec4> WingColors();
std::vector<ShopPicture> WingPictures();
std::vector<ShopPicture> PetPictures();

// The large wing preview: the runner's silhouette from behind and, on its back, one pair of wings
// per AvatarID (children of the returned view, in AvatarID order; the first one shown).
engine::GameObject* WingPreview(engine::GameObject* parent);
// Both wings of that AvatarID as flat shapes, from the parts the runner's model is made of;
// `root` is the point between their roots.
void DrawWing(engine::GameObject* parent, std::size_t avatar, glm::vec2 root, float pixelsPerMetre);
// The large preview of the pet at catalogue position `index`.
engine::GameObject* PetPreview(engine::GameObject* parent, std::size_t index);

}  // namespace Harbix::Gildrun::ShopLooks
