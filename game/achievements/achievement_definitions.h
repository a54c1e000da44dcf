#pragma once
// Reads the packed achievement and property tables. A table that is missing, not JSON or
// without its list is unreadable: the result is empty and the caller must not write progress
// built from it over the saved texts. A list element that is not an object is skipped.
#include <string_view>

#include "game/achievements/achievement_models.h"

namespace Harbix::Achievement {

// False when the table is unreadable.
bool LoadAchievementDefinitions(std::string_view path, AchievementModelList& out);
bool LoadPropertyDefinitions(std::string_view path, PropertyModelList& out);

}  // namespace Harbix::Achievement
