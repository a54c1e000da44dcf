#include "engine/ui/text.h"

namespace engine::ui {
namespace {
// Average glyph advance and line height of the UI font, as fractions of the font size.
constexpr float kAdvance = 0.55f;
constexpr float kLineHeight = 1.25f;
}  // namespace

glm::vec2 Text::BoxSize() const {
    glm::vec2 box = size;
    if (box.x <= 0.0f) {
        int glyphs = 0;
        for (const char c : text) {
            if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) ++glyphs;  // UTF-8 lead bytes
        }
        box.x = static_cast<float>(glyphs) * kAdvance * fontSize;
    }
    if (box.y <= 0.0f) box.y = kLineHeight * fontSize;
    return box;
}

}  // namespace engine::ui
