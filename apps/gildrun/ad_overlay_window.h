#pragma once
// The window's part of the ad overlay: SDK settings under which the player closes the test ads,
// the overlay object, and the hand-off of presses on it before the game's input sees them.
//
//   AdOverlayWindow::PrepareSdks(options.autoplay);  // before the game boots
//   auto overlay = AdOverlayWindow::Create();         // after it booted; drop before the world
#include <memory>

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_thread.h>

#include "engine/core/object.h"

namespace Harbix::Ads {
class AdOverlay;
}

namespace gildrun::app {

class AdOverlayWindow {
  public:
    // A player closes ads, completes the consent form and closes collapsible banners by hand; an
    // unattended run (autoplay) cannot tap them, so there the SDKs keep doing it themselves.
    static void PrepareSdks(bool unattended);
    // The overlay in the current world, with the window's presses routed through it.
    static std::unique_ptr<AdOverlayWindow> Create();
    ~AdOverlayWindow();
    AdOverlayWindow(const AdOverlayWindow&) = delete;
    AdOverlayWindow& operator=(const AdOverlayWindow&) = delete;

  private:
    AdOverlayWindow() = default;
    static int SDLCALL Filter(void* self, SDL_Event* event);
    bool Takes(const SDL_Event& event);

    engine::Handle<Harbix::Ads::AdOverlay> m_overlay;
    SDL_threadID m_mainThread = 0;
};

}  // namespace gildrun::app
