#pragma once
// The JSON mappings of the content records, for the .cpp files that map records holding them or
// write them in a form of their own. Everything else goes through FromJsonText/ToJsonText, which
// the records' own headers declare.
#include "engine/io/json_mapping.h"
#include "game/content/game_config_version.h"
#include "game/content/hx_debug_data_model.h"
#include "game/content/list_song_servers_config.h"
#include "game/content/localize_support.h"
#include "game/content/remote_config_data_model.h"

namespace Harbix {

GILDRUN_JSON_MAPPING(GameConfigVersion)
GILDRUN_JSON_MAPPING(ListSongServersConfig)
GILDRUN_JSON_MAPPING(HxDebugDataModel)
GILDRUN_JSON_MAPPING(RegionDataModel)
GILDRUN_JSON_MAPPING(LocalizeSupport)

}  // namespace Harbix

namespace Harbix::Gildrun {

GILDRUN_JSON_MAPPING(RemoteConfigDataModel)

}  // namespace Harbix::Gildrun
