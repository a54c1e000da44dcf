/*
 * Answers catalogue queries by scanning ListSong from the front; the lookup by ID list relies on
 * the single-ID one, and both list queries return copies.
 */
#include "game/content/list_song_servers_config.h"

#include <algorithm>

namespace Harbix {

// The pointer leads into ListSong, so changing that vector can invalidate it.
const SongDataModel* ListSongServersConfig::GetSongData(int songID) const {
    auto found = std::find_if(ListSong.begin(), ListSong.end(),
                              [songID](const SongDataModel& song) { return song.ID == songID; });
    return found == ListSong.end() ? nullptr : &*found;
}

std::vector<SongDataModel> ListSongServersConfig::GetListSong(std::span<const int> listIDs) const {
    std::vector<SongDataModel> songs;
    for (int id : listIDs) {
        // A repeated ID gives repeated songs: {7, 7} yields two copies of song 7.
        if (const SongDataModel* song = GetSongData(id)) songs.push_back(*song);
    }
    return songs;
}

std::vector<SongDataModel> ListSongServersConfig::GetListSong(SongTag tag) const {
    std::vector<SongDataModel> songs;
    for (const SongDataModel& song : ListSong) {
        if (std::find(song.Tags.begin(), song.Tags.end(), tag) != song.Tags.end()) {
            songs.push_back(song);
        }
    }
    return songs;
}

}  // namespace Harbix
