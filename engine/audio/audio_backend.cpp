#include "engine/audio/audio_backend.h"

#include "engine/core/time.h"

namespace engine {

void AudioBackend::Record(std::string_view path, AudioEventRecord::Kind kind) {
    if (m_eventLog.size() >= kEventLogLimit) m_eventLog.pop_front();
    m_eventLog.push_back(AudioEventRecord{std::string(path), Time::FrameCount(), kind});
}

}  // namespace engine
