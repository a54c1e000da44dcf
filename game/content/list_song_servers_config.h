#pragma once
// The song catalogue file: songs in level order (entry i is level i).
#include <optional>
#include <span>
#include <vector>

#include "engine/io/json_record.h"
#include "game/rules/song_data_model.h"

namespace Harbix {

struct ListSongServersConfig {
    int Version = 0;
    // Lowest app data version that may use a downloaded copy.
    int MinVersionSupport = 0;
    std::vector<SongDataModel> ListSong;

    // The first song with that ID, or none.
    const SongDataModel* GetSongData(int songID) const;
    const std::vector<SongDataModel>& GetAllSong() const { return ListSong; }
    // In the order of listIDs; IDs not in the catalogue are skipped.
    std::vector<SongDataModel> GetListSong(std::span<const int> listIDs) const;
    // Catalogue order.
    std::vector<SongDataModel> GetListSong(SongTag tag) const;
};
GILDRUN_JSON_TEXT(ListSongServersConfig)  // mapped in content_json.cpp

}  // namespace Harbix
