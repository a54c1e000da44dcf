#pragma once
// What the road's modules ask of subsystems that join later: the game manager's haptic pulse,
// the remote gameplay version and the spawner's list of items on the road. Each entry
// defaults to a stand-in; the owner replaces it when it exists, and tests replace them to
// observe the calls. Reset on a process restart.
#include <functional>

namespace engine {
class GameObject;
}

namespace Harbix::Gildrun {

struct TrackServices {
    // One light pulse, nothing when vibration is switched off.
    std::function<void()> OnTriggerVibration;
    // The remote setting "IDGamePlayVerion"; above 0 is the newer gameplay.
    std::function<int()> IDGamePlayVerion;
    // A module put a pooled item on the road by itself (a rich man's drop); whoever sweeps
    // passed items must hear of it, or the item never goes back to the pool.
    std::function<void(engine::GameObject*)> OnItemDropped;

    static TrackServices& Get();
    // Back to the stand-ins.
    static void Reset();
};

}  // namespace Harbix::Gildrun
