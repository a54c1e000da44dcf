#pragma once
// The headless renderer: draws nothing and has no pixels to read.
#include "engine/render/render_backend.h"

namespace engine {

class NullRenderBackend : public RenderBackend {
  public:
    void Render(const World& world, glm::ivec2 drawableSize) override;
    bool ReadPixels(std::vector<std::uint8_t>& rgba, glm::ivec2& size) override;
    int FramesRendered() const { return m_frames; }

  private:
    int m_frames = 0;
};

}  // namespace engine
