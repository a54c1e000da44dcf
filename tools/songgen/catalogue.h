#pragma once
// The song catalogue and the song note files as the game reads them.
#include <string>

#include "game/content/list_song_servers_config.h"
#include "tools/songgen/song_list.h"

namespace songgen {

// The catalogue entry of a song (no notes; DurationNote holds the audio length in seconds).
Harbix::SongDataModel CatalogueEntry(const SongDefinition& song);

// Every song in level order: the packed catalogue.
Harbix::ListSongServersConfig BuildCatalogue();
// The same songs as the file store serves them: a newer catalogue than the packed one, which
// only apps of data version 1 or later take.
Harbix::ListSongServersConfig BuildStoreCatalogue();

// The song's note file: its catalogue entry with the chart in eventList.
std::string NoteFileText(const SongDefinition& song);

std::string CatalogueText(const Harbix::ListSongServersConfig& catalogue);

// The file store's data version: a newer data set whose catalogue is BuildStoreCatalogue's.
std::string StoreConfigVersionText();
// The remote configuration values the file store hands out: the packed game's gameplay values
// and a segment name that tells a run it was configured from the store.
std::string StoreRemoteConfigText();

}  // namespace songgen
