/*
 * Doubles the retry wait per failure up to a cap; count 0 gives 1 second.
 */
#include "game/ads/hx_ad_format.h"

#include <algorithm>
#include <cmath>

namespace Harbix::Ads {

float HxAdFormat::GetRetryTime(int retryCount) const {
    return std::ldexp(1.0f, std::min(MAX_RETRY_EXPONENT, retryCount));
}

}  // namespace Harbix::Ads
