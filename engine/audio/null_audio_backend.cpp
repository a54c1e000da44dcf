#include "engine/audio/null_audio_backend.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/audio/ogg_length.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

bool NullAudioBackend::LoadSong(std::vector<std::uint8_t> bytes, bool loop,
                                std::uint32_t fallbackLengthMs) {
    const std::optional<std::uint32_t> decoded = OggVorbisLengthMs(bytes);
    // Headless runs must fail on a broken song file as the device backend does; a caller that
    // knows the length (a synthetic song) may load bytes that are not audio.
    if (!decoded && fallbackLengthMs == 0) {
        Log::Warning("NullAudioBackend: the song bytes are not Ogg Vorbis audio");
        ReleaseSong();  // a load replaces the song, even when it fails
        return false;
    }
    m_lengthMs = decoded.value_or(fallbackLengthMs);
    m_hasSong = true;
    m_playing = false;
    m_loop = loop;
    m_anchorPositionMs = 0.0;
    m_anchorTime = Time::TimeSinceStart();
    return true;
}

void NullAudioBackend::ReleaseSong() {
    m_hasSong = false;
    m_playing = false;
    m_lengthMs = 0;
    m_anchorPositionMs = 0.0;
}

double NullAudioBackend::Elapsed() const {
    if (!m_playing) return 0.0;
    const double now = Time::TimeSinceStart();
    // A new world restarts the frame clock: the song goes on from where it was at that point.
    if (now < m_anchorTime) m_anchorTime = now;
    return (now - m_anchorTime) * 1000.0;
}

double NullAudioBackend::Place(double ms) const {
    ms = std::max(0.0, ms);
    if (m_lengthMs == 0 || ms < m_lengthMs) return ms;
    return m_loop ? std::fmod(ms, static_cast<double>(m_lengthMs))
                  : static_cast<double>(m_lengthMs);
}

void NullAudioBackend::Settle() {
    const double raw = m_anchorPositionMs + Elapsed();
    if (m_playing && !m_loop && m_lengthMs > 0 && raw >= m_lengthMs) m_playing = false;
    m_anchorPositionMs = Place(raw);
    m_anchorTime = Time::TimeSinceStart();
}

void NullAudioBackend::Play() {
    if (!m_hasSong) return;
    Settle();
    // A song that ran to its end starts again, as a stopped channel would.
    if (!m_loop && m_lengthMs > 0 && m_anchorPositionMs >= m_lengthMs) m_anchorPositionMs = 0.0;
    m_playing = true;
}

void NullAudioBackend::Pause() {
    Settle();
    m_playing = false;
}

void NullAudioBackend::Stop() {
    m_playing = false;
    m_anchorPositionMs = 0.0;
    m_anchorTime = Time::TimeSinceStart();
}

void NullAudioBackend::Seek(double ms) {
    if (!m_hasSong) return;
    Settle();
    const bool pastEnd = !m_loop && m_lengthMs > 0 && ms >= m_lengthMs;
    m_anchorPositionMs = Place(ms);
    if (pastEnd) m_playing = false;
}

double NullAudioBackend::PositionMs() const {
    if (!m_hasSong) return 0.0;
    return Place(m_anchorPositionMs + Elapsed());
}

bool NullAudioBackend::IsPlaying() const {
    if (!m_playing) return false;
    return m_loop || m_lengthMs == 0 || m_anchorPositionMs + Elapsed() < m_lengthMs;
}

void NullAudioBackend::SetLoop(bool loop) {
    Settle();
    m_loop = loop;
}

void NullAudioBackend::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.f, 1.f);
}

void NullAudioBackend::PlayOneShot(std::string_view path) {
    Record(path, AudioEventRecord::Kind::OneShot);
}

void NullAudioBackend::StartInstance(std::string_view path) {
    auto it = m_instances.find(path);
    if (it == m_instances.end()) it = m_instances.emplace(std::string(path), false).first;
    it->second = true;
    Record(path, AudioEventRecord::Kind::InstanceStart);
}

void NullAudioBackend::StopInstance(std::string_view path) {
    auto it = m_instances.find(path);
    if (it == m_instances.end() || !it->second) return;
    it->second = false;
    Record(path, AudioEventRecord::Kind::InstanceStop);
}

bool NullAudioBackend::IsInstancePlaying(std::string_view path) const {
    auto it = m_instances.find(path);
    return it != m_instances.end() && it->second;
}

}  // namespace engine
