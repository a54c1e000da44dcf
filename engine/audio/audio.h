#pragma once
// The process-wide audio backend. Until an app sets one, a NullAudioBackend plays silently, so
// headless runs and tests exercise the same code as the window.
#include <memory>

#include "engine/audio/audio_backend.h"

namespace engine {

class Audio {
  public:
    // Null puts a fresh null backend back.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    static AudioBackend& Backend();

    // Opens the SDL_mixer device with the packed sound bank and makes it the backend. On
    // failure (no device, no decoder) the null backend stays, with a log line; returns false.
    // Defined in gildrun_engine_audio_sdl: only the programs that play sound link it.
    static bool UseSdlMixer();
};

}  // namespace engine
