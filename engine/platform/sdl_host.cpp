/*
 * Opens an SDL window with an OpenGL ES 3.0 context and connects it to the engine. PumpEvents
 * drains SDL's queue through Handle, which turns events into injected keys, text and touches, and
 * into focus, size and quit changes. BeginFrame waits for the frame's moment and returns its time
 * step; Present swaps the buffers. The mouse and the fingers share one table of slots, and a
 * slot's index is the touch id the game sees from press to release.
 */
#include "engine/platform/sdl_host.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/app_focus.h"
#include "engine/platform/device_info.h"

namespace engine {
namespace {

// A variable set to an empty string counts as unset.
bool EnvSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

std::string SdlError(const std::string& what) {
    return what + ": " + SDL_GetError();
}

}  // namespace

void SdlHost::ContextDeleter::operator()(void* context) const {
    SDL_GL_DeleteContext(context);
}

void SdlHost::WindowDeleter::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
}

// 60 is the floor: a 120 Hz display gives 120, while 50 Hz or an unknown rate of 0 gives 60.
int SdlHost::DefaultFrameRate(int displayHz) {
    return displayHz > 60 ? displayHz : 60;
}

float SdlHost::ClampFrameSeconds(double measured) {
    // A clock that stood still (or went back) still advances the game a little.
    constexpr double kMin = 1e-4;
    // NaN would pass both the comparison and std::min, so it has to be caught here; infinity also
    // becomes the smallest step, not the largest.
    if (!std::isfinite(measured) || measured < kMin) return static_cast<float>(kMin);
    return static_cast<float>(std::min(measured, static_cast<double>(kMaxFrameSeconds)));
}

// Returns null with the reason in `error` when a stage fails. The hints come before SDL's video
// starts, and the GL attributes before the window is created, because SDL reads them at those
// moments.
std::unique_ptr<SdlHost> SdlHost::Create(const SdlHostOptions& options, std::string& error) {
    // A driver named in the environment skips the display check, so one that needs no display can
    // still start.
    const bool driverChosen = EnvSet("SDL_VIDEODRIVER");
    if (!driverChosen && !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) {
        error = "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
        return nullptr;
    }
    // X11 first when there is an X server: Xvfb has no Wayland, and XWayland works everywhere.
    if (!driverChosen && EnvSet("DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    // Touches arrive as touches; the mouse must not pretend to be one as well.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Android's back button then arrives as SDLK_AC_BACK, which HandleKey passes on as Key::Back.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");

    std::unique_ptr<SdlHost> host(new SdlHost());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SdlError("SDL video unavailable");
        return nullptr;
    }
    // The message is built first, since tearing down the window may change SDL's last error. The
    // host goes before the subsystem quits, because its context and window need SDL's video to be
    // destroyed.
    const auto fail = [&](const std::string& what) -> std::unique_ptr<SdlHost> {
        error = SdlError(what);
        host.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    };

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int width = std::max(1, options.width);
    const int height = std::max(1, options.height);
    host->m_window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, flags));
    if (!host->m_window) return fail("no window");
    host->m_context.reset(SDL_GL_CreateContext(host->m_window.get()));
    if (!host->m_context) return fail("no OpenGL ES 3.0 context");
    // On from the start; the game's own setting takes over at the first Present.
    SDL_GL_SetSwapInterval(1);
    // Remembered so that Present calls SDL again only when the game wants something else.
    host->m_swapInterval = 1;

    // SDL answers a negative index on failure; the first display is used then.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(host->m_window.get()));
    SDL_DisplayMode mode{};
    // SDL gives a rate of 0 when it does not know it; DeviceInfo then keeps the value it has.
    if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        DeviceInfo::SetRefreshRate(mode.refresh_rate);
    }
    float dpi = 0.0f;
    if (SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0.0f) {
        DeviceInfo::SetDpi(dpi);
    }
    host->RefreshDrawableSize();
    // Desktop keyboards type into input fields without asking; phones show theirs on demand.
    SDL_StartTextInput();
    Log::Info("SdlHost: " + std::to_string(host->m_drawable.x) + "x" +
              std::to_string(host->m_drawable.y) + " pixels, " +
              std::to_string(DeviceInfo::RefreshRate()) + " Hz, driver " +
              SDL_GetCurrentVideoDriver());
    return host;
}

