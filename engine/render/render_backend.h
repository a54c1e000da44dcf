#pragma once
// What the app loop calls once per frame after the world's tick: draw the world (3D pass through
// the main camera, then the UI), and read the frame back for screenshots.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class World;

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    // drawableSize: the frame buffer in pixels (not window points on high-density screens).
    virtual void Render(const World& world, glm::ivec2 drawableSize) = 0;
    // The last rendered frame as RGBA rows from the top; false when there is none.
    virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, glm::ivec2& size) = 0;
};

}  // namespace engine
