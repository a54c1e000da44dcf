/*
 * Counts how long the home panel has been active without a break, then sends a single pointer
 * click to the button that matches the requested screen.
 */
#include "apps/gildrun/window_open.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/pointer_click_handler.h"

namespace gildrun::app {

void WindowOpener::BeforeFrame(engine::World& world, float dt) {
    if (m_done) return;
    engine::GameObject* home = world.Find(kHome);
    if (!home || !home->ActiveInHierarchy()) {
        // A hidden or missing panel restarts the count, so 0.4 s shown, a hide and another 0.4 s
        // do not add up to kSettle.
        m_homeShown = 0.0;
        return;
    }
    m_homeShown += dt;
    if (m_homeShown < kSettle) return;
    // Set before the lookup, so a missing button is warned about once and not on every later
    // frame.
    m_done = true;
    std::string_view button;
    if (m_screen == "shop") button = "ButtonShopSkin";
    if (m_screen == "songs") button = "ButtonListSong";
    if (m_screen == "settings") button = "ButtonSetting";
    if (button.empty()) return;
    engine::GameObject* target = world.Find(std::string(kHome) + "/" + std::string(button));
    if (!target || engine::SendPointerClick(*target) == 0) {
        engine::Log::Warning("gildrun: --open " + m_screen + ": the home has no " +
                             std::string(button) + " to tap");
    }
}

}  // namespace gildrun::app
