#pragma once
// A line of text drawn in the world (a gate's label): a quad in the object's local XY plane,
// readable from a camera looking along +z, centred on the object; `size` is the line height in
// local units.
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/core/component.h"

namespace engine {

class TextMesh : public Component {
  public:
    std::string text;
    glm::vec4 color{1.0f};
    float size = 0.8f;

    std::string_view TypeName() const override { return "TextMesh"; }
};

}  // namespace engine
