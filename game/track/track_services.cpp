#include "game/track/track_services.h"

#include "engine/core/process_statics.h"
#include "game/audio/sound_manager.h"
#include "game/audio/vibration_setting.h"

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
    s.IDGamePlayVerion = [] { return SoundRemoteSettings{}.IDGamePlayVerion; };
    return s;
}

TrackServices& Instance() {
    static TrackServices services = StandIns();
    static const bool registered = [] {
        engine::RegisterStaticReset(&TrackServices::Reset);
        return true;
    }();
    (void)registered;
    return services;
}

}  // namespace

TrackServices& TrackServices::Get() {
    return Instance();
}

void TrackServices::Reset() {
    Instance() = StandIns();
}

}  // namespace Harbix::Gildrun
