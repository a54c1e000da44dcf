/*
 * Holds the one backend of the process in a function-local slot that is never left null, so
 * Backend() can dereference it unchecked. Replacing the backend destroys the previous one, so
 * references from Backend() must not be kept across a change.
 */
#include "engine/audio/audio.h"

#include <utility>

#include "engine/audio/null_audio_backend.h"
#include "engine/audio/sdl_mixer_audio_backend.h"
#include "engine/audio/sound_bank.h"
#include "engine/core/log.h"
#include "engine/core/process_statics.h"

namespace engine {
namespace {

std::unique_ptr<AudioBackend>& Slot() {
    static std::unique_ptr<AudioBackend> backend = [] {
        // A restarted headless process starts with silence and an empty log, as a new one would.
        RegisterStaticReset([] { Slot() = std::make_unique<NullAudioBackend>(); });
        return std::make_unique<NullAudioBackend>();
    }();
    return backend;
}

}  // namespace

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    Slot() = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

AudioBackend& Audio::Backend() {
    return *Slot();
}

bool Audio::UseSdlMixer() {
    // Initialized before it enters the slot, so a failure leaves the current backend untouched.
    auto sdl = std::make_unique<SdlMixerAudioBackend>(SoundBank::LoadDefault());
    if (!sdl->Init()) {
        Log::Warning("Audio: no audio device; playing silently with the null backend");
        return false;
    }
    SetBackend(std::move(sdl));
    return true;
}

}  // namespace engine
