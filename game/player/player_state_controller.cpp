/*
 * Hands the integer of each look event to OnChangePlayerState, which stores it, plays the change
 * effect and sound, and switches the wealthy effect.
 */
#include "game/player/player_state_controller.h"

#include "engine/core/game_object.h"
#include "game/audio/gildrun_sound_path.h"
#include "game/audio/sound_manager.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/rules/event_in_game_config.h"
#include "game/rules/gameplay_enums.h"

namespace Harbix::Gildrun {

void PlayerStateController::OnEnable() {
    RegisterListener(this, EventInGameConfig::OnPlayerChangeState,
                     MakeCallback(this, &PlayerStateController::OnChangePlayerStateEvent));
}

void PlayerStateController::OnDisable() {
    RemoveListener(this, EventInGameConfig::OnPlayerChangeState,
                   MakeCallback(this, &PlayerStateController::OnChangePlayerStateEvent));
}

void PlayerStateController::OnChangePlayerStateEvent(const EventPayload& payload) {
    OnChangePlayerState(payload.GetInt());
}

// The new look is not compared with the last one, so the same look posted twice plays the effect
// and the sound twice. Either effect may be unset; the sound is played regardless.
void PlayerStateController::OnChangePlayerState(int look) {
    m_playerState = look;
    if (engine::ParticleEffect* fx = m_fxChangePlayerState.Get()) fx->Play();
    if (engine::ParticleEffect* wealthy = m_fxWealthy.Get()) {
        const bool show = look == static_cast<int>(PlayerState::Wealthy);
        // Moving to a look other than Wealthy hides the object again.
        wealthy->gameObject().SetActive(show);
        // Shown means running: the effect does not start by itself when its object wakes.
        if (show) wealthy->Play();
    }
    SoundManager::Instance().PlaySound(GildrunSoundPath::Player_Change_Skin, false);
}

}  // namespace Harbix::Gildrun
