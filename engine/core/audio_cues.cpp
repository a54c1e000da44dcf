/*
 * Holds one process-wide observer, built on first use, and calls it synchronously with each
 * reported cue; an empty observer drops cues.
 */
#include "engine/core/audio_cues.h"

#include <utility>

namespace engine {
namespace {

AudioCues::Observer& TheObserver() {
    static AudioCues::Observer observer;
    return observer;
}

}  // namespace

void AudioCues::SetObserver(Observer observer) {
    TheObserver() = std::move(observer);
}

void AudioCues::Report(const AudioCue& cue) {
    if (const Observer& observer = TheObserver()) observer(cue);
}

}  // namespace engine
