#pragma once
// A line of UI text with a colour and an outline. The UI pass draws it.
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/core/component.h"

namespace engine::ui {

class Text : public Component {
  public:
    std::string text;
    glm::vec4 color{1.0f};
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float fontSize = 48.0f;

    std::string_view TypeName() const override { return "Text"; }
};

}  // namespace engine::ui
