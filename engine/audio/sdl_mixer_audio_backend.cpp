#include "engine/audio/sdl_mixer_audio_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

bool g_deviceHeld = false;

// Keeps the post-mix hook from counting a buffer half before and half after a change.
class AudioLock {
  public:
    AudioLock() { SDL_LockAudio(); }
    ~AudioLock() { SDL_UnlockAudio(); }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;
};

}  // namespace

SdlMixerAudioBackend::SdlMixerAudioBackend(SoundBank bank) : m_bank(std::move(bank)) {}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    if (!m_open) return;
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    m_music.reset();
    m_chunks.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_deviceHeld = false;
}

bool SdlMixerAudioBackend::Init() {
    if (m_open) return true;
    if (g_deviceHeld) {
        Log::Warning("Audio: the SDL_mixer device is already held by another backend");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: SDL audio unavailable: ") + SDL_GetError());
        return false;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        Log::Warning(std::string("Audio: no OGG decoder in SDL_mixer: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("Audio: cannot open the audio device: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Uint16 format = MIX_DEFAULT_FORMAT;
    int channels = 2;
    Mix_QuerySpec(&m_frequency, &format, &channels);
    m_bytesPerFrame = std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels);
    m_frequency = std::max(1, m_frequency);
    Mix_AllocateChannels(16);
    Mix_SetPostMix(&SdlMixerAudioBackend::PostMix, this);
    m_open = true;
    g_deviceHeld = true;
    Log::Info("Audio: SDL_mixer device open at " + std::to_string(m_frequency) + " Hz");
    return true;
}

void SDLCALL SdlMixerAudioBackend::PostMix(void* self, Uint8* /*stream*/, int len) {
    auto* backend = static_cast<SdlMixerAudioBackend*>(self);
    if (backend->m_counting.load(std::memory_order_relaxed)) {
        backend->m_framesSinceBase.fetch_add(len / backend->m_bytesPerFrame,
                                             std::memory_order_relaxed);
    }
}

bool SdlMixerAudioBackend::LoadSong(std::vector<std::uint8_t> bytes, bool loop,
                                    std::uint32_t fallbackLengthMs) {
    ReleaseSong();
    if (!m_open) return false;
    if (bytes.empty()) {
        Log::Warning("Audio: empty song data");
        return false;
    }
    m_songBytes = std::move(bytes);
    SDL_RWops* rw = SDL_RWFromConstMem(m_songBytes.data(), static_cast<int>(m_songBytes.size()));
    m_music.reset(rw ? Mix_LoadMUS_RW(rw, 1) : nullptr);
    if (!m_music) {
        Log::Warning(std::string("Audio: cannot decode the song: ") + Mix_GetError());
        m_songBytes.clear();
        return false;
    }
    const double seconds = Mix_MusicDuration(m_music.get());
    m_lengthMs = seconds > 0.0 ? static_cast<std::uint32_t>(std::lround(seconds * 1000.0))
                               : fallbackLengthMs;
    m_loop = loop;
    return true;
}

void SdlMixerAudioBackend::ReleaseSong() {
    if (m_music) Mix_HaltMusic();
    m_music.reset();
    m_songBytes.clear();
    m_lengthMs = 0;
    m_started = false;
    m_paused = true;
    m_counting = false;
    m_baseMs = 0.0;
    m_framesSinceBase = 0;
}

void SdlMixerAudioBackend::Rebase(double ms) {
    m_baseMs = ms;
    m_framesSinceBase = 0;
}

double SdlMixerAudioBackend::Wrap(double ms) const {
    ms = std::max(0.0, ms);
    if (m_lengthMs == 0 || ms < m_lengthMs) return ms;
    return m_loop ? std::fmod(ms, static_cast<double>(m_lengthMs))
                  : static_cast<double>(m_lengthMs);
}

bool SdlMixerAudioBackend::Finished() const {
    return m_started && Mix_PlayingMusic() == 0;
}

void SdlMixerAudioBackend::StartAt(double ms) {
    AudioLock lock;
    if (Mix_PlayMusic(m_music.get(), m_loop ? -1 : 0) != 0) {
        Log::Warning(std::string("Audio: cannot play the song: ") + Mix_GetError());
        return;
    }
    if (ms > 0.0 && Mix_SetMusicPosition(ms / 1000.0) != 0) {
        Log::Warning(std::string("Audio: cannot seek the song: ") + Mix_GetError());
        ms = 0.0;
    }
    m_started = true;
    Rebase(ms);
}

void SdlMixerAudioBackend::Play() {
    if (!m_music) return;
    if (Finished()) {
        m_started = false;
        m_baseMs = 0.0;
    }
    if (!m_started) {
        StartAt(m_baseMs);
    } else {
        Mix_ResumeMusic();
    }
    m_paused = false;
    m_counting = true;
}

void SdlMixerAudioBackend::Pause() {
    if (!m_music) return;
    AudioLock lock;
    const double here = PositionMs();
    Mix_PauseMusic();
    m_counting = false;
    m_paused = true;
    Rebase(here);
}

void SdlMixerAudioBackend::Stop() {
    if (!m_music) return;
    Mix_HaltMusic();
    m_started = false;
    m_paused = true;
    m_counting = false;
    Rebase(0.0);
}

void SdlMixerAudioBackend::Seek(double ms) {
    if (!m_music) return;
    ms = std::max(0.0, ms);
    if (m_lengthMs > 0 && ms >= m_lengthMs) {
        if (!m_loop) {
            // Past the end of a song that does not loop: it has ended.
            Mix_HaltMusic();
            m_started = true;
            m_counting = false;
            Rebase(m_lengthMs);
            return;
        }
        ms = std::fmod(ms, static_cast<double>(m_lengthMs));
    }
    if (!m_started || Finished()) {
        m_started = false;
        Rebase(ms);  // taken up by the next Play
        return;
    }
    AudioLock lock;
    if (Mix_SetMusicPosition(ms / 1000.0) != 0) {
        Log::Warning(std::string("Audio: cannot seek the song: ") + Mix_GetError());
        return;
    }
    Rebase(ms);
}

double SdlMixerAudioBackend::PositionMs() const {
    if (!m_music) return 0.0;
    if (Finished()) return static_cast<double>(m_lengthMs);
    const double counted = static_cast<double>(m_framesSinceBase.load(std::memory_order_relaxed)) *
                           1000.0 / m_frequency;
    return Wrap(m_baseMs + counted);
}

bool SdlMixerAudioBackend::IsPlaying() const {
    return m_music && m_started && !m_paused && Mix_PlayingMusic() != 0;
}

void SdlMixerAudioBackend::SetLoop(bool loop) {
    if (loop == m_loop) return;
    m_loop = loop;
    // The loop count is fixed when the music starts; restart it where it is.
    if (m_music && m_started && !Finished()) {
        const double here = PositionMs();
        StartAt(here);
        if (m_paused) Mix_PauseMusic();
    }
}

void SdlMixerAudioBackend::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.f, 1.f);
    if (m_open) Mix_VolumeMusic(static_cast<int>(std::lround(m_volume * MIX_MAX_VOLUME)));
}

