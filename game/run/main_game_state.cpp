/*
 * A scene start brings back state Initialize and spawn index 0; the static local makes the
 * registration happen once, however many scenes start.
 */
#include "game/run/main_game_state.h"

#include "engine/core/process_statics.h"
#include "game/run/box_spawner.h"

namespace Harbix::Gildrun {

void MainGameState::ResetForSceneStart() {
    static const bool registered = [] {
        engine::RegisterStaticReset(&MainGameState::ResetForSceneStart);
        return true;
    }();
    (void)registered;
    RefreshGameState();
    BoxSpawner::BoxCouting = 0;
}

}  // namespace Harbix::Gildrun