SdlHost::~SdlHost() {
    // The context goes before the window it was created for.
    m_context.reset();
    m_window.reset();
    // SDL's video stays up until the process ends: quitting it unloads the GL driver, whose
    // last allocations would then read as leaks of an unknown library.
}

bool SdlHost::HasFocus() const {
    return AppFocus::HasFocus();
}

// The game's own target wins when positive: 30 on a 120 Hz display gives 30, while 0 or -1 gives
// 120.
int SdlHost::FrameRate() const {
    const int asked = Application::TargetFrameRate();
    return asked > 0 ? asked : DefaultFrameRate(DeviceInfo::RefreshRate());
}

// False means the loop should stop, because the window was closed, SDL asked to quit or the game
// did. The whole queue is handled before the answer.
bool SdlHost::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
    return !m_quit && !Application::QuitRequested();
}

float SdlHost::BeginFrame() {
    // The unclamped time stays in m_measured; only the returned step is limited.
    m_measured = m_pacer.Wait(FrameRate());
    return ClampFrameSeconds(m_measured);
}

void SdlHost::Present() {
    ApplySwapInterval();
    SDL_GL_SwapWindow(m_window.get());
}

void SdlHost::ApplySwapInterval() {
    // Any positive count means a sync on every refresh, so 2 does not halve the rate.
    const int wanted = Application::VSyncCount() > 0 ? 1 : 0;
    if (wanted == m_swapInterval) return;
    // Stored before the call, so a refused setting is tried and logged once instead of every
    // frame.
    m_swapInterval = wanted;
    if (SDL_GL_SetSwapInterval(wanted) != 0) {
        Log::Warning(
            SdlError("SdlHost: vertical sync " + std::string(wanted ? "on" : "off") + " refused"));
    }
}

// Keeps two sizes, since on a high-density display a window of 540 x 960 points may have 1080 x
// 1920 pixels. Mouse events come in points; the game works in pixels.
void SdlHost::RefreshDrawableSize() {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(m_window.get(), &w, &h);
    int pw = 0;
    int ph = 0;
    SDL_GetWindowSize(m_window.get(), &pw, &ph);
    // At least 1, because FromWindowPoints divides by them.
    m_windowPoints = {std::max(1, pw), std::max(1, ph)};
    if (w <= 0 || h <= 0) return;  // minimised: keep the last size
    m_drawable = {w, h};
    DeviceInfo::SetScreenSize(w, h);
}

// Scales points to pixels and flips y, as SDL counts from the top and the game from the bottom.
// With 540 x 960 points and 1080 x 1920 pixels, (100, 200) becomes (200, 1520).
glm::vec2 SdlHost::FromWindowPoints(int x, int y) const {
    const float sx = static_cast<float>(m_drawable.x) / static_cast<float>(m_windowPoints.x);
    const float sy = static_cast<float>(m_drawable.y) / static_cast<float>(m_windowPoints.y);
    return {static_cast<float>(x) * sx,
            static_cast<float>(m_drawable.y) - static_cast<float>(y) * sy};
}

void SdlHost::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            m_quit = true;
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event);
            break;
        // Phones report leaving and returning this way; both share SetFocus with the desktop's
        // focus events.
        case SDL_APP_WILLENTERBACKGROUND:
            SetFocus(false);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetFocus(true);
            break;
        case SDL_KEYDOWN:
            HandleKey(event, true);
            break;
        case SDL_KEYUP:
            HandleKey(event, false);
            break;
        case SDL_TEXTINPUT:
            Input::InjectText(event.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
            HandleMouseButton(event, true);
            break;
        case SDL_MOUSEBUTTONUP:
            HandleMouseButton(event, false);
            break;
        case SDL_MOUSEMOTION:
            HandleMouseMotion(event);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event);
            break;
        default:
            break;
    }
}

void SdlHost::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            RefreshDrawableSize();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            SetFocus(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            SetFocus(true);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            m_quit = true;
            break;
        default:
            break;
    }
}

void SdlHost::SetFocus(bool hasFocus) {
    // Touches end before the listener hears of the loss. A release that happens while away may
    // never arrive and would leave a finger held; one that does arrive late finds no slot and is
    // dropped.
    if (!hasFocus) CancelFingers();
    // Must be asked before Report changes the state, so a repeated gain does not restart the
    // pacer.
    if (hasFocus && !AppFocus::HasFocus()) m_pacer.Restart();  // the time away is no frame
    AppFocus::Report(hasFocus);
}

