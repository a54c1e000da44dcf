#pragma once
// The desktop (and later Android) platform: an SDL window with an OpenGL ES 3.0 context, its
// events turned into the engine's input, device info and focus, and the frame pacing the game
// asks for through Application. The app owns the loop:
//
//   auto host = SdlHost::Create(options, error);   // null: no display or no GLES 3
//   while (host->PumpEvents()) {
//       const float dt = host->BeginFrame();      // waits for the frame's moment
//       world.Tick(dt);
//       renderer.Render(world, host->DrawableSize());
//       host->Present();
//   }
//
// Touch coordinates are drawable pixels with the origin at the bottom left, as the engine's
// input expects. The mouse's left button is finger 0; SDL's mouse events made up from touches
// are ignored, since the touches themselves arrive too.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/input/touch.h"
#include "engine/platform/frame_pacer.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

struct SdlHostOptions {
    // Window size in screen points; the drawable may hold more pixels on a high-density screen.
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    std::string title = "Gildrun";
};

class SdlHost {
  public:
    // Longest frame time handed to the game: a stall (a dragged window, a breakpoint) must not
    // move the run by seconds at once.
    static constexpr float kMaxFrameSeconds = 0.1f;
    // Fingers tracked at once (as many as the engine's input holds).
    static constexpr std::size_t kMaxFingers = 10;
    // The fallback rate when the game asked for none: 60, or the display's rate above that.
    static int DefaultFrameRate(int displayHz);
    // A frame time as the game gets it: measured, then clamped to (0, kMaxFrameSeconds].
    static float ClampFrameSeconds(double measured);

    // Null, with the reason in `error`, when there is no display, no window or no GLES 3.0
    // context. Fills DeviceInfo (drawable size, density, refresh rate).
    static std::unique_ptr<SdlHost> Create(const SdlHostOptions& options, std::string& error);
    ~SdlHost();
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // Drains the event queue into Input, DeviceInfo and AppFocus. False once the window was
    // closed or the game asked to quit.
    bool PumpEvents();
    // Sleeps until the frame's moment at the game's target rate, then gives the measured time
    // since the previous frame began.
    float BeginFrame();
    // Shows the frame (buffer swap), honouring the game's vertical sync setting.
    void Present();

    // The last BeginFrame's time since the frame before, as measured (not clamped).
    double MeasuredFrameSeconds() const { return m_measured; }
    glm::ivec2 DrawableSize() const { return m_drawable; }
    bool HasFocus() const;
    int FrameRate() const;

  private:
    struct ContextDeleter {
        void operator()(void* context) const;
    };
    struct WindowDeleter {
        void operator()(SDL_Window* window) const;
    };
    // A finger slot: the SDL finger (or the mouse) holding engine finger id = slot index.
    struct FingerSlot {
        bool used = false;
        bool mouse = false;
        std::int64_t sdlFinger = 0;
        glm::vec2 last{0.0f};
    };

    SdlHost() = default;
    void Handle(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    void HandleKey(const SDL_Event& event, bool down);
    void HandleMouseButton(const SDL_Event& event, bool down);
    void HandleMouseMotion(const SDL_Event& event);
    void HandleFinger(const SDL_Event& event);
    void SetFocus(bool hasFocus);
    // Lifts every finger still down (focus lost: their releases may never come).
    void CancelFingers();
    void RefreshDrawableSize();
    void ApplySwapInterval();
    glm::vec2 FromWindowPoints(int x, int y) const;
    int FindFinger(bool mouse, std::int64_t sdlFinger) const;
    int TakeFinger(bool mouse, std::int64_t sdlFinger);
    // Injects the finger's move or release and keeps its slot up to date.
    void Touch(int finger, TouchPhase phase, glm::vec2 at);

    std::unique_ptr<SDL_Window, WindowDeleter> m_window;
    std::unique_ptr<void, ContextDeleter> m_context;
    glm::ivec2 m_drawable{0, 0};
    glm::ivec2 m_windowPoints{1, 1};
    std::array<FingerSlot, kMaxFingers> m_fingers{};
    bool m_quit = false;
    int m_swapInterval = -1;
    FramePacer m_pacer;
    double m_measured = 0.0;
};

}  // namespace engine
