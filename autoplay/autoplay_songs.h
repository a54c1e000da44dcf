#pragma once
// Which songs autoplay plays: --song ID, else run i takes song i of the packed catalogue in level
// order, wrapping over the songs whose files ship with the game. Store-only songs cannot load
// until downloads exist, so the rotation leaves them out.
#include <optional>
#include <string>
#include <vector>

#include "game/content/list_song_servers_config.h"

namespace gildrun::autoplay {

class AutoplaySongs {
  public:
    // The catalogue "ListSongServers" from the packed resources; none (with an error line) when
    // it is missing or unreadable, or when --song names no song of it, or nothing can be played.
    static std::optional<AutoplaySongs> Load(std::optional<int> songId, std::string& error);

    // The song of run `index` (0 for the first).
    const Harbix::SongDataModel& ForRun(int index) const;

  private:
    std::vector<Harbix::SongDataModel> m_rotation;
};

}  // namespace gildrun::autoplay
