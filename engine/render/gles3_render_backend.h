#pragma once
// The GLES 3 renderer. Construct it, use it and destroy it with the platform's GLES 3.0 context
// current (it owns GL objects). Each Render clears to clearColor (to the sky's horizon when the
// scene pass has a sky), draws the 3D pass through the main camera (ScenePass) and then the UI
// pass from the UI builder's draw list (UiPass), leaving the frame in the back buffer for the
// caller to swap. Alpha is premultiplied throughout.
#include <cstddef>
#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "engine/render/render_backend.h"
#include "engine/ui/draw_list.h"

namespace engine {

class ScenePass;
class TextRasterizer;
class TextTextureCache;
class UiPass;

class Gles3RenderBackend : public RenderBackend {
  public:
    // Fills the frame's UI draw list from the world (the UI toolkit's BuildDrawList).
    using UiBuilder = void (*)(const World& world, glm::vec2 screenSize, ui::DrawList& out);

    struct Options {
        std::string fontPath;  // empty: DejaVu Sans Bold, else DejaVu Sans
        std::size_t textCacheSize = 256;
    };

    Gles3RenderBackend();
    explicit Gles3RenderBackend(Options options);
    ~Gles3RenderBackend() override;
    Gles3RenderBackend(const Gles3RenderBackend&) = delete;
    Gles3RenderBackend& operator=(const Gles3RenderBackend&) = delete;

    void Render(const World& world, glm::ivec2 drawableSize) override;
    bool ReadPixels(std::vector<std::uint8_t>& rgba, glm::ivec2& size) override;

    // Null skips the UI pass.
    void SetUiBuilder(UiBuilder builder) { m_uiBuilder = builder; }
    // Draws a list the caller built, over whatever the frame holds.
    void DrawUi(const ui::DrawList& list, glm::ivec2 drawableSize);

    glm::vec4 clearColor{0.55f, 0.78f, 0.95f, 1.0f};
    ScenePass& Scene() { return *m_scene; }
    UiPass& Ui() { return *m_ui; }
    TextTextureCache& Texts() { return *m_texts; }

  private:
    std::unique_ptr<TextRasterizer> m_rasterizer;
    std::unique_ptr<TextTextureCache> m_texts;
    std::unique_ptr<ScenePass> m_scene;
    std::unique_ptr<UiPass> m_ui;
    UiBuilder m_uiBuilder = nullptr;
    ui::DrawList m_drawList;
    glm::ivec2 m_lastSize{0};
    std::vector<std::uint8_t> m_row;
};

}  // namespace engine
