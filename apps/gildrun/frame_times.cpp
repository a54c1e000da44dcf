/*
 * Summarises recorded frame times as percentiles in milliseconds, sorting a copy so that the
 * recorded order stays.
 */
#include "apps/gildrun/frame_times.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace gildrun::app {

double FrameTimes::Percentile(double percent) const {
    if (m_seconds.empty()) return 0.0;
    std::vector<double> sorted = m_seconds;
    std::sort(sorted.begin(), sorted.end());
    const double rank =
        std::ceil(std::clamp(percent, 0.0, 100.0) / 100.0 * static_cast<double>(sorted.size()));
    // Ranks count from 1: the 50th percentile of 10 samples has rank 5, index 4. Rank 0 also takes
    // the smallest.
    const std::size_t index = rank < 1.0 ? 0 : static_cast<std::size_t>(rank) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

std::string FrameTimes::Report() const {
    char line[160];
    std::snprintf(line, sizeof line, "frames %zu: p50 %.2f ms, p90 %.2f ms, p99 %.2f ms", Count(),
                  Percentile(50) * 1000.0, Percentile(90) * 1000.0, Percentile(99) * 1000.0);
    return line;
}

}  // namespace gildrun::app
