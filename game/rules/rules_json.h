#pragma once
// The JSON mappings of the rules' records, for the .cpp files that map records holding them or
// read them out of parsed JSON. Everything else goes through FromJsonText/ToJsonText, which the
// records' own headers declare.
#include "engine/io/json_mapping.h"
#include "game/rules/note_data_model.h"
#include "game/rules/price_type.h"
#include "game/rules/song_data_model.h"
#include "game/rules/vector2_data.h"

namespace Harbix {

GILDRUN_JSON_MAPPING(Vector2Data)
GILDRUN_JSON_MAPPING(NoteDataModel)
GILDRUN_JSON_MAPPING(ItemPrice)
GILDRUN_JSON_MAPPING(SongDataModel)

}  // namespace Harbix
