/*
 * Offers the window's presses to the ad overlay before SDL queues them, and chooses the ad SDK
 * settings for attended and unattended runs. Create installs an SDL event filter that holds a raw
 * pointer to the new object; events then pass through Filter to Takes, which turns mouse and
 * finger positions into drawable pixels and asks the overlay. A press the overlay takes is
 * dropped, so the host's event loop does not see it. The destructor removes the filter, which must
 * happen while SDL could still call it.
 */
#include "apps/gildrun/ad_overlay_window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include <glm/vec2.hpp>

#include "game/ads/ad_overlay.h"
#include "game/ads/ad_sdks.h"
#include "services/ads/ads_settings.h"

namespace gildrun::app {
namespace {

using Harbix::Ads::AdOverlay;
using Phase = AdOverlay::PressPhase;

// The mouse's id among the fingers' own.
constexpr std::int64_t kMouseId = std::numeric_limits<std::int64_t>::min();

// One window measured twice: pixels, and the units of SDL's mouse events. They differ on
// high-density displays.
struct Screen {
    glm::vec2 drawable{0.0f};
    glm::vec2 points{0.0f};
};

// The game's one window is the one its GL context draws to.
bool CurrentScreen(Screen& screen) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (!window) return false;
    int dw = 0, dh = 0, pw = 0, ph = 0;
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    SDL_GetWindowSize(window, &pw, &ph);
    // FromPoints divides by the point size, so a window without an area is refused here; Takes
    // then leaves the event to the game.
    if (dw <= 0 || dh <= 0 || pw <= 0 || ph <= 0) return false;
    screen.drawable = {static_cast<float>(dw), static_cast<float>(dh)};
    screen.points = {static_cast<float>(pw), static_cast<float>(ph)};
    return true;
}

// Window points (origin top left) to drawable pixels (origin bottom left), as the host does.
glm::vec2 FromPoints(const Screen& screen, int x, int y) {
    // With 1080x1920 pixels for 540x960 points the scale is 2, so the point (100, 60) becomes
    // (200, 1920 - 120) = (200, 1800).
    const glm::vec2 scale = screen.drawable / screen.points;
    return {static_cast<float>(x) * scale.x, screen.drawable.y - static_cast<float>(y) * scale.y};
}

}  // namespace

void AdOverlayWindow::PrepareSdks(bool unattended) {
    if (unattended) {
        Harbix::Ads::AdSdks::SetDefaultSettings(std::nullopt);
        return;
    }
    services::AdsSettings settings = services::LoadAdsSettings();
    // These four switches are forced off whatever was loaded; the other loaded settings stay as
    // they are.
    settings.mediation.autoClose = false;
    settings.network.autoClose = false;
    settings.network.autoCollapse = false;
    settings.consent.autoComplete = false;
    Harbix::Ads::AdSdks::SetDefaultSettings(settings);
}

std::unique_ptr<AdOverlayWindow> AdOverlayWindow::Create() {
    std::unique_ptr<AdOverlayWindow> window(new AdOverlayWindow());
    window->m_overlay = AdOverlay::Create();
    // Takes compares against this id, so Create has to run on the thread that ticks the world.
    window->m_mainThread = SDL_ThreadID();
    SDL_SetEventFilter(&AdOverlayWindow::Filter, window.get());
    return window;
}

AdOverlayWindow::~AdOverlayWindow() {
    SDL_SetEventFilter(nullptr, nullptr);
}

// SDL drops an event when its filter returns 0 and queues it otherwise, hence the inversion.
int SDLCALL AdOverlayWindow::Filter(void* self, SDL_Event* event) {
    return static_cast<AdOverlayWindow*>(self)->Takes(*event) ? 0 : 1;
}

bool AdOverlayWindow::Takes(const SDL_Event& event) {
    // The overlay lives in the game's world, which only its own thread may touch; the desktop
    // delivers input on that thread.
    if (SDL_ThreadID() != m_mainThread) return false;
    AdOverlay* overlay = m_overlay.Get();
    if (!overlay) return false;
    Screen screen;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // What the host ignores needs no taking.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return false;
            if (!CurrentScreen(screen)) return false;
            return overlay->TakePress(
                kMouseId, event.type == SDL_MOUSEBUTTONDOWN ? Phase::Began : Phase::Ended,
                FromPoints(screen, event.button.x, event.button.y), screen.drawable);
        }
        case SDL_MOUSEMOTION:
            // SDL also reports touches as mouse events under SDL_TOUCH_MOUSEID; passing those on
            // would send each finger move twice.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !CurrentScreen(screen)) return false;
            return overlay->TakePress(kMouseId, Phase::Moved,
                                      FromPoints(screen, event.motion.x, event.motion.y),
                                      screen.drawable);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (!CurrentScreen(screen)) return false;
            const SDL_TouchFingerEvent& f = event.tfinger;
            // Finger positions are fractions of the window from the top left, so they scale
            // straight to pixels: y 0.25 on a height of 1920 gives 1440 from the bottom.
            const glm::vec2 at(std::clamp(f.x, 0.0f, 1.0f) * screen.drawable.x,
                               (1.0f - std::clamp(f.y, 0.0f, 1.0f)) * screen.drawable.y);
            const Phase phase = event.type == SDL_FINGERDOWN     ? Phase::Began
                                : event.type == SDL_FINGERMOTION ? Phase::Moved
                                                                 : Phase::Ended;
            return overlay->TakePress(f.fingerId, phase, at, screen.drawable);
        }
        default:
            return false;
    }
}

}  // namespace gildrun::app
