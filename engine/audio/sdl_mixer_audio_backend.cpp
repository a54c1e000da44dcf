/*
 * Plays the song and the event sounds through SDL_mixer, and works out the song position from the
 * audio frames the mixer has produced. A post-mix hook on the audio thread adds each chunk's
 * frames to a shared count; the position is m_baseMs plus that count, refined by the clock within
 * the last chunk. Starting, seeking, pausing and stopping set a new base and a fresh count
 * together under the audio lock. Init has to succeed before a song can load or a sound can play.
 * Event sounds are loaded on first use and kept by path.
 */
#include "engine/audio/sdl_mixer_audio_backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <utility>

#include "engine/audio/audio.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// SDL_mixer has one device, one hook and one set of channels per process, so Init refuses a second
// backend until the holder's destructor clears this.
bool g_deviceHeld = false;

// Keeps the post-mix hook from counting a buffer half before and half after a change. SDL's
// lock is recursive, so nested scopes are fine.
class AudioLock {
  public:
    // Without an open device there is no hook to hold off, so the lock is skipped. The flag is
    // copied so that the unlock matches the lock.
    explicit AudioLock(bool open) : m_open(open) {
        if (m_open) SDL_LockAudio();
    }
    ~AudioLock() {
        if (m_open) SDL_UnlockAudio();
    }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;

  private:
    bool m_open;
};

}  // namespace

SdlMixerAudioBackend::SdlMixerAudioBackend(SoundBank bank) : m_bank(std::move(bank)) {}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    // A backend whose Init failed owns nothing here, and must not clear the flag of the one
    // holding the device.
    if (!m_open) return;
    // The hook goes first because it holds a pointer to this object. Music and chunks are then
    // halted and freed while the mixer is still open.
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

// Each failure undoes the steps before it in reverse order and leaves m_open false, so a later
// call starts from the beginning.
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
    // The device may open with another rate or channel count than requested, so the real values
    // are read back. 16-bit stereo gives 16 / 8 * 2 = 4 bytes per frame. The lower bounds of 1
    // keep later divisions away from zero.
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

// A steady clock, so that a change of the system time cannot move the song position.
std::int64_t SdlMixerAudioBackend::NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Writers are the hook and the main thread under the audio lock, never both at once; the main
// thread reads without the lock and retries when a write overlapped. The values are read with
// acquire and written with release rather than relaxed between fences: the same order (a reader
// that sees a value of a newer write also sees that write's odd count), free on x86, and one
// ThreadSanitizer can follow (it does not model fences).
SdlMixerAudioBackend::Handed SdlMixerAudioBackend::ReadHanded() const {
    while (true) {
        const std::uint32_t before = m_handedSeq.load(std::memory_order_acquire);
        Handed handed;
        handed.frames = m_handedFrames.load(std::memory_order_acquire);
        handed.chunkFrames = m_handedChunkFrames.load(std::memory_order_acquire);
        handed.atNs = m_handedAtNs.load(std::memory_order_acquire);
        const std::uint32_t after = m_handedSeq.load(std::memory_order_relaxed);
        // An odd count means a write is under way, a changed one that a write overlapped: 5 and 5,
        // or 4 and 6, both read again.
        if (before == after && (before & 1u) == 0) return handed;
    }
}

// The count goes from, say, 4 to 5 while the fields change and to 6 once they are complete. A
// plain load and store is enough because there is one writer at a time.
void SdlMixerAudioBackend::WriteHanded(const Handed& handed) {
    const std::uint32_t seq = m_handedSeq.load(std::memory_order_relaxed);
    m_handedSeq.store(seq + 1, std::memory_order_relaxed);
    m_handedFrames.store(handed.frames, std::memory_order_release);
    m_handedChunkFrames.store(handed.chunkFrames, std::memory_order_release);
    m_handedAtNs.store(handed.atNs, std::memory_order_release);
    m_handedSeq.store(seq + 2, std::memory_order_release);
}

void SDLCALL SdlMixerAudioBackend::PostMix(void* self, Uint8* /*stream*/, int len) {
    auto* backend = static_cast<SdlMixerAudioBackend*>(self);
    // The hook also runs for buffers without music; counting those would move a paused song
    // forward.
    if (!backend->m_counting.load(std::memory_order_relaxed)) return;
    Handed handed = backend->ReadHanded();
    // At 4 bytes per frame, a 4096-byte buffer is 1024 frames, about 23.2 ms at 44100 Hz.
    handed.chunkFrames = len / backend->m_bytesPerFrame;
    handed.frames += handed.chunkFrames;
    handed.atNs = NowNs();
    backend->WriteHanded(handed);
}

