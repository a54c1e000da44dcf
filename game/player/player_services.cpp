#include "game/player/player_services.h"

#include "game/base/service_hooks.h"

namespace Harbix::Gildrun {
namespace {

PlayerServices StandIns() {
    PlayerServices s;
    s.CurrentLevel = [] { return 0; };
    s.EquippedPetOrder = [] { return -1; };
    s.EquippedWingAvatarID = [] { return -1; };
    return s;
}

}  // namespace

PlayerServices& PlayerServices::Get() {
    return ServiceHooks<PlayerServices, &StandIns>();
}

void PlayerServices::Reset() {
    Get() = StandIns();
}

}  // namespace Harbix::Gildrun
