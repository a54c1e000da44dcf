#pragma once
// A line of UI text with a colour and an outline, in canvas units. Without a RectTransform and
// with no size set, its box is estimated from the text and the font size.
#include <cstdint>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"

namespace engine::ui {

enum class TextAlign : std::uint8_t { Left, Center, Right };

class Text : public Component {
  public:
    std::string text;
    glm::vec4 color{1.0f};
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 0.0f;  // canvas units; 0 draws no outline
    float fontSize = 48.0f;     // canvas units
    TextAlign alignment = TextAlign::Center;
    // Box of an object without a RectTransform; a zero component is estimated.
    glm::vec2 size{0.0f};
    // Whether taps stop on this text (and go to the nearest clickable object above it).
    bool raycastTarget = true;

    // The box used for layout and taps when there is no RectTransform.
    glm::vec2 BoxSize() const;

    std::string_view TypeName() const override { return "Text"; }
};

}  // namespace engine::ui
