#pragma once
// Arranges and renders one song: drums, bass, pad and a lead line over the song's chord
// progression, section by section, on a fixed beat grid (beat k at k × 60 / bpm seconds).
#include "tools/songgen/song_list.h"
#include "tools/songgen/synth.h"

namespace songgen {

StereoBuffer RenderSong(const SongDefinition& song);

}  // namespace songgen
