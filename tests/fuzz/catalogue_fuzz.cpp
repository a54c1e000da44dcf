// The song catalogue and the data version, as GameManager reads them from the packed resources
// and from the cached copies in the save files (both through the record mapping).
#include <optional>

#include "engine/io/safe_path.h"
#include "game/content/game_config_version.h"
#include "game/content/list_song_servers_config.h"
#include "tests/fuzz/record_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gildrun::fuzz::QuietLog();
    const std::string_view text = gildrun::fuzz::AsText(data, size);

    gildrun::fuzz::CheckRecord<Harbix::GameConfigVersion>(text);
    const std::optional<Harbix::ListSongServersConfig> catalogue =
        gildrun::fuzz::CheckRecord<Harbix::ListSongServersConfig>(text);
    if (!catalogue) return 0;
    for (const Harbix::SongDataModel& song : catalogue->GetAllSong()) {
        // A downloaded catalogue is refused unless every song's file stem passes this.
        engine::IsSafeRelativePath(song.SongNameDownload);
        const Harbix::SongDataModel* found = catalogue->GetSongData(song.ID);
        GILDRUN_FUZZ_CHECK(found && found->ID == song.ID);
    }
    return 0;
}
