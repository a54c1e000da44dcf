#pragma once
// The data set's version and the song catalogue version it expects; packed with the app, cached
// after a newer one was seen on the file store, and fetched from there to look for updates.
#include "engine/io/json_record.h"

namespace Harbix {

struct GameConfigVersion {
    int Version = 0;
    int VersionSongServes = 0;
};
GILDRUN_JSON_TEXT(GameConfigVersion)  // mapped in content_json.cpp

}  // namespace Harbix
