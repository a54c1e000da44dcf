// The song events: the per-device song order and the start, completion, failure and end events
// with their per-song running counts.
#include <limits>
#include <string>

#include "engine/io/player_prefs.h"
#include "game/profile/hx_player_prefs_define.h"
#include "game/tracking/tracking_event_name.h"
#include "game/tracking/tracking_event_parameter_name.h"
#include "game/tracking/tracking_event_parameter_value.h"
#include "game/tracking/tracking_manager.h"

namespace Harbix {
namespace {

using Name = TrackingEventName;
using Param = TrackingEventParameterName;

// Preference key holding one song's order. NextSongOrder writes it, and GetSongOrder and
// LogSongOrder read it, so all three must build it here.
std::string SongOrderKey(int songID) {
    return std::string(HxPlayerPrefsDefine::PLAY_SONG_WITH_ORDER_) + std::to_string(songID);
}

// Joins event name and song id, so each event counts separately for each song: song 12 has one
// counter for its starts and another for its failures.
std::string SongCounterKey(std::string_view eventName, int songID) {
    return std::string(eventName) + "_" + std::to_string(songID);
}

// The enumerator's own name; a value outside the enumeration reads as its number.
std::string PriceTypeName(PriceType type) {
    switch (type) {
        case PriceType::None:
            return "None";
        case PriceType::Ads:
            return "Ads";
        case PriceType::Coin:
            return "Coin";
        case PriceType::Free:
            return "Free";
        case PriceType::Level:
            return "Level";
        case PriceType::Gacha:
            return "Gacha";
        case PriceType::DailyReward:
            return "DailyReward";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

}  // namespace

// Raises the device-wide highest order by one and stores the result both as the new highest and as
// this song's order. With 7 stored, the song gets 8 and both keys hold 8. It doesn't look for an
// order the song already has, so callers must check first or the song would be renumbered.
int TrackingManager::NextSongOrder(int songID) {
    const int highest = engine::PlayerPrefs::GetInt(HxPlayerPrefsDefine::MAX_INDEX_OF_SONG, 0);
    // At the largest int the order stays where it is, because adding one would overflow; songs
    // numbered from then on share that value.
    const int order = highest < std::numeric_limits<int>::max() ? highest + 1 : highest;
    engine::PlayerPrefs::SetInt(HxPlayerPrefsDefine::MAX_INDEX_OF_SONG, order);
    engine::PlayerPrefs::SetInt(SongOrderKey(songID), order);
    return order;
}

std::string TrackingManager::GetSongOrder(int songID) {
    int order = engine::PlayerPrefs::GetInt(SongOrderKey(songID), 0);
    // Zero can stand for "no order yet" because numbering begins at 1. A song numbered here sends
    // no order event, and LogSongOrder will later find the number and return early.
    if (order == 0) order = NextSongOrder(songID);
    return std::to_string(order);
}

void TrackingManager::LogSongOrder(const SongDataModel& songData) {
    if (engine::PlayerPrefs::GetInt(SongOrderKey(songData.ID), 0) != 0) return;
    // Numbered under the song given, which is the song being started.
    const int order = NextSongOrder(songData.ID);
    // The number is already stored by now, so the 51st song keeps order 51 for its later events
    // and only the order event is left out.
    if (order > MAX_SONG_ORDER_EVENT) return;
    // The order is part of the event name, not a parameter, so the limit above also bounds how
    // many different event names can arise.
    LogEvent(std::string(Name::PLAY_SONG_WITH_ORDER) + "_" + std::to_string(order),
             Param::SONG_NAME, songData.SongNameDownload);
}

void TrackingManager::LogSongStart(const SongDataModel& songData, std::string_view songPlayType,
                                   std::string_view songMode) {
    m_songPlayType = std::string(songPlayType);
    m_songMode =
        songMode.empty() ? std::string(TrackingEventParameterValue::NORMAL) : std::string(songMode);
    // Must come before LogSongInformation, which calls GetSongOrder. That would number a new song
    // silently, and LogSongOrder would then see an order and never send its event.
    LogSongOrder(songData);
    LogSongInformation(Name::SONG_START, songData.ID, songData.SongNameDownload,
                       songData.Price.Type, m_songPlayType, m_songMode);
}

// Takes the play type and mode from the last LogSongStart and not from songData, so it belongs
// after the start of the same song.
void TrackingManager::LogSongCompleted(const SongDataModel& songData) {
    LogSongInformation(Name::SONG_COMPLETED, songData.ID, songData.SongNameDownload,
                       songData.Price.Type, m_songPlayType, m_songMode);
}

void TrackingManager::LogSongFail(const SongDataModel& songData, int songPercent, int lastNoteID,
                                  std::string_view reason) {
    // The three extra arguments select the longer LogSongInformation, which adds progress, last
    // note and reason.
    LogSongInformation(Name::SONG_FAIL, songData.ID, songData.SongNameDownload, songData.Price.Type,
                       m_songPlayType, m_songMode, songPercent, lastNoteID, reason);
}

// Carries the same parameters as LogSongFail, but under its own event name and therefore with its
// own running count.
void TrackingManager::LogSongEnd(const SongDataModel& songData, int songPercent, int lastNoteID,
                                 std::string_view reason) {
    LogSongInformation(Name::SONG_END, songData.ID, songData.SongNameDownload, songData.Price.Type,
                       m_songPlayType, m_songMode, songPercent, lastNoteID, reason);
}

void TrackingManager::LogSongInformation(std::string_view eventName, int songID,
                                         std::string_view songName, PriceType priceType,
                                         std::string_view playType, std::string_view songMode) {
    // Order, connection state and count are all read while this list is built, before LogEvent is
    // called. An event that has to wait in the queue therefore reports the state at the time it
    // was logged. Building the list also advances the counter, so it must happen exactly once per
    // event.
    std::vector<Parameter> parameters{
        {std::string(Param::SONG_NAME), songName},
        {std::string(Param::SONG_MODE), songMode},
        {std::string(Param::SONG_UNLOCK_TYPE), PriceTypeName(priceType)},
        {std::string(Param::SONG_PLAY_TYPE), playType},
        {std::string(Param::SONG_ORDER), GetSongOrder(songID)},
        {std::string(Param::CONNECTION), GetConnectStatus()},
        {std::string(Param::ACCUMULATED_COUNT), NextCount(SongCounterKey(eventName, songID))},
    };
    LogEvent(eventName, std::move(parameters));
}

void TrackingManager::LogSongInformation(std::string_view eventName, int songID,
                                         std::string_view songName, PriceType priceType,
                                         std::string_view playType, std::string_view songMode,
                                         int songProgress, int songLastNote,
                                         std::string_view reason) {
    // Progress and last note are ints, so they're stored as 64-bit integers and not as text. The
    // count uses the same key scheme as the shorter overload, so an event name sent through both
    // would share one counter per song.
    std::vector<Parameter> parameters{
        {std::string(Param::SONG_NAME), songName},
        {std::string(Param::SONG_UNLOCK_TYPE), PriceTypeName(priceType)},
        {std::string(Param::SONG_PLAY_TYPE), playType},
        {std::string(Param::SONG_MODE), songMode},
        {std::string(Param::SONG_ORDER), GetSongOrder(songID)},
        {std::string(Param::SONG_PROGRESS), songProgress},
        {std::string(Param::SONG_LAST_NOTE), songLastNote},
        {std::string(Param::DIE_REASON), reason},
        {std::string(Param::CONNECTION), GetConnectStatus()},
        {std::string(Param::ACCUMULATED_COUNT), NextCount(SongCounterKey(eventName, songID))},
    };
    LogEvent(eventName, std::move(parameters));
}

}  // namespace Harbix
