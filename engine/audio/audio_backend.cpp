/*
 * Keeps a bounded ring of recent sound events. Recording an event stamps it with the frame count,
 * appends it to the ring, then reports it as an audio cue.
 */
#include "engine/audio/audio_backend.h"

#include "engine/core/audio_cues.h"
#include "engine/core/time.h"

namespace engine {

void AudioEventLog::push_back(std::string_view path, std::int64_t frame,
                              AudioEventRecord::Kind kind) {
    if (m_ring.empty()) {
        m_ring.resize(kLimit);
        for (AudioEventRecord& record : m_ring) record.path.reserve(kPathRoom);
    }
    std::size_t slot = 0;
    // While there is room, entries go after the newest one. Once full, the oldest slot is
    // overwritten and m_start moves past it: with 4096 slots, entry 4097 lands in slot 0 and
    // m_start becomes 1.
    if (m_size < m_ring.size()) {
        slot = (m_start + m_size) % m_ring.size();
        ++m_size;
    } else {
        slot = m_start;
        m_start = (m_start + 1) % m_ring.size();
    }
    AudioEventRecord& record = m_ring[slot];
    record.path.assign(path);
    record.frame = frame;
    record.kind = kind;
}

void AudioBackend::Record(std::string_view path, AudioEventRecord::Kind kind) {
    m_eventLog.push_back(path, Time::FrameCount(), kind);
    std::string_view action = "play";
    if (kind == AudioEventRecord::Kind::InstanceStart) action = "start";
    if (kind == AudioEventRecord::Kind::InstanceStop) action = "stop";
    AudioCues::Report({AudioCue::Kind::Sfx, path, action, 0});
}

}  // namespace engine
