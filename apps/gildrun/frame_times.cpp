/*
 * Sums up the recorded frame times as percentiles and one printable line.
 */
#include "apps/gildrun/frame_times.h"

#include <cstdio>

#include "engine/core/percentile.h"

namespace gildrun::app {

double FrameTimes::Percentile(double percent) const {
    // Percent becomes a fraction: 90 turns into 0.9.
    return engine::NearestRankPercentile(m_seconds, percent / 100.0);
}

std::string FrameTimes::Report() const {
    char line[160];
    // Times are kept in seconds and printed in milliseconds.
    std::snprintf(line, sizeof line, "frames %zu: p50 %.2f ms, p90 %.2f ms, p99 %.2f ms", Count(),
                  Percentile(50) * 1000.0, Percentile(90) * 1000.0, Percentile(99) * 1000.0);
    return line;
}

}  // namespace gildrun::app
