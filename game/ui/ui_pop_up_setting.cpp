/*
 * Shows three on/off switches and flips one of them per press. Start loads the stored states;
 * after that a press changes its own setting first and redraws just that switch from the new
 * value. Sound and vibration go through UIHooks, while music is read and written here in
 * PlayerPrefs.
 */
#include "game/ui/ui_pop_up_setting.h"

#include <string>

#include "engine/core/log.h"
#include "engine/io/player_prefs.h"
#include "game/rules/gildrun_config.h"
#include "game/ui/ui_hooks.h"
#include "game/ui/ui_style.h"

namespace Harbix::Gildrun {
namespace {

// An unset key reads as 0, so music counts as on until it is first switched off.
bool MusicStatusIsOff() {
    return engine::PlayerPrefs::GetInt(GildrunConfig::MUSIC_STATUS, 0) == 1;
}

}  // namespace

void UIPopUpSetting::Start() {
    UIPopUp::Start();
    LoadSettingState();
}

void UIPopUpSetting::LoadSettingState() {
    m_isMusicOn = MusicStatusIsOff();
    ShowToggle(kSound, UIHooks::IsSoundOn());
    ShowToggle(kMusic, !m_isMusicOn);
    ShowToggle(kVibration, UIHooks::IsVibration());
}

void UIPopUpSetting::ShowToggle(int state, bool on) {
    const auto slot = static_cast<std::size_t>(state);
    m_arrayToggles[slot] = Sprite(on);
    if (engine::ui::Image* face = m_imageToggles[slot].Get()) {
        face->sprite = m_arrayToggles[slot];
        face->color = on ? UIStyle::kGreen : UIStyle::kGrey;
    }
    if (engine::ui::Text* caption = m_txtToggles[slot].Get()) caption->text = on ? "ON" : "OFF";
}

void UIPopUpSetting::OnButtonSound(int state) {
    // ShowToggle indexes its arrays unchecked, so other values must stop here.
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
            // A press while muted stores 0 and shows ON. `on` has to take the old flag before the
            // flip below.
            engine::PlayerPrefs::SetInt(GildrunConfig::MUSIC_STATUS, m_isMusicOn ? 0 : 1);
            on = m_isMusicOn;
            m_isMusicOn = !m_isMusicOn;
            break;
        default:
            on = UIHooks::ChangeVibrationSetting();
            break;
    }
    ShowToggle(state, on);
}

}  // namespace Harbix::Gildrun
