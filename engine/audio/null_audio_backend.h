#pragma once
// Silent backend for headless runs and tests. The song position follows scaled game time
// (engine::Time): it advances while playing, holds while paused, jumps on a seek and stops at
// the end unless looping. It is read from the frame clock on demand, so nothing needs ticking.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
  public:
    std::string_view Name() const override { return "null"; }

    // The length comes from the OGG Vorbis headers when the bytes have them, else the fallback;
    // 0 means unknown (the song never ends). Bytes that are not audio are still accepted.
    bool LoadSong(std::vector<std::uint8_t> bytes, bool loop,
                  std::uint32_t fallbackLengthMs = 0) override;
    void ReleaseSong() override;
    bool HasSong() const override { return m_hasSong; }

    void Play() override;
    void Pause() override;
    void Resume() override { Play(); }
    void Stop() override;
    void Seek(double ms) override;
    double PositionMs() const override;
    std::uint32_t LengthMs() const override { return m_lengthMs; }
    bool IsPlaying() const override;

    void SetLoop(bool loop) override;
    bool Loop() const override { return m_loop; }
    void SetVolume(float volume) override;
    float Volume() const override { return m_volume; }
    void SetPitch(float pitch) override { m_pitch = pitch; }
    float Pitch() const override { return m_pitch; }

    void PlayOneShot(std::string_view path) override;
    void StartInstance(std::string_view path) override;
    void StopInstance(std::string_view path) override;
    bool IsInstancePlaying(std::string_view path) const override;

  private:
    // Folds the time since the anchor into the position (wrapping or ending), re-anchoring now.
    void Settle();
    double Elapsed() const;
    double Place(double ms) const;

    bool m_hasSong = false;
    bool m_playing = false;
    bool m_loop = false;
    std::uint32_t m_lengthMs = 0;
    float m_volume = 1.f;
    float m_pitch = 1.f;
    double m_anchorPositionMs = 0.0;
    mutable double m_anchorTime = 0.0;  // Time::TimeSinceStart() at the anchor
    std::map<std::string, bool, std::less<>> m_instances;
};

}  // namespace engine
