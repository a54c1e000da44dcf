#pragma once
// The shop's pictures of pets and wings: plain shapes in the colours the runner wears them in
// (the runner's looks are made in the same colours), by catalogue position for pets and by
// AvatarID for wings.
#include <cstddef>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/game_object.h"
#include "game/shop/shop_picture.h"

namespace Harbix::Gildrun::ShopLooks {

inline constexpr std::size_t kPetCount = 3;
inline constexpr std::size_t kWingCount = 10;

std::vector<glm::vec4> WingColors();
std::vector<ShopPicture> WingPictures();
std::vector<ShopPicture> PetPictures();

// The large wing preview: a pair of wings (returned; its pictures take the selected wing's
// colour) behind the runner's silhouette.
engine::GameObject* WingPreview(engine::GameObject* parent);
// The large preview of the pet at catalogue position `index`.
engine::GameObject* PetPreview(engine::GameObject* parent, std::size_t index);

}  // namespace Harbix::Gildrun::ShopLooks
