#pragma once
// The run's global state, read every frame by the road, the plates and the steering. One value
// for the process; every main game scene start puts it back to Initialize.
#include "game/rules/gameplay_enums.h"

namespace Harbix::Gildrun {

class MainGameState {
  public:
    static inline GameState MainGamePlayState = GameState::Initialize;

    static void RefreshGameState() { MainGamePlayState = GameState::Initialize; }
    static void SetStatePlaying() { MainGamePlayState = GameState::Playing; }
    static void SetStatePause() { MainGamePlayState = GameState::Paused; }

    // Scene start: the run's statics as a fresh process has them (registered as a process
    // reset on first use).
    static void ResetForSceneStart();
};

}  // namespace Harbix::Gildrun
