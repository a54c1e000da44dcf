/*
 * Keeps the playback clock that particle drawing reads; Play rewinds it, and Update ends an effect
 * that doesn't loop at its duration.
 */
#include "engine/render/particle_effect.h"

#include "engine/core/time.h"

namespace engine {

void ParticleEffect::Play() {
    m_playing = true;
    m_elapsed = 0.0f;
    ++m_playCount;
}

void ParticleEffect::Stop() {
    m_playing = false;
}

void ParticleEffect::Update() {
    if (!m_playing) return;
    m_elapsed += Time::DeltaTime();
    if (!loop && m_elapsed >= duration) m_playing = false;
}

}  // namespace engine
