/*
 * Gives fixed spellings to values that recur across events, so that reports do not split one
 * choice into several. The constants are plain text and nothing ties a value to a parameter; the
 * sender must pair them sensibly.
 */
#pragma once
// Standard values of the analytics event parameters.
#include <string_view>

namespace Harbix {

struct TrackingEventParameterValue {
    static constexpr std::string_view NEXT_LEVEL = "next_level";
    static constexpr std::string_view REWARD_ADS = "reward_ads";
    static constexpr std::string_view STRENGTH = "strength";
    static constexpr std::string_view DISTANCE = "distance";
    static constexpr std::string_view AUTO = "auto";
    static constexpr std::string_view MANUAL = "manual";
    static constexpr std::string_view FREE = "free";
    static constexpr std::string_view ADS = "ads";
    static constexpr std::string_view PET = "pet";
    static constexpr std::string_view HAT = "hat";
    static constexpr std::string_view WING = "wing";
    // TrackingManager::GetConnectStatus returns this or OFFLINE, and has no third answer such as
    // UNKNOWN.
    static constexpr std::string_view ONLINE = "online";
    static constexpr std::string_view OFFLINE = "offline";
    static constexpr std::string_view UNKNOWN = "unknown";
    // Virtual currency names are passed as free text, so senders must use this exact spelling for
    // totals to add up.
    static constexpr std::string_view COIN = "coin";
    static constexpr std::string_view HOME = "home";
    static constexpr std::string_view RESULT = "result";
    static constexpr std::string_view REPLAY = "replay";
    static constexpr std::string_view NEXT_SONG = "next_song";
    static constexpr std::string_view NORMAL = "normal";
    static constexpr std::string_view UPLOAD = "upload";
};

}  // namespace Harbix
