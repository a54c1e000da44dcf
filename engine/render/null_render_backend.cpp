/*
 * Counts Render calls and nothing else; ReadPixels reports failure with empty output.
 */
#include "engine/render/null_render_backend.h"

namespace engine {

void NullRenderBackend::Render(const World& /*world*/, glm::ivec2 /*drawableSize*/) {
    ++m_frames;
}

bool NullRenderBackend::ReadPixels(std::vector<std::uint8_t>& rgba, glm::ivec2& size) {
    rgba.clear();
    size = {0, 0};
    return false;
}

}  // namespace engine
