/*
 * Forwards the popups' sound, vibration, analytics and link requests to the managers and ports
 * behind them. It keeps no state of its own: sound calls initialise SoundManager first, vibration
 * calls load the switch afresh, and a link has to pass IsSafeLink before the device is asked to
 * open it.
 */
#include "game/ui/ui_hooks.h"

#include <string>

#include "engine/core/log.h"
#include "game/audio/sound_manager.h"
#include "game/audio/vibration_setting.h"
#include "game/content/remote_config.h"
#include "game/ports/ports.h"

namespace Harbix::Gildrun {
namespace {

constexpr std::size_t kMaxLinkLength = 2048;

// Initialize is idempotent; it makes sure the switch was read even before the manager's Start.
Harbix::SoundManager& Sound() {
    Harbix::SoundManager& sound = Harbix::SoundManager::Instance();
    sound.Initialize();
    return sound;
}

Harbix::VibrationSetting StoredVibration() {
    Harbix::VibrationSetting stored;
    // Loaded before the caller reads or flips it, so neither works from a new object's defaults.
    stored.GetCurrentVibrationSetting();
    return stored;
}

}  // namespace

void UIHooks::PlayButtonSound() {
    Sound().PlayButtonSound();
}

bool UIHooks::IsSoundOn() {
    return Sound().IsSoundOn();
}

bool UIHooks::ChangeSoundSetting() {
    return Sound().ChangeSoundSetting();
}

bool UIHooks::IsVibration() {
    return StoredVibration().IsVibration();
}

bool UIHooks::ChangeVibrationSetting() {
    return StoredVibration().ChangeViabrtionSetting();
}

void UIHooks::LogEvent(std::string_view eventName) {
    Ports::Analytics().LogEvent(eventName);
}

std::string UIHooks::URLNewGame() {
    return RemoteConfig::Current().URLNewGame;
}

bool UIHooks::IsSafeLink(std::string_view url) {
    if (url.empty() || url.size() > kMaxLinkLength) return false;
    if (!url.starts_with("https://") && !url.starts_with("http://")) return false;
    for (char c : url) {
        // Where char is signed, the byte 0xC3 would be negative and count as a control character;
        // the cast makes it 195.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;  // no spaces or control characters
    }
    return true;
}

bool UIHooks::OpenLink(std::string_view url) {
    if (!IsSafeLink(url)) {
        engine::Log::Warning("[UI] link refused: not a plain http(s) address (" +
                             std::to_string(url.size()) + " characters)");
        return false;
    }
    return Ports::Device().OpenLink(url);
}

}  // namespace Harbix::Gildrun
