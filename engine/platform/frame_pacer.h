#pragma once
// Paces frames at a rate on the steady clock: each frame waits for its moment and reports the
// time measured since the previous one. A frame more than one period late starts the count
// again from now instead of rushing to catch up. The window's host and the clock benchmark pace
// their frames with it, so both give the game the same frame times.
#include <chrono>

namespace engine {

class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    // Sleeps until the next frame's moment at `frameRate` (at least 1); returns the seconds
    // since the previous frame (one period for the first).
    double Wait(int frameRate);
    // The next frame is a first one again (e.g. after time away that must not count as a frame).
    void Restart() { m_first = true; }

  private:
    Clock::time_point m_last{};
    Clock::time_point m_next{};
    bool m_first = true;
};

}  // namespace engine
