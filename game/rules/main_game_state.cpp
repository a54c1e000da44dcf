/*
 * Puts the run's state back to Initialize and, on the first call, registers itself to run as a
 * static reset.
 */
#include "game/rules/main_game_state.h"

#include "engine/core/process_statics.h"

namespace Harbix::Gildrun {

void MainGameState::ResetForSceneStart() {
    static const bool registered = [] {
        engine::RegisterStaticReset(&MainGameState::ResetForSceneStart);
        return true;
    }();
    (void)registered;
    RefreshGameState();
}

}  // namespace Harbix::Gildrun
