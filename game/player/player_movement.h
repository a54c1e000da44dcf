#pragma once
// The movement module of the runner. The steering itself lives in PlayerController; this
// module only holds the runner's place in the module list.
#include <string_view>

#include "game/player/player_module_base.h"

namespace Harbix::Gildrun {

class PlayerMovement : public PlayerModuleBase {
  public:
    void UpdateManual() override {}
    void InvokeAction() override {}

    std::string_view TypeName() const override { return "PlayerMovement"; }
};

}  // namespace Harbix::Gildrun