// Only control keys pass here; typed characters come as SDL_TEXTINPUT. The repeats of a held key
// are injected as further presses.
void SdlHost::HandleKey(const SDL_Event& event, bool down) {
    switch (event.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            Input::InjectKey(Key::Back, down);
            break;
        case SDLK_BACKSPACE:
            Input::InjectKey(Key::Backspace, down);
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            Input::InjectKey(Key::Return, down);
            break;
        default:
            break;
    }
}

void SdlHost::HandleMouseButton(const SDL_Event& event, bool down) {
    // SDL can also send a touch as a mouse event under this id; taking it would make two touches
    // of one finger.
    if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
    const glm::vec2 at = FromWindowPoints(event.button.x, event.button.y);
    if (down) {
        Touch(TakeFinger(true, 0), TouchPhase::Began, at);
        return;
    }
    Touch(FindFinger(true, 0), TouchPhase::Ended, at);
}

void SdlHost::HandleMouseMotion(const SDL_Event& event) {
    if (event.motion.which == SDL_TOUCH_MOUSEID) return;
    // With no button held there is no mouse slot, so plain hovering injects nothing.
    Touch(FindFinger(true, 0), TouchPhase::Moved, FromWindowPoints(event.motion.x, event.motion.y));
}

void SdlHost::HandleFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& f = event.tfinger;
    // SDL gives finger positions as fractions of the window, from the top: (0.25, 0.25) on 800 x
    // 1600 pixels becomes (200, 1200).
    const glm::vec2 at(std::clamp(f.x, 0.0f, 1.0f) * static_cast<float>(m_drawable.x),
                       (1.0f - std::clamp(f.y, 0.0f, 1.0f)) * static_cast<float>(m_drawable.y));
    if (event.type == SDL_FINGERDOWN) {
        Touch(TakeFinger(false, f.fingerId), TouchPhase::Began, at);
    } else {
        Touch(FindFinger(false, f.fingerId),
              event.type == SDL_FINGERMOTION ? TouchPhase::Moved : TouchPhase::Ended, at);
    }
}

// A negative finger, one without a slot, is ignored, so callers need not check. `at` has to stay a
// copy: CancelFingers passes the slot's own last position, which the reset below wipes before the
// injection.
void SdlHost::Touch(int finger, TouchPhase phase, glm::vec2 at) {
    if (finger < 0) return;
    FingerSlot& slot = m_fingers[static_cast<std::size_t>(finger)];
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
        slot = FingerSlot{};
    } else {
        slot.last = at;
    }
    Input::InjectTouch(finger, phase, at);
}

void SdlHost::CancelFingers() {
    for (std::size_t i = 0; i < m_fingers.size(); ++i) {
        if (m_fingers[i].used) Touch(static_cast<int>(i), TouchPhase::Canceled, m_fingers[i].last);
    }
}

int SdlHost::FindFinger(bool mouse, std::int64_t sdlFinger) const {
    for (std::size_t i = 0; i < m_fingers.size(); ++i) {
        const FingerSlot& slot = m_fingers[i];
        // The mouse has a single slot, so its id is not compared.
        if (slot.used && slot.mouse == mouse && (mouse || slot.sdlFinger == sdlFinger)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The lowest free id, so the first finger down is finger 0 and drives the pointer.
int SdlHost::TakeFinger(bool mouse, std::int64_t sdlFinger) {
    // A second press without a release keeps its slot, so one finger never holds two.
    if (const int held = FindFinger(mouse, sdlFinger); held >= 0) return held;
    for (std::size_t i = 0; i < m_fingers.size(); ++i) {
        if (m_fingers[i].used) continue;
        // The zero position is a placeholder until Touch stores the real one with Began.
        m_fingers[i] = FingerSlot{true, mouse, sdlFinger, glm::vec2{0.0f}};
        return static_cast<int>(i);
    }
    Log::Warning("SdlHost: more than " + std::to_string(m_fingers.size()) +
                 " fingers down; one ignored");
    // Touch drops the press, and the finger's later moves and release find no slot either.
    return -1;
}

// Slot indices are handed to Input as touch ids, so both limits must agree.
static_assert(SdlHost::kMaxFingers == static_cast<std::size_t>(Input::kMaxTouches));

}  // namespace engine
