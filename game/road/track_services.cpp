#include "game/road/track_services.h"

#include "game/audio/vibration_setting.h"
#include "game/base/service_hooks.h"
#include "game/content/remote_config.h"

namespace Harbix::Gildrun {
namespace {

TrackServices StandIns() {
    TrackServices s;
    // Read on each pulse so that a switch flipped in the settings applies at once.
    s.OnTriggerVibration = [] {
        VibrationSetting setting;
        setting.GetCurrentVibrationSetting();
        setting.OnTriggerVibration();
    };
    s.IDGamePlayVerion = [] { return RemoteConfig::Current().IDGamePlayVerion; };
    s.OnItemDropped = [](engine::GameObject*) {};
    return s;
}

}  // namespace

TrackServices& TrackServices::Get() {
    return ServiceHooks<TrackServices, &StandIns>();
}

void TrackServices::Reset() {
    Get() = StandIns();
}

}  // namespace Harbix::Gildrun
