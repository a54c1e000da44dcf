#include "game/ui/ui_pop_up_setting.h"

#include <string>

#include "engine/core/log.h"
#include "engine/io/player_prefs.h"
#include "game/run/gildrun_config.h"
#include "game/ui/ui_hooks.h"

namespace Harbix::Gildrun {
namespace {

bool MusicStatusIsOff() {
    return engine::PlayerPrefs::GetInt(GildrunConfig::MUSIC_STATUS, 0) == 1;
}

}  // namespace

void UIPopUpSetting::Start() {
    UIPopUp::Start();
    LoadSettingState();
}

void UIPopUpSetting::LoadSettingState() {
    m_arrayToggles[kSound] = Sprite(UIHooks::IsSoundOn());
    m_isMusicOn = MusicStatusIsOff();
    m_arrayToggles[kMusic] = Sprite(!m_isMusicOn);
    m_arrayToggles[kVibration] = Sprite(UIHooks::IsVibration());
}

void UIPopUpSetting::OnButtonSound(int state) {
    if (state < kSound || state > kVibration) {
        engine::Log::Warning("[UI] settings switch " + std::to_string(state) + " does not exist");
        return;
    }
    UIHooks::PlayButtonSound();
    bool on = false;
    switch (state) {
        case kSound:
            on = UIHooks::ChangeSoundSetting();
            break;
        case kMusic:
            engine::PlayerPrefs::SetInt(GildrunConfig::MUSIC_STATUS, m_isMusicOn ? 0 : 1);
            on = m_isMusicOn;
            m_isMusicOn = !m_isMusicOn;
            break;
        default:
            on = UIHooks::ChangeVibrationSetting();
            break;
    }
    m_arrayToggles[static_cast<std::size_t>(state)] = Sprite(on);
}

}  // namespace Harbix::Gildrun
