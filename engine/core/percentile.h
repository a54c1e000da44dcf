#pragma once
// Nearest-rank percentile: the smallest value with at least `fraction` (0..1) of the values at or
// below it; 0 with no values. For reports and benchmarks (it copies the values it is given).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace engine {

inline double NearestRankPercentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    const double rank =
        std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(values.size()));
    const std::size_t index = rank < 1.0 ? 0 : static_cast<std::size_t>(rank) - 1;
    const auto nth =
        values.begin() + static_cast<std::ptrdiff_t>(std::min(index, values.size() - 1));
    std::nth_element(values.begin(), nth, values.end());
    return *nth;
}

}  // namespace engine
