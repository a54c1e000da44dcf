#include "tests/engine/render/gl_test_context.h"

#include <cstdlib>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

// D-Bus and Mesa keep a few blocks until exit, reached through frames without frame pointers
// that no suppression can name; leaks of the renderer's own code are caught by the headless
// tests of the same classes.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace engine::test {

GlTestContext::GlTestContext(int width, int height) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        m_why = "no display";
        return;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        m_why = std::string("SDL video: ") + SDL_GetError();
        return;
    }
    m_sdl = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    m_window = SDL_CreateWindow("render test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!m_window) {
        m_why = std::string("window: ") + SDL_GetError();
        return;
    }
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) {
        m_why = std::string("GLES 3 context: ") + SDL_GetError();
        return;
    }
    SDL_GL_MakeCurrent(m_window, m_context);
}

GlTestContext::~GlTestContext() {
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_sdl) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WritePng(const std::string& path, int width, int height, const unsigned char* rgba) {
    return stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4) != 0;
}

}  // namespace engine::test
