/*
 * Formats the ad unit and the message as two-line text.
 */
#include "game/ads/hx_ad_error.h"

namespace Harbix::Ads {

std::string HxAdError::ToString() const {
    return "ID: " + AdID + "\n Error by: " + Message;
}

}  // namespace Harbix::Ads
