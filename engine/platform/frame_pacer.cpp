#include "engine/platform/frame_pacer.h"

#include <algorithm>
#include <thread>

namespace engine {

double FramePacer::Wait(int frameRate) {
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / std::max(1, frameRate)));
    Clock::time_point now = Clock::now();
    if (m_first) {
        m_first = false;
        m_last = now - period;
        m_next = now;
    }
    if (now < m_next) {
        std::this_thread::sleep_until(m_next);
        now = Clock::now();
    }
    // Behind by more than a frame: start counting again from now rather than rushing to catch up.
    m_next = now - m_next > period ? now + period : m_next + period;
    const double measured = std::chrono::duration<double>(now - m_last).count();
    m_last = now;
    return measured;
}

}  // namespace engine
