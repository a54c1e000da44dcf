#pragma once
// What the runner asks of the player profile and the skin catalogues, which join later. Each
// entry defaults to a stand-in (a first-level player with nothing equipped); the owner replaces
// it when it exists, and tests replace them. Reset on a process restart.
#include <functional>

namespace Harbix::Gildrun {

struct PlayerServices {
    // Profile CurrentLevel (0 is the first level).
    std::function<int()> CurrentLevel;
    // Profile GetPetOderById(PetID): the equipped pet's index into PathPetName, or -1.
    std::function<int()> EquippedPetOrder;
    // The AvatarID of the equipped wing's catalogue record (an index into PathWingName), or -1
    // when none is equipped.
    std::function<int()> EquippedWingAvatarID;

    static PlayerServices& Get();
    // Back to the stand-ins.
    static void Reset();
};

}  // namespace Harbix::Gildrun
