/*
 * Draws each frame in a fixed order: reset the GL state that would limit a clear, clear, run the
 * 3D pass, then let the UI builder fill a reused draw list for the UI pass. Both passes share one
 * text cache, which is built on one rasterizer. Render and DrawUi record the size they drew at,
 * and ReadPixels copies out a frame of that size, so it belongs after a draw and before the
 * buffers are swapped.
 */
#include "engine/render/gles3_render_backend.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/scene_pass.h"
#include "engine/render/text_rasterizer.h"
#include "engine/render/text_texture_cache.h"
#include "engine/render/ui_pass.h"

namespace engine {

Gles3RenderBackend::Gles3RenderBackend() : Gles3RenderBackend(Options{}) {}

// Members initialise in the header's declaration order, which must stay rasterizer, cache, passes:
// each dereferences a pointer made before it. Destruction runs in reverse, so the passes go before
// the cache they were given.
Gles3RenderBackend::Gles3RenderBackend(Options options)
    : m_rasterizer(std::make_unique<TextRasterizer>(std::move(options.fontPath))),
      m_texts(std::make_unique<TextTextureCache>(*m_rasterizer, options.textCacheSize)),
      m_scene(std::make_unique<ScenePass>(*m_texts)),
      m_ui(std::make_unique<UiPass>(*m_texts)) {
    // glGetString returns null on an error, such as no current context, and a null pointer must
    // not reach std::string, hence the fallbacks below.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Log::Info(std::string("render: ") + (version ? version : "no GL version") + " on " +
              (renderer ? renderer : "unknown renderer"));
    m_drawList.Reserve(256);
}

// Defaulted here because unique_ptr needs the complete types, which the header only
// forward-declares.
Gles3RenderBackend::~Gles3RenderBackend() = default;

void Gles3RenderBackend::Render(const World& world, glm::ivec2 drawableSize) {
    // An empty surface skips the frame and keeps m_lastSize at the last size drawn.
    if (drawableSize.x <= 0 || drawableSize.y <= 0) return;
    m_lastSize = drawableSize;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableSize.x, drawableSize.y);
    // glClear obeys the scissor box and the write masks, so state left by an earlier pass would
    // leave parts of the old frame standing.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Under a sky the frame starts as its horizon: the sky is drawn only above it.
    const glm::vec4 clear =
        m_scene->air.sky ? glm::vec4(m_scene->air.skyHorizon, 1.0f) : clearColor;
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    m_scene->Draw(world, drawableSize);
    if (m_uiBuilder) {
        m_drawList.Clear();
        m_uiBuilder(world, glm::vec2(drawableSize), m_drawList);
        m_ui->Draw(m_drawList, drawableSize);
    }
}

void Gles3RenderBackend::DrawUi(const ui::DrawList& list, glm::ivec2 drawableSize) {
    if (drawableSize.x <= 0 || drawableSize.y <= 0) return;
    m_lastSize = drawableSize;
    glViewport(0, 0, drawableSize.x, drawableSize.y);
    m_ui->Draw(list, drawableSize);
}

bool Gles3RenderBackend::ReadPixels(std::vector<std::uint8_t>& rgba, glm::ivec2& size) {
    size = m_lastSize;
    rgba.clear();
    if (size.x <= 0 || size.y <= 0) return false;
    const std::size_t rowBytes = static_cast<std::size_t>(size.x) * 4;
    rgba.resize(rowBytes * static_cast<std::size_t>(size.y));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Rows must arrive unpadded: at an alignment of 8, a 3-pixel row of 12 bytes would take 16 and
    // overrun rgba.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        Log::Error("render: reading the frame failed, GL error " + std::to_string(error));
        rgba.clear();
        return false;
    }
    // GL rows run from the bottom; screenshots run from the top.
    m_row.resize(rowBytes);
    // Swaps rows from the outside in; with 5 rows, 0 and 4 then 1 and 3 trade places and row 2
    // stays.
    for (int top = 0, bottom = size.y - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* a = rgba.data() + static_cast<std::size_t>(top) * rowBytes;
        std::uint8_t* b = rgba.data() + static_cast<std::size_t>(bottom) * rowBytes;
        std::memcpy(m_row.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, m_row.data(), rowBytes);
    }
    return true;
}

}  // namespace engine
