#pragma once
// The country and region table of the remote configuration (its LocalizeSupport text): which
// countries have their own data file variant, and which regions group countries under one.
#include <string>
#include <vector>

#include "engine/io/json_record.h"

namespace Harbix {

struct RegionDataModel {
    // Region name, used as the file name suffix.
    std::string ID;
    std::vector<std::string> ListCountry;
};
GILDRUN_JSON_TEXT(RegionDataModel)  // mapped in content_json.cpp

struct LocalizeSupport {
    // Country codes with a variant of their own.
    std::vector<std::string> ListCountry;
    std::vector<RegionDataModel> ListRegion;
};
GILDRUN_JSON_TEXT(LocalizeSupport)  // mapped in content_json.cpp

}  // namespace Harbix
