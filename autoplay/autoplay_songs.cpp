/*
 * Builds the list of songs for autoplay from the packed catalogue and hands them out by run
 * number. Load either returns a list with at least one song or fills in the error, and ForRun
 * relies on that.
 */
#include "autoplay/autoplay_songs.h"

#include "engine/core/log.h"
#include "engine/io/json_record.h"
#include "engine/io/resources.h"

namespace gildrun::autoplay {

std::optional<AutoplaySongs> AutoplaySongs::Load(std::optional<int> songId, std::string& error) {
    const std::optional<std::string> text = engine::Resources::LoadText("ListSongServers");
    if (!text) {
        error = "the song catalogue \"ListSongServers\" is not in the packed resources";
        return std::nullopt;
    }
    Harbix::ListSongServersConfig catalogue;
    std::string parseError;
    // The parser's own message is appended to the error, so the caller sees the cause.
    if (!engine::FromJsonText(*text, catalogue, &parseError)) {
        error = "the song catalogue \"ListSongServers\" is unreadable: " + parseError;
        return std::nullopt;
    }

    AutoplaySongs songs;
    if (songId) {
        const Harbix::SongDataModel* song = catalogue.GetSongData(*songId);
        if (!song) {
            error = "there is no song " + std::to_string(*songId) + " in the catalogue";
            return std::nullopt;
        }
        // Asked for by name: it goes through the real load even when only the store has it, so
        // the failure is the game's own.
        songs.m_rotation.push_back(*song);
        return songs;
    }
    for (const Harbix::SongDataModel& song : catalogue.GetAllSong()) {
        if (song.IsLocal) {
            songs.m_rotation.push_back(song);
        } else {
            engine::Log::Info("gildrun-sim: song " + std::to_string(song.ID) + " \"" + song.Name +
                              "\" is only in the file store; autoplay skips it");
        }
    }
    // An empty rotation would make ForRun divide by zero.
    if (songs.m_rotation.empty()) {
        error = "the catalogue lists no packed song";
        return std::nullopt;
    }
    return songs;
}

const Harbix::SongDataModel& AutoplaySongs::ForRun(int index) const {
    // With 3 songs, run 4 gets 4 % 3 = 1, the second one. The index must not be negative, as the
    // cast would turn it into a huge number.
    return m_rotation[static_cast<std::size_t>(index) % m_rotation.size()];
}

}  // namespace gildrun::autoplay
