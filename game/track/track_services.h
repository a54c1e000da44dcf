#pragma once
// What the road's modules ask of subsystems that join later: the game manager's haptic pulse
// and the remote gameplay version. Each entry defaults to a stand-in; the owner replaces it
// when it exists, and tests replace them to observe the calls. Reset on a process restart.
#include <functional>

namespace Harbix::Gildrun {

struct TrackServices {
    // One light pulse, nothing when vibration is switched off.
    std::function<void()> OnTriggerVibration;
    // The remote setting "IDGamePlayVerion"; above 0 is the newer gameplay.
    std::function<int()> IDGamePlayVerion;

    static TrackServices& Get();
    // Back to the stand-ins.
    static void Reset();
};

}  // namespace Harbix::Gildrun
