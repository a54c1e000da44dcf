#pragma once
// Debug settings, edited by the debug tool and kept in the save file "debug_data".
#include <string>

#include "engine/io/json_record.h"

namespace Harbix {

struct HxDebugDataModel {
    bool IsSkipAds = false;
    bool IsAutoPlay = false;
    // Replaces the detected country code when not empty.
    std::string CurrentCountry;
    bool DisableUI = false;
};

GILDRUN_JSON_TEXT(HxDebugDataModel)  // mapped in content_json.cpp

}  // namespace Harbix