Mix_Chunk* SdlMixerAudioBackend::Chunk(std::string_view path, bool* loop) {
    *loop = false;
    if (!m_open) return nullptr;
    const SoundBankEntry* entry = m_bank.Find(path);
    if (entry) *loop = entry->loop;
    if (auto it = m_chunks.find(path); it != m_chunks.end()) return it->second.get();
    if (m_missing.contains(path)) return nullptr;
    if (!entry) {
        Log::Warning("Audio: no sound bank entry for \"" + std::string(path) + "\"");
        m_missing.emplace(path);
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(entry->file.string().c_str());
    if (!chunk) {
        Log::Warning("Audio: cannot load \"" + entry->file.string() + "\" for \"" +
                     std::string(path) + "\": " + Mix_GetError());
        m_missing.emplace(path);
        return nullptr;
    }
    return m_chunks.emplace(std::string(path), chunk).first->second.get();
}

void SdlMixerAudioBackend::PlayOneShot(std::string_view path) {
    Record(path, AudioEventRecord::Kind::OneShot);
    bool loop = false;
    if (Mix_Chunk* chunk = Chunk(path, &loop)) Mix_PlayChannel(-1, chunk, 0);
}

void SdlMixerAudioBackend::StartInstance(std::string_view path) {
    Record(path, AudioEventRecord::Kind::InstanceStart);
    bool loop = false;
    Mix_Chunk* chunk = Chunk(path, &loop);
    if (!chunk) return;
    auto it = m_instanceChannels.find(path);
    if (it != m_instanceChannels.end() && Mix_GetChunk(it->second) == chunk) {
        Mix_HaltChannel(it->second);
    }
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        if (it != m_instanceChannels.end()) m_instanceChannels.erase(it);
        return;
    }
    if (it != m_instanceChannels.end()) {
        it->second = channel;
    } else {
        m_instanceChannels.emplace(std::string(path), channel);
    }
}

void SdlMixerAudioBackend::StopInstance(std::string_view path) {
    auto it = m_instanceChannels.find(path);
    if (it == m_instanceChannels.end()) return;
    Record(path, AudioEventRecord::Kind::InstanceStop);
    bool loop = false;
    if (Mix_Chunk* chunk = Chunk(path, &loop); chunk && Mix_GetChunk(it->second) == chunk) {
        Mix_HaltChannel(it->second);
    }
    m_instanceChannels.erase(it);
}

bool SdlMixerAudioBackend::IsInstancePlaying(std::string_view path) const {
    auto it = m_instanceChannels.find(path);
    if (it == m_instanceChannels.end()) return false;
    auto chunk = m_chunks.find(path);
    return chunk != m_chunks.end() && Mix_Playing(it->second) != 0 &&
           Mix_GetChunk(it->second) == chunk->second.get();
}

}  // namespace engine
