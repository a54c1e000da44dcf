/*
 * Opens the configured link on the update button, then closes the popup; show, click and close are
 * each logged as an event.
 */
#include "game/ui/ui_pop_up_update_game.h"

#include "game/ui/ui_hooks.h"

namespace Harbix::Gildrun {

void UIPopUpUpdateGame::OnButtonUpdate() {
    UIHooks::OpenLink(UIHooks::URLNewGame());
    UIHooks::LogEvent("popup_update_game_click");
    ClosePopUp(true, false);
}

void UIPopUpUpdateGame::TrackingShowPopup() {
    UIHooks::LogEvent("popup_update_game_show");
}

void UIPopUpUpdateGame::TrackingClosePopup() {
    UIHooks::LogEvent("popup_update_game_close");
}

}  // namespace Harbix::Gildrun
