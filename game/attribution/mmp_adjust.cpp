/*
 * Turns each event or revenue report into an Adjust SDK object and hands it over at once. Nothing
 * is queued here, as the manager does the waiting.
 */
#include "game/attribution/mmp_adjust.h"

#include <cstddef>

#include "services/attribution/attribution_sdk.h"

namespace Harbix {

MMPAdjust::MMPAdjust() : AD_SOURCE("applovin_max_sdk") {}

void MMPAdjust::LogAdRevenue(std::string_view /*monetizationNetwork*/, double eventRevenue,
                             std::string_view revenueCurrency) {
    services::AdjustAdRevenue adRevenue(AD_SOURCE);
    adRevenue.SetRevenue(eventRevenue, std::string(revenueCurrency));
    services::Adjust::TrackAdRevenue(adRevenue);
}

void MMPAdjust::LogEvent(std::string_view eventName) {
    services::Adjust::TrackEvent(services::AdjustEvent(std::string(eventName)));
}

void MMPAdjust::LogEvent(std::string_view eventName,
                         const std::vector<std::string>& parametersString) {
    services::AdjustEvent event{std::string(eventName)};
    // Pairs of name and value; an odd last entry has no value and is left out.
    for (std::size_t i = 0; i + 1 < parametersString.size(); i += 2) {
        // With {"level_name", "3", "source"} this adds level_name = 3 and the loop stops at i = 2.
        // Testing i + 1 against the size avoids subtracting from an unsigned zero when the list is
        // empty.
        event.AddPartnerParameter(parametersString[i], parametersString[i + 1]);
    }
    services::Adjust::TrackEvent(event);
}

}  // namespace Harbix
