#pragma once
// SDL_mixer backend: the song is decoded from bytes in memory, effects are one Mix_Chunk per
// sound file, looked up through the sound bank. The song position counts the frames the mixer
// has handed to the device since the last play or seek (a post-mix hook), not the decoder's
// position, which moves in whole chunks and runs ahead by the buffering. Between hooks the
// position moves on with the wall clock from the start of the chunk last handed over, never past
// its end, so it is smooth and never goes back except on a seek, a stop or a loop.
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
    // The position at the end of everything handed to the device so far (PositionMs lags it by
    // at most one chunk), and the size of the last chunk handed over.
    double HandedMs() const;
    double LastChunkMs() const;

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

    // What the post-mix hook last recorded, read consistently.
    struct Handed {
        std::int64_t frames = 0;       // since the base, the last chunk included
        std::int64_t chunkFrames = 0;  // the last chunk; 0 before the first one since the base
        std::int64_t atNs = 0;         // steady clock when it was handed over
    };

    static void SDLCALL PostMix(void* self, Uint8* stream, int len);
    static std::int64_t NowNs();
    Handed ReadHanded() const;
    void WriteHanded(const Handed& handed);

    // Starts the music from `ms` (it may have been halted or never started); false, logged,
    // when SDL_mixer refuses.
    bool StartAt(double ms);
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
    std::atomic<bool> m_counting{false};
    // Written by the post-mix hook (or the main thread under the audio lock), read by the main
    // thread without the lock: a sequence count, odd while a write is under way.
    std::atomic<std::uint32_t> m_handedSeq{0};
    std::atomic<std::int64_t> m_handedFrames{0};
    std::atomic<std::int64_t> m_handedChunkFrames{0};
    std::atomic<std::int64_t> m_handedAtNs{0};

    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkFree>, std::less<>> m_chunks;
    std::set<std::string, std::less<>> m_missing;
    std::map<std::string, int, std::less<>> m_instanceChannels;
};

}  // namespace engine
