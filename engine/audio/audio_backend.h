#pragma once
// What the game plays sound through: one song channel (the run's clock) and event sounds
// addressed by path ("event:/SFX/coin"). Both backends record every event sound in a small log
// that tests and scenario reports read.
//
// Song positions are milliseconds. A song is loaded paused at 0; Play/Resume unpause it where it
// is, Stop rewinds to 0 and pauses. Main thread only.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AudioEventRecord {
    enum class Kind { OneShot, InstanceStart, InstanceStop };
    std::string path;
    std::int64_t frame = 0;
    Kind kind = Kind::OneShot;
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    virtual std::string_view Name() const = 0;

    // Takes the encoded bytes (kept alive while the song is loaded) and replaces the current
    // song. `fallbackLengthMs` is used when the length cannot be read from the bytes.
    virtual bool LoadSong(std::vector<std::uint8_t> bytes, bool loop,
                          std::uint32_t fallbackLengthMs = 0) = 0;
    virtual void ReleaseSong() = 0;
    virtual bool HasSong() const = 0;

    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Stop() = 0;
    // Negative positions play from 0; positions past the end wrap when looping, else end it.
    virtual void Seek(double ms) = 0;
    virtual double PositionMs() const = 0;
    virtual std::uint32_t LengthMs() const = 0;
    virtual bool IsPlaying() const = 0;

    virtual void SetLoop(bool loop) = 0;
    virtual bool Loop() const = 0;
    virtual void SetVolume(float volume) = 0;  // 0..1
    virtual float Volume() const = 0;
    virtual void SetPitch(float pitch) = 0;
    virtual float Pitch() const = 0;

    virtual void PlayOneShot(std::string_view path) = 0;
    // One instance per path: starting a playing instance restarts it.
    virtual void StartInstance(std::string_view path) = 0;
    virtual void StopInstance(std::string_view path) = 0;
    virtual bool IsInstancePlaying(std::string_view path) const = 0;

    const std::deque<AudioEventRecord>& EventLog() const { return m_eventLog; }
    void ClearEventLog() { m_eventLog.clear(); }

  protected:
    void Record(std::string_view path, AudioEventRecord::Kind kind);

  private:
    // Oldest entries go first once a long session fills it.
    static constexpr std::size_t kEventLogLimit = 4096;
    std::deque<AudioEventRecord> m_eventLog;
};

}  // namespace engine
