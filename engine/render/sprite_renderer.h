#pragma once
// A flat picture in the world (a saw's rail, a progress bar): a named sprite drawn at `size`
// world units, tinted by `color`.
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"

namespace engine {

class SpriteRenderer : public Component {
  public:
    std::string sprite;
    glm::vec2 size{1.0f};
    glm::vec4 color{1.0f};

    std::string_view TypeName() const override { return "SpriteRenderer"; }
};

}  // namespace engine
