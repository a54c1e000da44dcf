#pragma once
// The localisation port over the game's localisation tables.
#include "game/ports/localization.h"

namespace Harbix::Gildrun {

class TableLocalization : public ILocalization {
  public:
    std::string Text(std::string_view term) override;
};

}  // namespace Harbix::Gildrun