bool SdlMixerAudioBackend::LoadSong(std::vector<std::uint8_t> bytes, bool loop,
                                    std::uint32_t fallbackLengthMs) {
    // Released first, so a failed load leaves no song rather than the old one.
    ReleaseSong();
    if (!m_open) return false;
    if (bytes.empty()) {
        Log::Warning("Audio: empty song data");
        return false;
    }
    // SDL reads this memory in place and the music is decoded from it during playback, so the
    // bytes must outlive m_music.
    m_songBytes = std::move(bytes);
    SDL_RWops* rw = SDL_RWFromConstMem(m_songBytes.data(), static_cast<int>(m_songBytes.size()));
    // The 1 hands rw over to the mixer, which closes it.
    m_music.reset(rw ? Mix_LoadMUS_RW(rw, 1) : nullptr);
    if (!m_music) {
        Log::Warning(std::string("Audio: cannot decode the song: ") + Mix_GetError());
        m_songBytes.clear();
        return false;
    }
    const double seconds = Mix_MusicDuration(m_music.get());
    // A length of 0 stays possible when the fallback is 0 too; it means unknown, and positions are
    // then not wrapped or cut off.
    m_lengthMs = seconds > 0.0 ? static_cast<std::uint32_t>(std::lround(seconds * 1000.0))
                               : fallbackLengthMs;
    m_loop = loop;
    return true;
}

void SdlMixerAudioBackend::ReleaseSong() {
    AudioLock lock(m_open);
    if (m_music) Mix_HaltMusic();
    // The music goes before the bytes it reads from.
    m_music.reset();
    m_songBytes.clear();
    m_lengthMs = 0;
    m_started = false;
    m_paused = true;
    m_counting = false;
    Rebase(0.0);
}

// Base and count change as a pair: a chunk counted between the two writes would be lost or added
// to the wrong base.
void SdlMixerAudioBackend::Rebase(double ms) {
    AudioLock lock(m_open);
    m_baseMs = ms;
    WriteHanded(Handed{});
}

// For a 60000 ms song, 61500 becomes 1500 when looping and 60000 when not.
double SdlMixerAudioBackend::Wrap(double ms) const {
    ms = std::max(0.0, ms);
    if (m_lengthMs == 0 || ms < m_lengthMs) return ms;
    return m_loop ? std::fmod(ms, static_cast<double>(m_lengthMs))
                  : static_cast<double>(m_lengthMs);
}

// Mix_PlayingMusic still reports paused music as playing, so a pause does not count as the end.
bool SdlMixerAudioBackend::Finished() const {
    return m_started && Mix_PlayingMusic() == 0;
}

// Needs a loaded song. The music starts at 0 and then jumps; if the jump fails it goes on from 0,
// and so does the base. The lock keeps the hook from counting a chunk before the rebase.
bool SdlMixerAudioBackend::StartAt(double ms) {
    AudioLock lock(m_open);
    if (Mix_PlayMusic(m_music.get(), m_loop ? -1 : 0) != 0) {
        Log::Warning(std::string("Audio: cannot play the song: ") + Mix_GetError());
        return false;
    }
    if (ms > 0.0 && Mix_SetMusicPosition(ms / 1000.0) != 0) {
        Log::Warning(std::string("Audio: cannot seek the song: ") + Mix_GetError());
        ms = 0.0;
    }
    m_started = true;
    Rebase(ms);
    return true;
}

void SdlMixerAudioBackend::Play() {
    if (!m_music) return;
    // The first chunk with music in it is the first one counted.
    AudioLock lock(m_open);
    if (Finished()) {
        m_started = false;
        Rebase(0.0);
    }
    if (!m_started) {
        // The base holds the position set while the song was not started, such as by a seek before
        // the first Play.
        if (!StartAt(m_baseMs)) return;
    } else {
        Mix_ResumeMusic();
    }
    m_paused = false;
    m_counting = true;
}

void SdlMixerAudioBackend::Pause() {
    if (!m_music) return;
    AudioLock lock(m_open);
    // Read before Rebase, which discards the count it is computed from. With a fresh count the
    // clock adds nothing, so the position holds still during the pause.
    const double here = PositionMs();
    Mix_PauseMusic();
    m_counting = false;
    m_paused = true;
    Rebase(here);
}

void SdlMixerAudioBackend::Stop() {
    if (!m_music) return;
    AudioLock lock(m_open);
    Mix_HaltMusic();
    m_started = false;
    m_paused = true;
    m_counting = false;
    Rebase(0.0);
}

