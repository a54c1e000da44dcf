// The analytics and attribution hooks of every subsystem, pointed at the tracking manager and
// the attribution manager. Until the game's world exists (or after it has gone) the stand-ins
// keep answering, so nothing creates a manager in a world that is being torn down.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "game/base/app_services.h"
#include "game/manager/game_manager.h"
#include "game/profile/profile_services.h"
#include "game/profile/progression_services.h"
#include "game/run/run_services.h"
#include "game/scenes/game_services.h"
#include "game/tracking/tracking_manager.h"

namespace Harbix::Gildrun {
namespace {

bool WorldIsUp() {
    return engine::World::CurrentOrNull() != nullptr;
}

// Names and values alternate in one list, so {a: 1, b: 2} becomes a, 1, b, 2. The length is twice
// the number of parameters, and no parameters give an empty list.
std::vector<std::string> Flatten(const AppServices::Params& params) {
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
    // The current song is compared first, so its copy wins over a catalogue entry with the same
    // ID. InstanceIfExists is null-checked because a song start can be logged without a game
    // manager.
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

void ConnectTracking() {
    AppServices& app = AppServices::Get();
    // The capture copies the hook installed so far before the assignment replaces it. Reading
    // app.LogEvent inside the body instead would make the lambda call itself once the world is
    // gone. The hooks below that capture a standIn rely on the same order.
    app.LogEvent = [standIn = app.LogEvent](std::string_view eventName,
                                            const AppServices::Params& params) {
        if (!WorldIsUp()) return standIn(eventName, params);
        std::vector<TrackingManager::Parameter> parameters;
        parameters.reserve(params.size());
        for (const auto& [name, value] : params) parameters.emplace_back(name, value);
        TrackingManager::Instance().LogEvent(eventName, std::move(parameters));
    };
    // The accumulated form takes one flat list of strings, where LogEvent takes a list of name and
    // value pairs.
    app.LogEventAccumulated = [standIn = app.LogEventAccumulated](
                                  std::string_view eventName, const AppServices::Params& params) {
        if (!WorldIsUp()) return standIn(eventName, params);
        TrackingManager::Instance().LogEventAccumulated(eventName, Flatten(params));
    };
    // The caller passes only an ID and a name, while the manager wants a whole song record, so
    // SongRecord looks one up at the moment of the call.
    app.LogSongStart = [standIn = app.LogSongStart](int songID, std::string_view songName,
                                                    std::string_view songPlayType,
                                                    std::string_view songMode) {
        if (!WorldIsUp()) return standIn(songID, songName, songPlayType, songMode);
        TrackingManager::Instance().LogSongStart(SongRecord(songID, songName), songPlayType,
                                                 songMode);
    };
    // No earlier hook is kept here: without a world the screen name is dropped.
    app.SetCurrentScreen = [](std::string_view screenName) {
        if (WorldIsUp()) TrackingManager::Instance().SetCurrentScreen(screenName);
    };

    auto accumulated = [](std::string_view eventName, const std::vector<std::string>& params) {
        if (!WorldIsUp()) return AppServices::Get().LogEventAccumulated(eventName, {});
        TrackingManager::Instance().LogEventAccumulated(eventName, params);
    };
    RunServices::Get().LogEventAccumulated = accumulated;
    ProgressionServices::Get().LogEventAccumulated = accumulated;

    ProfileServices& profile = ProfileServices::Get();
    profile.LogVirtualCurrencyEarn = [standIn = profile.LogVirtualCurrencyEarn](
                                         std::string_view currencyName, long long value,
                                         std::string_view source, int level) {
        if (!WorldIsUp()) return standIn(currencyName, value, source, level);
        TrackingManager::Instance().LogVirtualCurrencyEarn(currencyName, value, source, level);
    };
    profile.LogVirtualCurrencySpend = [standIn = profile.LogVirtualCurrencySpend](
                                          std::string_view currencyName, long long value,
                                          std::string_view itemName, int level) {
        if (!WorldIsUp()) return standIn(currencyName, value, itemName, level);
        TrackingManager::Instance().LogVirtualCurrencySpend(currencyName, value, itemName, level);
    };
    profile.LogLTVCheckPoint = [standIn = profile.LogLTVCheckPoint](int day, double checkpoint) {
        if (!WorldIsUp()) return standIn(day, checkpoint);
        TrackingManager::Instance().LogLTVCheckPoint(day, checkpoint);
    };
    profile.LogEvent = [](std::string_view eventName) { AppServices::Log(eventName); };
    profile.LogEventParameter = [](std::string_view eventName, std::string_view parameter,
                                   std::string_view value) {
        AppServices::Log(eventName, std::string(parameter), std::string(value));
    };
}

}  // namespace Harbix::Gildrun
