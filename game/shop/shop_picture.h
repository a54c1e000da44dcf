#pragma once
// A picture of the shop: a named sprite with the tint and native size it is drawn at. Cells and
// previews take them from the screen's arrays (wings by AvatarID, pets by catalogue position).
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Harbix::Gildrun {

struct ShopPicture {
    std::string sprite;
    glm::vec4 color{1.0f};
    glm::vec2 size{200.0f};
    float cornerRadius = 0.0f;
};

}  // namespace Harbix::Gildrun
