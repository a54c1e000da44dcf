#include "engine/audio/audio.h"

#include <utility>

#include "engine/audio/null_audio_backend.h"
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

}  // namespace engine
