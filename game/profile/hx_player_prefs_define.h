#pragma once
// Keys of the preference store for the small flags that are not part of the saved record. Keys
// marked "per item" are followed by an item or song ID; "first_time_check_play_main_game" is also
// used with a level number appended. Keys nothing reads or writes are kept so that the table
// stays whole.
#include <string_view>

namespace Harbix {

struct HxPlayerPrefsDefine {
    // int, per wing: rewarded ads watched towards it.
    static constexpr std::string_view COUNT_ADS_UNLOCK_WING = "count_ads_unlock_wing";
    // int, per pet.
    static constexpr std::string_view COUNT_ADS_UNLOCK_PET = "count_ads_unlock_pet";
    // int, per road module kind ("gate", "dirty_floor", ...): 1 once its first-time hint showed.
    static constexpr std::string_view HINT_SEEN_ = "hint_seen_";
    static constexpr std::string_view FIRST_TIME_CHECK_GAME_START = "first_time_check_start_game";
    static constexpr std::string_view FIRST_TIME_CHECK_GAME_RESULT = "first_time_check_game_result";
    static constexpr std::string_view FIRST_TIME_CHECK_PLAY_MAIN_GAME =
        "first_time_check_play_main_game";
    static constexpr std::string_view IS_START_GAME_BY_REPLAY = "is_start_game_by_replay";
    static constexpr std::string_view GM_COUNTRY_CODE = "gm_country_code";    // unused
    static constexpr std::string_view USER_ADS_CONSENT = "user_ads_consent";  // unused
    // int, 1 on (default), 0 off.
    static constexpr std::string_view SOUND_STATUS = "sound_status";
    static constexpr std::string_view VIBRATION_STATUS = "vibration_status";
    // int, per song: the order in which it was first played.
    static constexpr std::string_view PLAY_SONG_WITH_ORDER_ = "play_song_with_order_";
    static constexpr std::string_view MAX_INDEX_OF_SONG = "max_index_of_song";
    static constexpr std::string_view FIRST_TIME_JOINGAME_SHOW_ADS = "first_time_joingame_show_ads";
    static constexpr std::string_view FIRST_TIME_CHECK_CONSENT =
        "first_time_check_consent";  // unused
    static constexpr std::string_view FIRST_TIME_JOIN_GAME = "first_time_join_game";
    static constexpr std::string_view FIRST_TIME_PLAY_GAME = "first_time_play_game";  // unused
    static constexpr std::string_view FIRST_TIME_ACTON_AFTER_PLAY_GAME =
        "first_time_action_after_play_game";  // unused
    // int song ID; HxGameConfig::FirstSongID when absent.
    static constexpr std::string_view LAST_SONG_ID = "last_song_id";
    // Date-time text of the day the daily reward was last shown.
    static constexpr std::string_view DAILY_REWARD_SHOW = "daily_reward_show";
    static constexpr std::string_view DAILY_REWARD_DAY = "daily_reward_day";  // unused
    // Text: the achievements' daily reset marker.
    static constexpr std::string_view DAILY_ACHIEVEMENTS = "daily_achievements";
    // Date-time text of the day the rating prompt was last shown.
    static constexpr std::string_view DAILY_SHOW_RATE_US = "daily_show_rate_us";
};

}  // namespace Harbix
