#pragma once
// Property identifiers the game knows by name. Only the play counters are raised, at each song
// start; the others are kept for tables that define them.
#include <string_view>

namespace Harbix::Achievement {

struct AchievementID {
    static constexpr std::string_view PLAY_SONG = "play_song";
    static constexpr std::string_view DAILY_PLAY_SONG = "daily_play_song";
    static constexpr std::string_view REVIVE = "revive";
    static constexpr std::string_view UNLOCK_SONG = "unlock_song";
    static constexpr std::string_view GET_STAR = "get_star";
    static constexpr std::string_view DAILY_3_STAR = "daily_3_star";
    static constexpr std::string_view DAILY_UNLOCK_SONG = "daily_unlock_song";
    static constexpr std::string_view DAILY_REVIVE = "daily_revive";
    static constexpr std::string_view LOGIN_FACEBOOK = "login_facebook";
};

}  // namespace Harbix::Achievement
