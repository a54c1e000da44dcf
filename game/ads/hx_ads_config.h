/*
 * Supplies compile-time string constants only: there is no state, no instance to create and no
 * start-up order to respect.
 */
#pragma once
// The literal texts that name ad platforms, formats and the revenue currency.
#include <string_view>

namespace Harbix {

// The views point at literals, which live as long as the process; build a std::string where a
// record needs to own the text.
struct HxAdsConfig {
    static constexpr std::string_view CURRENCY_USD = "USD";
    static constexpr std::string_view AD_PLATFORM_APPLOVIN = "AppLovin";
    static constexpr std::string_view AD_PLATFORM_IRONSOURCE = "IronSource";
    static constexpr std::string_view AD_PLATFORM_ADMOB = "Admob";
    static constexpr std::string_view AD_FORMAT_BANNER = "BANNER";
    // Shorter than the constant's name: the text to compare with is "INTER".
    static constexpr std::string_view AD_FORMAT_INTERSTITIAL = "INTER";
    static constexpr std::string_view AD_FORMAT_REWARDED = "REWARDED";
    static constexpr std::string_view AD_FORMAT_APPOPEN = "APP_OPEN";
    static constexpr std::string_view AD_FORMAT_MREC = "MREC";
    static constexpr std::string_view AD_FORMAT_BANNER_COLLAPSIBLE = "BANNER_COLLAPSIBLE";
};

}  // namespace Harbix
