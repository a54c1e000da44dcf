/*
 * Forwards analytics calls to TrackingManager, reshaping the arguments where its signatures
 * differ: parameter pairs become Parameter objects or a flat list, and a song ID becomes a full
 * song record. Each method asks WorldIsUp again instead of keeping the answer, because the world
 * can appear or go between two calls. The check has to come before TrackingManager::Instance().
 */
#include "game/tracking/tracking_analytics.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "game/manager/game_manager.h"
#include "game/tracking/tracking_manager.h"

namespace Harbix::Gildrun {
namespace {

bool WorldIsUp() {
    return engine::World::CurrentOrNull() != nullptr;
}

// Names and values alternate: the pairs (a, 1) and (b, 2) become a, 1, b, 2. The length is
// therefore even, which LogEventAccumulated needs, as it drops a list of odd length.
std::vector<std::string> Flatten(const EventParams& params) {
    std::vector<std::string> flat;
    flat.reserve(params.size() * 2);
    for (const auto& [name, value] : params) {
        flat.push_back(name);
        flat.push_back(value);
    }
    return flat;
}

// The started song's record: the one just chosen, else the catalogue's, else what the caller
// knows of it.
SongDataModel SongRecord(int songID, std::string_view songName) {
    // InstanceIfExists leaves the game manager uncreated when there is none; the record is then
    // built from the arguments alone.
    if (const GameManager* game = GameManager::InstanceIfExists()) {
        if (game->CurrentSong.ID == songID) return game->CurrentSong;
        for (const SongDataModel& song : game->ListSong.ListSong) {
            if (song.ID == songID) return song;
        }
    }
    // Only the ID and the download name are filled in here; the other fields keep the defaults of
    // SongDataModel.
    SongDataModel song;
    song.ID = songID;
    song.SongNameDownload = std::string(songName);
    return song;
}

}  // namespace

void TrackingAnalytics::LogEvent(std::string_view eventName, const EventParams& params) {
    if (!WorldIsUp()) return StandInAnalytics::LogEvent(eventName, params);
    std::vector<TrackingManager::Parameter> parameters;
    parameters.reserve(params.size());
    for (const auto& [name, value] : params) parameters.emplace_back(name, value);
    TrackingManager::Instance().LogEvent(eventName, std::move(parameters));
}

void TrackingAnalytics::LogEventAccumulated(std::string_view eventName, const EventParams& params) {
    if (!WorldIsUp()) return StandInAnalytics::LogEventAccumulated(eventName, params);
    TrackingManager::Instance().LogEventAccumulated(eventName, Flatten(params));
}

void TrackingAnalytics::LogSongStart(int songID, std::string_view songName,
                                     std::string_view songPlayType, std::string_view songMode) {
    if (!WorldIsUp())
        return StandInAnalytics::LogSongStart(songID, songName, songPlayType, songMode);
    TrackingManager::Instance().LogSongStart(SongRecord(songID, songName), songPlayType, songMode);
}

void TrackingAnalytics::SetCurrentScreen(std::string_view screenName) {
    if (WorldIsUp()) TrackingManager::Instance().SetCurrentScreen(screenName);
}

void TrackingAnalytics::LogVirtualCurrencyEarn(std::string_view currencyName, long long value,
                                               std::string_view source, int level) {
    if (!WorldIsUp())
        return StandInAnalytics::LogVirtualCurrencyEarn(currencyName, value, source, level);
    TrackingManager::Instance().LogVirtualCurrencyEarn(currencyName, value, source, level);
}

void TrackingAnalytics::LogVirtualCurrencySpend(std::string_view currencyName, long long value,
                                                std::string_view itemName, int level) {
    if (!WorldIsUp()) {
        return StandInAnalytics::LogVirtualCurrencySpend(currencyName, value, itemName, level);
    }
    TrackingManager::Instance().LogVirtualCurrencySpend(currencyName, value, itemName, level);
}

void TrackingAnalytics::LogLTVCheckPoint(int day, double checkpoint) {
    if (!WorldIsUp()) return StandInAnalytics::LogLTVCheckPoint(day, checkpoint);
    TrackingManager::Instance().LogLTVCheckPoint(day, checkpoint);
}

}  // namespace Harbix::Gildrun
