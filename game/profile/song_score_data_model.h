#pragma once
// Best score and stars of one song; the profile keeps at most one per song.
#include "engine/io/json_record.h"

namespace Harbix {

struct SongScoreDataModel {
    int ID = 0;
    int Score = 0;
    int Star = 0;

    friend bool operator==(const SongScoreDataModel&, const SongScoreDataModel&) = default;
};
GILDRUN_JSON_TEXT(SongScoreDataModel)  // mapped in profile_json.cpp

}  // namespace Harbix
