/*
 * Renders an impression as one line of text for display or logs.
 */
#include "game/ads/hx_ad_impression_data.h"

#include <charconv>
#include <system_error>

namespace Harbix::Ads {
namespace {

std::string RevenueText(double revenue) {
    char buffer[32];
    // to_chars writes no terminator, so `end` marks the length; a double's shortest form fits well
    // within 32 characters.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, revenue);
    if (error != std::errc()) return "0";
    return std::string(buffer, end);
}

}  // namespace

std::string HxAdImpressionData::ToString() const {
    return "[AdInfo adUnitIdentifier: " + UnitName + ", networkName: " + Source +
           ", placement: " + Placement + ", revenue: " + RevenueText(Revenue) + "]";
}

}  // namespace Harbix::Ads
