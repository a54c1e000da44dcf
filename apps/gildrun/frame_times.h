#pragma once
// Frame times of a window session, for the frames report and the window benchmark. Room for
// all of them is taken up front, so recording a frame never allocates.
#include <cstddef>
#include <string>
#include <vector>

namespace gildrun::app {

class FrameTimes {
  public:
    explicit FrameTimes(std::size_t capacity) { m_seconds.reserve(capacity); }

    // Frames beyond the capacity are not kept.
    void Add(double seconds) {
        if (m_seconds.size() < m_seconds.capacity()) m_seconds.push_back(seconds);
    }
    std::size_t Count() const { return m_seconds.size(); }
    bool Full() const { return m_seconds.size() == m_seconds.capacity(); }

    // The frame time below which `percent` of the frames fall (nearest rank); 0 with no frames.
    double Percentile(double percent) const;
    // "frames 600: p50 16.67 ms, p90 17.02 ms, p99 18.40 ms"
    std::string Report() const;

  private:
    std::vector<double> m_seconds;
};

}  // namespace gildrun::app
