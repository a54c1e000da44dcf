#include "game/storage/song_file_check.h"

#include <exception>

#include "engine/audio/ogg_length.h"
#include "game/audio/sound_manager.h"
#include "game/content/json_reader.h"
#include "game/rules/song_data_model.h"

namespace Harbix {

bool IsUsableSongFile(std::string_view fileName, std::span<const std::uint8_t> bytes,
                      std::string& reason) {
    if (fileName.ends_with(SoundManager::SONG_EXTENSION)) {
        if (engine::OggVorbisLengthMs(bytes)) return true;
        reason = "not Ogg Vorbis audio";
        return false;
    }
    if (fileName.ends_with(SoundManager::SONG_DATA_EXTENSION)) {
        // The run's own reader decides: a note file it cannot lay a road from is of no use.
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        try {
            SongDataModel song;
            return Gildrun::JsonReader::ParseSongData(text, song, &reason);
        } catch (const std::exception& e) {
            // Called on a writer thread: nothing may escape it.
            reason = std::string("unreadable (") + e.what() + ")";
            return false;
        }
    }
    return true;
}

}  // namespace Harbix
