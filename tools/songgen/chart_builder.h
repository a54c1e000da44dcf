#pragma once
// The note chart of a song, laid on the song's beat grid section by section: money lines and
// props in the verses, gates and special floors in the choruses, an obstacle stretch and a swing
// in the bridge, a calm run-out at the end.
#include <vector>

#include "game/rules/note_data_model.h"
#include "tools/songgen/song_list.h"

namespace songgen {

// Notes in time order, every one on a beat, with lateral positions set.
std::vector<Harbix::NoteDataModel> BuildChart(const SongDefinition& song);

}  // namespace songgen
