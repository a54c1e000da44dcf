/*
 * Holds the keys under which event values are sent, shared by events that have nothing else in
 * common. Reports join on these texts, so one key should keep one meaning and one kind of value.
 * Hx_MMPManager has its own copies of "currency", "value", "id", "level_name" and "source", which
 * do not follow a change made here.
 */
#pragma once
// Names of the parameters the analytics events carry.
#include <string_view>

namespace Harbix {

struct TrackingEventParameterName {
    static constexpr std::string_view ACTION = "action";
    static constexpr std::string_view LEVEL_NAME = "level_name";
    static constexpr std::string_view LEVEL_PLAY_TYPE = "level_play_type";
    static constexpr std::string_view LEVEL_UNLOCK_TYPE = "level_unlock_type";
    static constexpr std::string_view LEVEL_ODER = "level_oder";
    static constexpr std::string_view TYPE = "type";
    static constexpr std::string_view LEVEL_GOOD_ITEM = "level_good_item";
    static constexpr std::string_view LEVEL_BAD_ITEM = "level_bad_item";
    // LogAdImpression fills this and the next three keys, then adds VALUE and CURRENCY for the
    // revenue.
    static constexpr std::string_view AD_PLATFORM = "ad_platform";
    static constexpr std::string_view AD_SOURCE = "ad_source";
    static constexpr std::string_view AD_UNIT_NAME = "ad_unit_name";
    static constexpr std::string_view AD_FORMAT = "ad_format";
    // Holds ad revenue, which may be a fraction, in impressions, and a whole amount in the virtual
    // currency events.
    static constexpr std::string_view VALUE = "value";
    static constexpr std::string_view CURRENCY = "currency";
    static constexpr std::string_view SOURCE = "source";
    static constexpr std::string_view VIRTUAL_CURRENCY_NAME = "virtual_currency_name";
    static constexpr std::string_view ITEM_NAME = "item_name";
    // The same text as ID.
    static constexpr std::string_view INDEX = "id";
    // The key LogEvent uses when it is given a value but no parameter name.
    static constexpr std::string_view ID = "id";
    // The level events send this key, not LEVEL_NAME.
    static constexpr std::string_view LEVEL = "level";
    static constexpr std::string_view LOCATION = "location";
    // Counts from zero: the first accumulated event carries 0.
    static constexpr std::string_view ACCUMULATED_COUNT = "accumulated_count";
    static constexpr std::string_view CONNECTION = "connection";
    static constexpr std::string_view SONG_NAME = "song_name";
    static constexpr std::string_view SONG_PROGRESS = "song_progress";
    static constexpr std::string_view SONG_LAST_NOTE = "song_last_note";
    static constexpr std::string_view SONG_UNLOCK_TYPE = "song_unlock_type";
    static constexpr std::string_view SONG_PLAY_TYPE = "song_play_type";
    static constexpr std::string_view SONG_MODE = "song_mode";
    static constexpr std::string_view SONG_ORDER = "song_order";
    static constexpr std::string_view DIE_REASON = "die_reason";
    static constexpr std::string_view REASON = "reason";
    static constexpr std::string_view REVENUE = "revenue";
    static constexpr std::string_view PLACEMENT = "placement";
    static constexpr std::string_view DAY_PLAYED = "day_played";
};

}  // namespace Harbix
