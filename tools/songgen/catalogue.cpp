/*
 * Turns song definitions into the catalogue and note file texts, and writes the file store's two
 * small configuration files. CatalogueEntry is the common base: both catalogues are lists of its
 * entries, and a note file is the same entry with a chart added, so the two kinds of file agree on
 * a song's data.
 */
#include "tools/songgen/catalogue.h"

#include <nlohmann/json.hpp>

#include "game/content/content_json.h"
#include "tools/songgen/chart_builder.h"

namespace songgen {

Harbix::SongDataModel CatalogueEntry(const SongDefinition& song) {
    Harbix::SongDataModel entry;
    entry.SongName = song.name;
    entry.DurationNote = static_cast<float>(SongLength(song));
    entry.ID = song.id;
    entry.Name = song.name;
    // The file name without its extension, shared by the song's audio and note files.
    entry.SongNameDownload = DownloadName(song.name);
    entry.Author = song.author;
    entry.Price =
        Harbix::ItemPrice(static_cast<Harbix::PriceType>(song.priceType), song.priceValue);
    for (int tag : song.tags) entry.Tags.push_back(static_cast<Harbix::SongTag>(tag));
    entry.BackgroundID = song.id;
    entry.IsLocal = song.isLocal;
    return entry;
}

Harbix::ListSongServersConfig BuildCatalogue() {
    Harbix::ListSongServersConfig catalogue;
    catalogue.Version = 1;
    catalogue.MinVersionSupport = 0;
    for (const SongDefinition& song : Songs()) catalogue.ListSong.push_back(CatalogueEntry(song));
    return catalogue;
}

Harbix::ListSongServersConfig BuildStoreCatalogue() {
    // Starts from the packed catalogue and changes just the version fields, so the song lists
    // cannot drift apart.
    Harbix::ListSongServersConfig catalogue = BuildCatalogue();
    catalogue.Version = 2;
    catalogue.MinVersionSupport = 1;
    return catalogue;
}

std::string NoteFileText(const SongDefinition& song) {
    Harbix::SongDataModel data = CatalogueEntry(song);
    data.eventList = BuildChart(song);
    return engine::ToJsonText(data);
}

std::string CatalogueText(const Harbix::ListSongServersConfig& catalogue) {
    // Indented: the catalogue is read and edited by people, the note files are not.
    return engine::json_detail::WriteValue(catalogue).dump(2) + "\n";
}

std::string StoreConfigVersionText() {
    const nlohmann::ordered_json version = {{"Version", 2},
                                            {"VersionSongServes", BuildStoreCatalogue().Version}};
    return version.dump(2) + "\n";
}

std::string StoreRemoteConfigText() {
    const nlohmann::ordered_json values = {
        {"PlayerMoveSpeed", 12.0},
        {"IDGamePlayVerion", 1},
        {"UseEngGameNew", true},
        {"ABSegment", "filestore"},
    };
    return values.dump(2) + "\n";
}

}  // namespace songgen
