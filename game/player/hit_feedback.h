#pragma once
// What the player feels when the runner is hit: a red flash over the whole screen that fades
// out, a short shake of the follow camera and a heavy haptic pulse (if vibration is on). All on
// unscaled time, so it plays while the run stands paused; the run manager opens the revive
// popup once it is over (kSeconds). Sits on the runner; idle (disabled) between hits.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "game/player/camera_folow.h"

namespace Harbix::Gildrun {

class HitFeedback : public engine::Component {
  public:
    static constexpr float kSeconds = 0.35f;
    static constexpr float kFlashAlpha = 0.55f;
    static constexpr float kShakeAmplitude = 0.18f;
    static constexpr float kShakeSeconds = 0.3f;

    // Set by the scene: a full-screen image, hidden while idle; the camera to shake.
    engine::Handle<engine::ui::Image> m_flash;
    engine::Handle<CameraFolow> m_camera;

    void Play();
    bool IsPlaying() const { return m_left > 0.0f; }
    int PlayCount() const { return m_plays; }

    void Awake() override;
    void Update() override;
    std::string_view TypeName() const override { return "HitFeedback"; }

  private:
    void ShowFlash(float alpha);

    float m_left = 0.0f;
    int m_plays = 0;
};

}  // namespace Harbix::Gildrun
