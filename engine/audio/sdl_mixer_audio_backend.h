#pragma once
// SDL_mixer backend: the song is decoded from bytes in memory, effects are one Mix_Chunk per
// sound file, looked up through the sound bank. The song position counts the frames the mixer
// hands to the device since the last play or seek (a post-mix hook), which moves smoothly where
// the mixer's own music position moves in whole chunks.
//
// Init opens the device and can fail (no device, no OGG decoder); the caller then keeps the null
// backend. Only one instance can hold the device at a time.
#include <SDL_mixer.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/sound_bank.h"

namespace engine {

class SdlMixerAudioBackend : public AudioBackend {
  public:
    explicit SdlMixerAudioBackend(SoundBank bank);
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    // False, logged, when the device or the decoder cannot be opened.
    bool Init();
    bool IsOpen() const { return m_open; }

    std::string_view Name() const override { return "sdl_mixer"; }

    bool LoadSong(std::vector<std::uint8_t> bytes, bool loop,
                  std::uint32_t fallbackLengthMs = 0) override;
    void ReleaseSong() override;
    bool HasSong() const override { return m_music != nullptr; }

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
    // SDL_mixer cannot change the music's pitch; the value is kept for callers that read it.
    void SetPitch(float pitch) override { m_pitch = pitch; }
    float Pitch() const override { return m_pitch; }

    void PlayOneShot(std::string_view path) override;
    void StartInstance(std::string_view path) override;
    void StopInstance(std::string_view path) override;
    bool IsInstancePlaying(std::string_view path) const override;

  private:
    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };
    struct MusicFree {
        void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
    };

    static void SDLCALL PostMix(void* self, Uint8* stream, int len);

    // Starts the music from `ms` (it may have been halted or never started).
    void StartAt(double ms);
    // Sets the counted position to `ms` under the audio lock.
    void Rebase(double ms);
    bool Finished() const;
    double Wrap(double ms) const;
    // The chunk for an event path, loaded on first use; null (warned once) when unavailable.
    Mix_Chunk* Chunk(std::string_view path, bool* loop);

    SoundBank m_bank;
    bool m_open = false;
    int m_frequency = 44100;
    int m_bytesPerFrame = 4;

    std::vector<std::uint8_t> m_songBytes;  // Mix_Music decodes from these while playing
    std::unique_ptr<Mix_Music, MusicFree> m_music;
    std::uint32_t m_lengthMs = 0;
    bool m_loop = false;
    bool m_started = false;  // Mix_PlayMusic has run since the load or the last stop
    bool m_paused = true;
    float m_volume = 1.f;
    float m_pitch = 1.f;

    // Written by the main thread under the audio lock, read by the post-mix hook.
    double m_baseMs = 0.0;
    std::atomic<std::int64_t> m_framesSinceBase{0};
    std::atomic<bool> m_counting{false};

    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkFree>, std::less<>> m_chunks;
    std::set<std::string, std::less<>> m_missing;
    std::map<std::string, int, std::less<>> m_instanceChannels;
};

}  // namespace engine
