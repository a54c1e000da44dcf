#pragma once
// The player's pause of a run. The HUD's pause button, the back key and a lost focus hold the
// run behind the pause popup (UIPopUpPause): road, runner and song stand still (the hold a saw
// hit makes, and time scale 0 for everything else that moves). Resuming counts 3-2-1 on
// unscaled time and then goes on as a granted continue does, road and song rewound
// (MainGameManager::SetStateForContinue), so no item passes unseen.
//
// Only a playing run pauses: before the first touch, at a revive, in the finale and after the
// road's end the button, the key and the focus leave the run as it is. Back during the
// countdown, or a lost focus, shows the popup again.
//
// Scene objects, as scenario taps address them:
//   MainGame/CanvasHUD/ButtonPause (shown from the first touch to the road's end)
//   MainGame/CanvasHUD/PauseCountdown/TxtCountdown (shown while counting down)
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"
#include "game/run/main_game_manager.h"

namespace Harbix::Gildrun {

class RunPause : public engine::Component {
  public:
    static constexpr int kCountdownFrom = 3;
    static constexpr float kCountdownStep = 1.0f;  // unscaled seconds per number

    // The run's pause, or null outside a main game scene.
    static RunPause* Instance() { return m_instance.Get(); }

    std::string_view TypeName() const override { return "RunPause"; }
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // True from the pause until the countdown has ended.
    bool IsPaused() const { return m_isPaused; }
    bool IsCountingDown() const { return m_isCountingDown; }
    // Home was chosen: the scene is on its way out and the run is not resumed any more.
    bool IsLeaving() const { return m_isLeaving; }
    // A playing run that is not held already.
    bool CanPause() const;

    void OnButtonPause();
    // The pause popup's buttons (the popup closes itself first).
    void OnButtonResume();
    void OnButtonSetting();
    void OnButtonHome();
    // The run's back-stack entry: a pause while playing, the popup again while counting down.
    void OnButtonBackKey();
    // From the platform's focus report (before the song is held for the time away).
    void OnApplicationFocus(bool hasFocus);

    // Set by the scene.
    engine::Handle<MainGameManager> m_mainGameManager;
    engine::Handle<engine::GameObject> m_buttonPause;
    engine::Handle<engine::GameObject> m_objCountdown;
    engine::Handle<engine::ui::Text> m_txtCountdown;

  private:
    void Pause();
    void StopCountdown();
    engine::Routine IECountdown();
    void OnRunStarted();
    void OnRunEnded();
    void RestoreTimeScale();

    bool m_isPaused = false;
    bool m_isCountingDown = false;
    bool m_isLeaving = false;
    bool m_holdsTimeScale = false;
    float m_timeScaleBeforePause = 1.0f;
    engine::RoutineHandle m_countdown;

    static inline engine::Handle<RunPause> m_instance;
};

}  // namespace Harbix::Gildrun
