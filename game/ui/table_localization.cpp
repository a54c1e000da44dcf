/*
 * Answers the localisation port by handing the term to ScriptLocalization::Get unchanged.
 */
#include "game/ui/table_localization.h"

#include "game/ui/script_localization.h"

namespace Harbix::Gildrun {

std::string TableLocalization::Text(std::string_view term) {
    return ScriptLocalization::Get(term);
}

}  // namespace Harbix::Gildrun
