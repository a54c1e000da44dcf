/*
 * Gives attribution tokens one shared spelling for callers to use. The views point at string
 * literals, which live as long as the program, so a token can be kept without copying its text.
 */
#pragma once
// Attribution event tokens the game sends as literals.
#include <string_view>

namespace Harbix {

struct Hx_MMPEvent {
    static constexpr std::string_view INTERS_AD_ELIGIBLE = "aj_inters_ad_eligible";
    static constexpr std::string_view INTERS_API_CALLED = "aj_inters_api_called";
    static constexpr std::string_view INTERS_DISPLAYED = "aj_inters_displayed";
    static constexpr std::string_view REWARDED_AD_ELIGIBLE = "aj_rewarded_ad_eligible";
    static constexpr std::string_view REWARDED_API_CALLED = "aj_rewarded_api_called";
    static constexpr std::string_view REWARDED_DISPLAYED = "aj_rewarded_displayed";
    static constexpr std::string_view TUTORIAL_ID = "aj_tutorial_id";
};

}  // namespace Harbix