void SdlMixerAudioBackend::Seek(double ms) {
    if (!m_music) return;
    ms = std::max(0.0, ms);
    AudioLock lock(m_open);
    if (m_lengthMs > 0 && ms >= m_lengthMs) {
        if (!m_loop) {
            // Past the end of a song that does not loop: it has ended.
            Mix_HaltMusic();
            // Started but halted is what Finished looks for: PositionMs then reports the full
            // length and the next Play begins at 0.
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
    if (Mix_SetMusicPosition(ms / 1000.0) != 0) {
        Log::Warning(std::string("Audio: cannot seek the song: ") + Mix_GetError());
        return;
    }
    Rebase(ms);
}

double SdlMixerAudioBackend::PositionMs() const {
    if (!m_music) return 0.0;
    if (Finished()) return static_cast<double>(m_lengthMs);
    const Handed handed = ReadHanded();
    // The chunk last handed over has been playing since it was handed; no further than its end.
    double frames = static_cast<double>(handed.frames - handed.chunkFrames);
    if (handed.chunkFrames > 0) {
        const double since = static_cast<double>(NowNs() - handed.atNs) * 1e-9 * m_frequency;
        frames += std::clamp(since, 0.0, static_cast<double>(handed.chunkFrames));
    }
    // With base 10000 at 44100 Hz, 44100 frames handed over and a last chunk of 1024 handed 10 ms
    // ago: 43076 + 441 = 43517 frames, so about 10986.8 ms. The count runs on across loops, hence
    // the wrap.
    return Wrap(m_baseMs + frames * 1000.0 / m_frequency);
}

// The position at the end of the last chunk, without the clock: before wrapping, up to one chunk
// ahead of PositionMs.
double SdlMixerAudioBackend::HandedMs() const {
    if (!m_music) return 0.0;
    if (Finished()) return static_cast<double>(m_lengthMs);
    return Wrap(m_baseMs + static_cast<double>(ReadHanded().frames) * 1000.0 / m_frequency);
}

// 0 after a rebase, until the hook counts another chunk.
double SdlMixerAudioBackend::LastChunkMs() const {
    return static_cast<double>(ReadHanded().chunkFrames) * 1000.0 / m_frequency;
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
        // StartAt sets the music running, so a paused song has to be paused again.
        if (m_paused) Mix_PauseMusic();
    }
}

void SdlMixerAudioBackend::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.f, 1.f);
    // Scaled to the mixer's integer range: 0.5 gives 64 of 128.
    if (m_open) Mix_VolumeMusic(static_cast<int>(std::lround(m_volume * MIX_MAX_VOLUME)));
}

// Returns null when the sound cannot be played. The chunk stays owned by m_chunks, which keeps it
// until the destructor.
Mix_Chunk* SdlMixerAudioBackend::Chunk(std::string_view path, bool* loop) {
    *loop = false;
    if (!m_open) return nullptr;
    const SoundBankEntry* entry = m_bank.Find(path);
    // Looked up even for a cached chunk, since the cache does not hold the loop flag.
    if (entry) *loop = entry->loop;
    if (auto it = m_chunks.find(path); it != m_chunks.end()) return it->second.get();
    // A path that failed once is not tried again, so a missing sound warns once instead of on each
    // play.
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
    // Recorded before the lookup, so the log has the event even when no sound can be played.
    Record(path, AudioEventRecord::Kind::OneShot);
    bool loop = false;
    // The bank's loop flag is ignored: a one-shot plays once. With no free channel it is dropped.
    if (Mix_Chunk* chunk = Chunk(path, &loop)) Mix_PlayChannel(-1, chunk, 0);
}

void SdlMixerAudioBackend::StartInstance(std::string_view path) {
    Record(path, AudioEventRecord::Kind::InstanceStart);
    bool loop = false;
    Mix_Chunk* chunk = Chunk(path, &loop);
    if (!chunk) return;
    auto it = m_instanceChannels.find(path);
    // The mixer may have given the channel to another sound since this instance ended; comparing
    // chunks avoids cutting that one off.
    if (it != m_instanceChannels.end() && Mix_GetChunk(it->second) == chunk) {
        Mix_HaltChannel(it->second);
    }
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        // The old channel number no longer stands for this instance, so it is forgotten.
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
    // An instance that ended by itself keeps its entry, so its stop is still recorded; a second
    // stop is not.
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
    // Both checks are needed: a channel remembers its last chunk after it ends, and a busy one may
    // be playing another sound.
    return chunk != m_chunks.end() && Mix_Playing(it->second) != 0 &&
           Mix_GetChunk(it->second) == chunk->second.get();
}

// Here rather than beside the other Audio members: only a program that links this library can
// choose SDL_mixer.
bool Audio::UseSdlMixer() {
    auto sdl = std::make_unique<SdlMixerAudioBackend>(SoundBank::LoadDefault());
    // Init runs before the switch, so on failure the current backend is left as it was.
    if (!sdl->Init()) {
        Log::Warning("Audio: no audio device; playing silently with the null backend");
        return false;
    }
    SetBackend(std::move(sdl));
    return true;
}

}  // namespace engine
