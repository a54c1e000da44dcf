/*
 * Fixes the event texts in one place so that senders and reports agree on them. TrackingManager
 * uses some as complete names, and others as stems to which it adds a suffix before sending. Some
 * texts also serve as keys in the player's saved preferences, where a counter or a sent flag is
 * kept under the event's own name. Changing such a text therefore starts a new series in the
 * reports and also loses the saved state on devices that already have it.
 */
#pragma once
// Names of the analytics events the game sends. Some senders write the texts as literals; the
// text is what the service sees, so these must not change.
#include <string_view>

namespace Harbix {

// The constants are views over string literals, which live as long as the program, so a view may
// be kept or queued without a copy. Being static constexpr members they are implicitly inline and
// need no definition elsewhere. Joining one to other text takes a std::string first, as
// LogCheckpoint does.
struct TrackingEventName {
    // Separate from LEVEL_FAIL and LEVEL_COMPLETED: TrackingManager's level methods send those two
    // and not this one.
    static constexpr std::string_view LEVEL_END = "level_end";
    static constexpr std::string_view MENUHOME_OPEN = "menuhome_open";
    static constexpr std::string_view LISTSONG_OPEN = "listsong_open";
    static constexpr std::string_view GAME_RESULT_OPEN = "game_result_open";
    // TrackingManager::LogAdsRewarded builds the same text from VIEW_ADS_TO when the placement is
    // "unlock_level", so both routes count as one event. The same holds for the other names that
    // begin with "view_ads_to_".
    static constexpr std::string_view VIEW_ADS_TO_UNLOCK_LEVEL = "view_ads_to_unlock_level";
    static constexpr std::string_view VIEW_ADS_TO_UPGRADE_ITEM = "view_ads_to_upgrade_item";
    static constexpr std::string_view VIEW_ADS_TO_DOUBLE_REWARD = "view_ads_to_double_reward";
    static constexpr std::string_view USER_ENDGAME_ACTION = "user_endgame_action";
    static constexpr std::string_view LEVEL_CLICK = "level_click";
    // The show, click and close steps of a popup are separate events, not one event with an action
    // parameter, so a new step needs a new name.
    static constexpr std::string_view POPUP_REVIVE_SHOW = "popup_revive_show";
    static constexpr std::string_view POPUP_REVIVE_CLICK = "popup_revive_click";
    static constexpr std::string_view POPUP_REVIVE_CLOSE = "popup_revive_close";
    static constexpr std::string_view POPUP_SKIN_REWARD_SHOW = "popup_skin_reward_show";
    static constexpr std::string_view POPUP_SKIN_REWARD_CLICK = "popup_skin_reward_click";
    static constexpr std::string_view POPUP_SKIN_REWARD_CLOSE = "popup_skin_reward_close";
    static constexpr std::string_view POPUP_SHOP_SHOW = "popup_shop_show";
    // The same text as POPUP_REVIVE_CLICK.
    static constexpr std::string_view POPUP_SHOP_CLICK = "popup_revive_click";
    static constexpr std::string_view POPUP_SHOP_CLOSE = "popup_shop_close";
    // A name gives no once-only guarantee. LogEvent sends as often as it is called, so a sender
    // that wants a single report must keep its own flag, as LogCheckpoint does for its events.
    static constexpr std::string_view FIRST_GAME_OPEN = "first_game_open";
    static constexpr std::string_view FIRST_GAME_START = "first_game_start";
    static constexpr std::string_view FIRST_GAME_RESULT = "first_game_result";
    static constexpr std::string_view FIRST_GAME_RESULT_ACTION = "first_game_result_action";
    static constexpr std::string_view FIRST_USER_START = "first_user_start";
    static constexpr std::string_view FIRST_USER_RESULT = "first_user_result";
    // Reports the attribution that Hx_MMPManager receives after it has started the SDK itself.
    static constexpr std::string_view MMP_ATTRIBUTION = "mmp_attribution";
    // A stem: LogCheckpoint adds "_" and the index with at least two digits, so index 5 gives
    // "checkpoint_05". The finished name is also the saved key that stops a second send, so a new
    // text here would let old checkpoints go out again.
    static constexpr std::string_view CHECKPOINT = "checkpoint";
    static constexpr std::string_view GAME_OPEN = "game_open";
    static constexpr std::string_view NOTIFICATION_CLICK = "notification_click";
    static constexpr std::string_view DEEPLINK_OPEN = "deeplink_open";
    // Carries the level as text under "level". LogLevelStart also passes the level to the
    // attribution manager, under that manager's own event token and not this name.
    static constexpr std::string_view LEVEL_START = "level_start";
    static constexpr std::string_view LEVEL_FAIL = "level_fail";
    // LogLevelCompleted follows this event with a checkpoint for the same level, so one call can
    // produce two analytics events.
    static constexpr std::string_view LEVEL_COMPLETED = "level_completed";
    static constexpr std::string_view D7_LEVEL_COUNT = "d7_level_count";
    static constexpr std::string_view D7_ADS_COUNT = "d7_ads_count";
    static constexpr std::string_view SONG_DISPLAY = "song_display";
    static constexpr std::string_view SONG_START = "song_start";
    static constexpr std::string_view SONG_END = "song_end";
    static constexpr std::string_view SONG_COMPLETED = "song_completed";
    static constexpr std::string_view SONG_FAIL = "song_fail";
    // "_" and the song's order follow.
    static constexpr std::string_view PLAY_SONG_WITH_ORDER = "y_play_song_with_order";
    static constexpr std::string_view USER_LOCATION_DETECTED = "user_location_detected";
    static constexpr std::string_view CHECK_USER_EU_REGION = "check_user_eu_region";
    static constexpr std::string_view IOS_ATT_REQUEST = "ios_att_request";
    static constexpr std::string_view IOS_ATT_ANSWER = "ios_att_answer";
    static constexpr std::string_view APP_REVIEW_START = "app_review_start";
    static constexpr std::string_view APP_REVIEW_FINISH = "app_review_finish";
    static constexpr std::string_view APP_REVIEW_RATE = "app_review_rate";
    // Sent beside HX_AD_IMPRESSION, with the same parameters, unless the platform equals
    // AD_PLATFORM_ADMOB. Adding the revenue of both names together would count those impressions
    // twice.
    static constexpr std::string_view AD_IMPRESSION = "ad_impression";
    // LogAdImpression sends this one for every platform, which makes it the name to use for a
    // total across networks.
    static constexpr std::string_view HX_AD_IMPRESSION = "hx_ad_impression";
    static constexpr std::string_view FIRST_ADS_COUNT = "first_ads_count";
    // Each ad format has its own set of names, so the format can be read from the event alone. The
    // sets differ in their steps, and code that builds names by swapping the format word can
    // produce one that is not listed here.
    static constexpr std::string_view ADS_INTERSTITIAL_REQUEST = "ads_interstitial_request";
    static constexpr std::string_view ADS_INTERSTITIAL_REQUEST_FAILED =
        "ads_interstitial_request_failed";
    static constexpr std::string_view ADS_INTERSTITIAL_REQUEST_SUCCESS =
        "ads_interstitial_request_success";
    static constexpr std::string_view ADS_INTERSTITIAL_SHOW_READY = "ads_interstitial_show_ready";
    // The text ends in "notready", without the underscore that the constant's name suggests; a
    // query has to use the text.
    static constexpr std::string_view ADS_INTERSTITIAL_SHOW_NOT_READY =
        "ads_interstitial_show_notready";
    static constexpr std::string_view ADS_INTERSTITIAL_SHOW = "ads_interstitial_show";
    static constexpr std::string_view ADS_INTERSTITIAL_SHOW_FINISH = "ads_interstitial_show_finish";
    static constexpr std::string_view ADS_INTERSTITIAL_SHOW_FAILED = "ads_interstitial_show_failed";
    // Among the formats listed here, only interstitials have a timeout name.
    static constexpr std::string_view ADS_INTERSTITIAL_SHOW_TIMEOUT =
        "ads_interstitial_show_timeout";
    static constexpr std::string_view ADS_INTERSTITIAL_CLICK = "ads_interstitial_click";
    static constexpr std::string_view ADS_INTERSTITIAL_CLOSED = "ads_interstitial_closed";
    static constexpr std::string_view ADS_INTERSTITIAL_PAID = "ads_interstitial_paid";
    static constexpr std::string_view ADS_REWARDED_REQUEST = "ads_rewarded_request";
    static constexpr std::string_view ADS_REWARDED_REQUEST_FAILED = "ads_rewarded_request_failed";
    static constexpr std::string_view ADS_REWARDED_REQUEST_SUCCESS = "ads_rewarded_request_success";
    // Written "notready" as well, matching the interstitial event.
    static constexpr std::string_view ADS_REWARDED_SHOW_NOT_READY = "ads_rewarded_show_notready";
    static constexpr std::string_view ADS_REWARDED_SHOW_READY = "ads_rewarded_show_ready";
    static constexpr std::string_view ADS_REWARDED_SHOW = "ads_rewarded_show";
    static constexpr std::string_view ADS_REWARDED_SHOW_FAILED = "ads_rewarded_show_failed";
    static constexpr std::string_view ADS_REWARDED_SHOW_FINISH = "ads_rewarded_show_finish";
    static constexpr std::string_view ADS_REWARDED_CLICK = "ads_rewarded_click";
    static constexpr std::string_view ADS_REWARDED_CLOSED = "ads_rewarded_closed";
    static constexpr std::string_view ADS_REWARDED_PAID = "ads_rewarded_paid";
    // A prefix: the placement follows.
    static constexpr std::string_view VIEW_ADS_TO = "view_ads_to_";
    // App open ads have no ready, not-ready or finish names, unlike the interstitial and rewarded
    // sets.
    static constexpr std::string_view ADS_APPOPEN_REQUEST = "ads_appopen_request";
    static constexpr std::string_view ADS_APPOPEN_REQUEST_FAILED = "ads_appopen_request_failed";
    static constexpr std::string_view ADS_APPOPEN_REQUEST_SUCCESS = "ads_appopen_request_success";
    static constexpr std::string_view ADS_APPOPEN_SHOW = "ads_appopen_show";
    static constexpr std::string_view ADS_APPOPEN_SHOW_FAILED = "ads_appopen_show_failed";
    static constexpr std::string_view ADS_APPOPEN_CLICK = "ads_appopen_click";
    static constexpr std::string_view ADS_APPOPEN_CLOSED = "ads_appopen_closed";
    static constexpr std::string_view ADS_APPOPEN_PAID = "ads_appopen_paid";
    // Banners have only click and paid events here, with no request or show steps.
    static constexpr std::string_view ADS_BANNER_CLICK = "ads_banner_click";
    static constexpr std::string_view ADS_BANNER_PAID = "ads_banner_paid";
    static constexpr std::string_view ADS_NATIVE_CLICK = "ads_native_click";
    // Equal to VIEW_ADS_TO followed by the placement "reward_coin".
    static constexpr std::string_view VIEW_ADS_TO_REWARD_COIN = "view_ads_to_reward_coin";
    static constexpr std::string_view VIEW_ADS_TO_UNLOCK_SONG = "view_ads_to_unlock_song";
    // This longer name begins with the whole of VIEW_ADS_TO_UNLOCK_SONG, so a report that filters
    // by prefix picks up both; match the full text to keep them apart.
    static constexpr std::string_view VIEW_ADS_TO_UNLOCK_SONG_RESULT =
        "view_ads_to_unlock_song_result";
    static constexpr std::string_view VIEW_ADS_TO_UNLOCK_NEXT_SONG = "view_ads_to_unlock_next_song";
    static constexpr std::string_view VIEW_ADS_TO_CONTINUE = "view_ads_to_continue";
    static constexpr std::string_view VIEW_ADS_TO_DAILYREWARD = "view_ads_to_dailyreward";
    // LogVirtualCurrencyEarn sends it with the currency's name, the amount, the source and the
    // level.
    static constexpr std::string_view EARN_VIRTUAL_CURRENCY = "earn_virtual_currency";
    // Differs from the earn event in one parameter: what was bought goes under "item_name" where
    // earning uses "source".
    static constexpr std::string_view SPEND_VIRTUAL_CURRENCY = "spend_virtual_currency";
    static constexpr std::string_view COIN_TO_UNLOCK_SONG = "coin_to_unlock_song";
    // An event sent through LogEventAccumulated also carries the connection state and a running
    // count, and the count is saved under the event's name. Sent through plain LogEvent, it has
    // only the parameters the caller gives.
    static constexpr std::string_view DOWNLOAD_FILE_FAILED = "download_file_failed";
    static constexpr std::string_view DOWNLOAD_FILE_BACKUP_URL_START =
        "download_file_backup_url_start";
    static constexpr std::string_view DOWNLOAD_FILE_BACKUP_URL_SUCCESS =
        "download_file_backup_url_success";
    static constexpr std::string_view DOWNLOAD_FILE_CANCEL = "download_file_cancel";
    static constexpr std::string_view DOWNLOAD_FILE_NO_NETWORK = "download_file_no_network";
    // "popup_update_game" is the common stem of this popup's three steps.
    static constexpr std::string_view POPUP_UPDATE_GAME_SHOW = "popup_update_game_show";
    static constexpr std::string_view POPUP_UPDATE_GAME_CLICK = "popup_update_game_click";
    static constexpr std::string_view POPUP_UPDATE_GAME_CLOSE = "popup_update_game_close";
    static constexpr std::string_view POPUP_DAILYREWARD_SHOW = "popup_dailyreward_show";
    static constexpr std::string_view POPUP_DAILYREWARD_CLOSE = "popup_dailyreward_close";
    static constexpr std::string_view POPUP_RATE_SHOW = "popup_rate_show";
    static constexpr std::string_view POPUP_RATE_RATING = "popup_rate_rating";
    static constexpr std::string_view POPUP_RATE_CLOSE = "popup_rate_close";
    static constexpr std::string_view POPUP_RATE_REVIEW = "popup_rate_review";
    // Distinct from POPUP_RATE_CLOSE, whose text is a prefix of this one.
    static constexpr std::string_view POPUP_RATE_CLOSE_REVIEW = "popup_rate_close_review";
};

}  // namespace Harbix
