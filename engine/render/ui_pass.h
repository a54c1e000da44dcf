#pragma once
// The UI pass: a DrawList's items in order over the 3D frame, in screen pixels with the origin at
// the bottom left. Images are rounded rectangles in their colour (the sprite's name picks no
// picture: the game ships none), partly filled when asked; texts come from the text cache and are
// placed by their alignment, vertically centred. Requires a current GLES 3 context.
//
// Each item is drawn by the cheapest program that draws it exactly: square-cornered rectangles
// skip the rounded distance, only radial fills pay for the angle, only texts sample a texture.
#include <array>
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/render/gl_program.h"
#include "engine/render/text_texture_cache.h"
#include "engine/ui/draw_list.h"

namespace engine {

class UiPass {
  public:
    enum class Material : std::uint8_t { Rect, Rounded, Radial, Text };
    static constexpr std::size_t kMaterials = 4;

    explicit UiPass(TextTextureCache& texts);
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    void Draw(const ui::DrawList& list, glm::ivec2 drawableSize);

    // The program an item is drawn with.
    static Material MaterialOf(const ui::DrawItem& item);
    // Program changes in the last Draw (the first use counts).
    int ProgramSwitches() const { return m_switches; }

  private:
    struct Program {
        GlProgram program;
        GLint rect = -1, uvRect = -1, screen = -1, turn = -1, color = -1, outlineColor = -1,
              texture = -1, radius = -1, fill = -1, fillAmount = -1;
    };

    // Builds each program's code for the UI's blend state at start-up, not at its first item
    // (see ScenePass::WarmUp).
    void WarmUp();
    void Use(Material material);
    void DrawImage(const ui::DrawItem& item);
    void DrawText(const ui::DrawItem& item);
    void SetClip(const ui::DrawItem& item, glm::ivec2 drawableSize);

    TextTextureCache& m_texts;
    std::array<Program, kMaterials> m_programs;
    const Program* m_current = nullptr;
    int m_switches = 0;
    GlName m_quadArray;
    GlName m_quadBuffer;
};

}  // namespace engine
