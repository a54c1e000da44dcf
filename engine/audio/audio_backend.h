#pragma once
// What the game plays sound through: one song channel (the run's clock) and event sounds
// addressed by path ("event:/SFX/coin"). Both backends record every event sound in a small log
// that tests and scenario reports read.
//
// Song positions are milliseconds. A song is loaded paused at 0; Play/Resume unpause it where it
// is, Stop rewinds to 0 and pauses. Main thread only.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <iterator>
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

// The last events, oldest first, in a ring allocated once: recording a sound during a run
// allocates nothing (a path longer than the room kept per entry takes one allocation the first
// time its slot holds it).
class AudioEventLog {
  public:
    static constexpr std::size_t kLimit = 4096;
    static constexpr std::size_t kPathRoom = 48;

    class const_iterator {
      public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = AudioEventRecord;
        using difference_type = std::ptrdiff_t;
        using pointer = const AudioEventRecord*;
        using reference = const AudioEventRecord&;

        const_iterator() = default;
        const_iterator(const AudioEventLog* log, std::size_t index) : m_log(log), m_index(index) {}
        reference operator*() const { return (*m_log)[m_index]; }
        pointer operator->() const { return &(*m_log)[m_index]; }
        reference operator[](difference_type n) const {
            return (*m_log)[m_index + static_cast<std::size_t>(n)];
        }
        const_iterator& operator++() {
            ++m_index;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++m_index;
            return before;
        }
        const_iterator& operator--() {
            --m_index;
            return *this;
        }
        const_iterator operator--(int) {
            const_iterator before = *this;
            --m_index;
            return before;
        }
        const_iterator& operator+=(difference_type n) {
            m_index = static_cast<std::size_t>(static_cast<difference_type>(m_index) + n);
            return *this;
        }
        const_iterator& operator-=(difference_type n) { return *this += -n; }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return static_cast<difference_type>(a.m_index) -
                   static_cast<difference_type>(b.m_index);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.m_index == b.m_index;
        }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) {
            return a.m_index <=> b.m_index;
        }

      private:
        const AudioEventLog* m_log = nullptr;
        std::size_t m_index = 0;
    };

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const AudioEventRecord& operator[](std::size_t i) const {
        return m_ring[(m_start + i) % m_ring.size()];
    }
    const AudioEventRecord& front() const { return (*this)[0]; }
    const AudioEventRecord& back() const { return (*this)[m_size - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, m_size}; }
    void clear() {
        m_start = 0;
        m_size = 0;
    }
    void push_back(std::string_view path, std::int64_t frame, AudioEventRecord::Kind kind);

  private:
    std::vector<AudioEventRecord> m_ring;
    std::size_t m_start = 0;
    std::size_t m_size = 0;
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

    const AudioEventLog& EventLog() const { return m_eventLog; }
    void ClearEventLog() { m_eventLog.clear(); }

  protected:
    void Record(std::string_view path, AudioEventRecord::Kind kind);

  private:
    // Oldest entries go first once a long session fills it.
    AudioEventLog m_eventLog;
};

}  // namespace engine
