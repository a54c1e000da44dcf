#pragma once
// What the player hears and feels, as it happens: every effect sound, every start, pause and
// stop of the song and every haptic pulse is handed to one observer (the scenario runner puts
// them in its report). Without an observer a cue costs one test; with one, the observer's own
// work. Main thread only.
//
//   engine::AudioCues::SetObserver([](const engine::AudioCue& cue) { ... });
//   engine::AudioCues::SetObserver({});  // off again
#include <cstdint>
#include <functional>
#include <string_view>

namespace engine {

struct AudioCue {
    enum class Kind : std::uint8_t { Sfx, Music, Haptic };
    Kind kind = Kind::Sfx;
    // Sfx: the event path ("event:/SFX/coin"); Music: the song's name; Haptic: the preset.
    std::string_view name;
    // Sfx: "play" (a one-shot), "start" or "stop" (a looping instance); Music: "play",
    // "pause", "resume" or "stop"; Haptic: empty.
    std::string_view action;
    // Haptic: the pulse's length in milliseconds.
    int ms = 0;
};

class AudioCues {
  public:
    using Observer = std::function<void(const AudioCue&)>;
    static void SetObserver(Observer observer);
    static void Report(const AudioCue& cue);
};

}  // namespace engine
