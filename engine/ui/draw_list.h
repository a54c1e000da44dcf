#pragma once
// What the UI pass draws in one frame, back to front: images (plain or rounded rectangles,
// optionally partly filled) and texts, in screen pixels with the origin at the bottom left. The
// UI toolkit builds it from the canvases; the renderer draws it. Views point into the components
// and stay valid until the next frame's update.
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine::ui {

struct DrawItem {
    enum class Kind : std::uint8_t { Image, Text };
    Kind kind = Kind::Image;
    // x, y (bottom left), width, height in screen pixels.
    glm::vec4 rect{0.0f};
    glm::vec4 color{1.0f};
    // Image: the sprite's name (empty: a plain colour); drawn as a rounded rectangle.
    std::string_view sprite;
    float cornerRadius = 0.0f;  // pixels
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;
    // Text: drawn inside rect, vertically centred.
    std::string_view text;
    float fontSize = 0.0f;  // pixels
    glm::vec4 outlineColor{0.0f};
    float outlineWidth = 0.0f;  // pixels; 0 draws none
    TextAlign align = TextAlign::Center;
    // The item is turned by `angle` (radians, counter-clockwise) about `pivot` (screen pixels).
    float angle = 0.0f;
    glm::vec2 pivot{0.0f};
    // Screen rectangle outside which nothing of the item shows; width < 0: no clipping.
    glm::vec4 clip{0.0f, 0.0f, -1.0f, -1.0f};
};

class DrawList {
  public:
    void Clear() { m_items.clear(); }
    void Add(const DrawItem& item) { m_items.push_back(item); }
    const std::vector<DrawItem>& Items() const { return m_items; }
    void Reserve(std::size_t count) { m_items.reserve(count); }

  private:
    std::vector<DrawItem> m_items;
};

}  // namespace engine::ui
