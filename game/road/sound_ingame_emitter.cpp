/*
 * Starts, queries and stops an event's voice in the audio backend, with m_claimed marking whether
 * this emitter counts as one of its users.
 */
#include "game/road/sound_ingame_emitter.h"

#include "engine/audio/audio.h"
#include "game/audio/sound_manager.h"

namespace Harbix::Gildrun {

void SoundIngameEmitter::Play() {
    m_claimed = true;
    const SoundManager* sound = SoundManager::InstanceIfExists();
    // With no sound manager the voice starts anyway.
    if (sound && !sound->IsSoundOn()) return;
    engine::Audio::Backend().StartInstance(m_event);
}

bool SoundIngameEmitter::IsPlaying() const {
    return m_claimed && engine::Audio::Backend().IsInstancePlaying(m_event);
}

void SoundIngameEmitter::OnDisable() {
    if (!m_claimed) return;
    m_claimed = false;
    engine::Audio::Backend().StopInstance(m_event);
}

}  // namespace Harbix::Gildrun
