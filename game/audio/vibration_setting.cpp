/*
 * Keeps the vibration switch in memory, reads and stores it through the player preferences, and
 * lets two strengths of haptic impact through while it is on.
 */
#include "game/audio/vibration_setting.h"

#include "engine/io/player_prefs.h"
#include "engine/platform/haptics.h"

namespace Harbix {

void VibrationSetting::GetCurrentVibrationSetting() {
    // A stored value other than 1 reads as off.
    m_isVibration = engine::PlayerPrefs::GetInt(VIBRATION_STATUS, 1) == 1;
}

bool VibrationSetting::ChangeViabrtionSetting() {
    m_isVibration = !m_isVibration;
    engine::PlayerPrefs::SetInt(VIBRATION_STATUS, m_isVibration ? 1 : 0);
    return m_isVibration;
}

void VibrationSetting::OnTriggerVibration() const {
    if (m_isVibration) engine::Haptics::LightImpact();
}

void VibrationSetting::OnTriggerHitVibration() const {
    if (m_isVibration) engine::Haptics::Impact(engine::HapticImpact::Heavy);
}

}  // namespace Harbix
