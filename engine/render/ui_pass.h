#pragma once
// The UI pass: a DrawList's items in order over the 3D frame, in screen pixels with the origin at
// the bottom left. Images are rounded rectangles in their colour (the sprite's name picks no
// picture: the game ships none), partly filled when asked; texts come from the text cache and are
// placed by their alignment, vertically centred. Requires a current GLES 3 context.
#include <glm/vec2.hpp>

#include "engine/render/gl_program.h"
#include "engine/render/text_texture_cache.h"
#include "engine/ui/draw_list.h"

namespace engine {

class UiPass {
  public:
    explicit UiPass(TextTextureCache& texts);
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    void Draw(const ui::DrawList& list, glm::ivec2 drawableSize);

  private:
    void DrawImage(const ui::DrawItem& item);
    void DrawText(const ui::DrawItem& item);
    void SetClip(const ui::DrawItem& item, glm::ivec2 drawableSize);

    TextTextureCache& m_texts;
    GlProgram m_program;
    GlName m_quadArray;
    GlName m_quadBuffer;
    struct Uniforms {
        GLint rect, uvRect, screen, texture, color, outlineColor, mode, radius, fillMethod,
            fillAmount, turn;
    } m_u{};
};

}  // namespace engine
