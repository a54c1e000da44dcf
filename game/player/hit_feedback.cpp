/*
 * Play starts the flash, the shake and the haptic pulse together and enables the component; Update
 * fades the flash and disables the component again when the time is up. A further Play during the
 * fade starts it over at full strength.
 */
#include "game/player/hit_feedback.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/audio/vibration_setting.h"

namespace Harbix::Gildrun {

void HitFeedback::Awake() {
    ShowFlash(0.0f);
    SetEnabled(false);
}

void HitFeedback::Play() {
    ++m_plays;
    m_left = kSeconds;
    ShowFlash(kFlashAlpha);
    if (CameraFolow* camera = m_camera.Get()) camera->Shake(kShakeAmplitude, kShakeSeconds);
    // Read on each hit so that a switch flipped in the settings applies at once.
    VibrationSetting vibration;
    vibration.GetCurrentVibrationSetting();
    vibration.OnTriggerHitVibration();
    engine::Log::Info("HitFeedback: flash, camera shake, haptic pulse");
    SetEnabled(true);
}

void HitFeedback::Update() {
    m_left -= engine::Time::UnscaledDeltaTime();
    if (m_left <= 0.0f) {
        m_left = 0.0f;
        ShowFlash(0.0f);
        SetEnabled(false);
        return;
    }
    // Linear fade: with 0.175 of the 0.35 seconds left, alpha is 0.275.
    ShowFlash(kFlashAlpha * m_left / kSeconds);
}

void HitFeedback::ShowFlash(float alpha) {
    engine::ui::Image* flash = m_flash.Get();
    if (!flash) return;
    flash->color.a = alpha;
    engine::GameObject& object = flash->gameObject();
    const bool show = alpha > 0.0f;
    // The image is switched off at zero alpha, and SetActive runs only when the state really
    // changes.
    if (object.ActiveSelf() != show) object.SetActive(show);
}

}  // namespace Harbix::Gildrun
