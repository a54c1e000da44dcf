#pragma once
// A hidden SDL window with a current GLES 3.0 context for the renderer's GL tests, or a reason
// why there is none (no display, no GL), for GTEST_SKIP.
#include <string>

#include <SDL.h>

namespace engine::test {

class GlTestContext {
  public:
    GlTestContext(int width, int height);
    ~GlTestContext();
    GlTestContext(const GlTestContext&) = delete;
    GlTestContext& operator=(const GlTestContext&) = delete;

    bool Ok() const { return m_context != nullptr; }
    const std::string& Why() const { return m_why; }

  private:
    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    bool m_sdl = false;
    std::string m_why;
};

// Writes RGBA rows from the top as a PNG; false on failure.
bool WritePng(const std::string& path, int width, int height, const unsigned char* rgba);

}  // namespace engine::test
