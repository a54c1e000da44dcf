#pragma once
// One song of the catalogue. Catalogue entries carry no notes; a song's note file is one of
// these records with eventList filled.
#include <string>
#include <vector>

#include "engine/io/json_record.h"
#include "game/rules/note_data_model.h"
#include "game/rules/price_type.h"
#include "game/rules/song_tag.h"

namespace Harbix {

struct SongDataModel {
    std::string SongName;      // authoring name, not read by the game
    float DurationNote = 0.f;  // not read by the game
    std::vector<NoteDataModel> eventList;
    int ID = 0;
    std::string Name;
    // File stem of the song's audio and note files.
    std::string SongNameDownload;
    std::string Author;
    ItemPrice Price;
    std::vector<SongTag> Tags;
    int BackgroundID = 0;  // not read by the game
    // Audio and notes are packed with the app.
    bool IsLocal = false;
    // Look of the song's list entry.
    int ThemesID = -1;
};
GILDRUN_JSON_TEXT(SongDataModel)  // mapped in rules_json.cpp

}  // namespace Harbix
