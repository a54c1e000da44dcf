/*
 * Turns a press of mouse button 0 into the event that starts a run, held back by a flag that two
 * other events raise. OnEnable and OnDisable add and remove the same event and method pairs, while
 * Update polls for the press.
 */
#include "game/scenes/run_start_touch.h"

#include "engine/input/input.h"
#include "game/run/event_in_game_config.h"
#include "game/run/main_game_state.h"
#include "game/shell/event_dispatcher_extension.h"

namespace Harbix::Gildrun {

void RunStartTouch::OnEnable() {
    RegisterListener(this, EventInGameConfig::OnOpenLevel1,
                     MakeCallback(this, &RunStartTouch::OnOpenLevel1));
    RegisterListener(this, EventInGameConfig::OnClosePopUpUpgrade,
                     MakeCallback(this, &RunStartTouch::OnClosePopUpUpgrade));
}

void RunStartTouch::OnDisable() {
    RemoveListener(this, EventInGameConfig::OnOpenLevel1,
                   MakeCallback(this, &RunStartTouch::OnOpenLevel1));
    RemoveListener(this, EventInGameConfig::OnClosePopUpUpgrade,
                   MakeCallback(this, &RunStartTouch::OnClosePopUpUpgrade));
}

void RunStartTouch::Update() {
    // Once the run is over the steering takes no touch: a touch would set the run playing again.
    if (m_canStart && MainGameState::MainGamePlayState != GameState::GameOver &&
        engine::Input::GetMouseButtonDown(0)) {
        // The flag stays raised after posting, so each later press posts again until the state is
        // GameOver.
        PostEvent(this, EventInGameConfig::OndisableHandTutorial);
    }
}

}  // namespace Harbix::Gildrun
