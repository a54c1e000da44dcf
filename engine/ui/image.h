#pragma once
// A UI picture: a named sprite (empty: a plain colour) tinted by `color`, drawn at `size` canvas
// units (or over its RectTransform), optionally with rounded corners or only partly filled
// (progress bars, countdowns).
#include <cstdint>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"

namespace engine::ui {

enum class FillMethod : std::uint8_t { None, Horizontal, Vertical, Radial };

class Image : public Component {
  public:
    std::string sprite;
    glm::vec4 color{1.0f};
    glm::vec2 size{100.0f};
    // The sprite's own size, which SetNativeSize restores.
    glm::vec2 nativeSize{100.0f};
    float cornerRadius = 0.0f;  // canvas units
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;  // 0..1
    glm::vec2 textureOffset{0.0f};
    // Whether taps stop on this image; a fully transparent image still catches them.
    bool raycastTarget = true;

    void SetNativeSize() { size = nativeSize; }
    void SetFillAmount(float amount) {
        fillAmount = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount);
    }

    std::string_view TypeName() const override { return "Image"; }
};

}  // namespace engine::ui
