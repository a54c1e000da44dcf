#pragma once
// The song catalogue and the song note files as the game reads them.
#include <string>

#include "game/content/list_song_servers_config.h"
#include "tools/songgen/song_list.h"

namespace songgen {

// The catalogue entry of a song (no notes; DurationNote holds the audio length in seconds).
Harbix::SongDataModel CatalogueEntry(const SongDefinition& song);

// Every song in level order.
Harbix::ListSongServersConfig BuildCatalogue();

// The song's note file: its catalogue entry with the chart in eventList.
std::string NoteFileText(const SongDefinition& song);

std::string CatalogueText(const Harbix::ListSongServersConfig& catalogue);

}  // namespace songgen
