/*
 * Holds and resumes a run through a few flags shared by the button, back key, focus and popup
 * handlers. The first three all end in OnButtonPause, which calls Pause to hold the run, save the
 * time scale and open the popup. Resume starts a countdown coroutine that lifts the hold when it
 * ends, while Home gives the time scale back and leaves for good. Pause may run again during the
 * countdown, which cancels it and shows the popup once more.
 */
#include "game/run/run_pause.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/process_statics.h"
#include "engine/core/time.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/rules/event_in_game_config.h"
#include "game/rules/main_game_state.h"
#include "game/run/run_popups.h"
#include "game/run/ui_pop_up_pause.h"
#include "game/ui/button_back_stack.h"

namespace Harbix::Gildrun {
namespace {

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get(); o && o->ActiveSelf() != shown) o->SetActive(shown);
}

}  // namespace

void RunPause::Start() {
    // A function-local static runs its initializer once per process, so later scenes don't
    // register the reset again.
    static const bool resetRegistered = [] {
        engine::RegisterStaticReset([] { m_instance.Reset(); });
        return true;
    }();
    (void)resetRegistered;
    m_instance = engine::Handle<RunPause>(this);
    SetShown(m_buttonPause, false);
    SetShown(m_objCountdown, false);
    // After the scene load emptied the stack: this is the run's own back, under any popup.
    if (ButtonBackStack* back = ButtonBackStack::Installed()) {
        back->AddButtonBackAction(MakeCallback(this, &RunPause::OnButtonBackKey));
    }
}

void RunPause::OnEnable() {
    RegisterListener(this, EventInGameConfig::OndisableHandTutorial,
                     MakeCallback(this, &RunPause::OnRunStarted));
    RegisterListener(this, EventInGameConfig::OnPlayMiniGame,
                     MakeCallback(this, &RunPause::OnRunEnded));
}

void RunPause::OnDisable() {
    RemoveListener(this, EventInGameConfig::OndisableHandTutorial,
                   MakeCallback(this, &RunPause::OnRunStarted));
    RemoveListener(this, EventInGameConfig::OnPlayMiniGame,
                   MakeCallback(this, &RunPause::OnRunEnded));
}

void RunPause::OnDestroy() {
    // Whatever ends the scene, the next one runs at the speed it had.
    RestoreTimeScale();
    // Cleared only while it still points here, so an instance that has since taken over keeps its
    // place.
    if (m_instance.Get() == this) m_instance.Reset();
}

bool RunPause::CanPause() const {
    return !m_isPaused && m_mainGameManager.Get() &&
           MainGameState::MainGamePlayState == GameState::Playing;
}

void RunPause::OnRunStarted() {
    SetShown(m_buttonPause, true);
}

void RunPause::OnRunEnded() {
    SetShown(m_buttonPause, false);
}

void RunPause::OnButtonPause() {
    // During the countdown m_isPaused is still true and CanPause says no, hence the separate test.
    if (m_isCountingDown || CanPause()) Pause();
}

void RunPause::OnButtonBackKey() {
    // The run's back outlives each press.
    if (ButtonBackStack* back = ButtonBackStack::Installed()) {
        back->AddButtonBackAction(MakeCallback(this, &RunPause::OnButtonBackKey));
    }
    OnButtonPause();
}

void RunPause::OnApplicationFocus(bool hasFocus) {
    // Coming back changes nothing: the run waits behind the popup for the player.
    if (!hasFocus) OnButtonPause();
}

void RunPause::Pause() {
    // Skipped on a repeated pause: the time scale is already 0 then, and saving it again would
    // leave the game frozen after the resume.
    if (!m_isPaused) {
        MainGameManager* manager = m_mainGameManager.Get();
        if (!manager) return;
        m_isPaused = true;
        manager->HoldRun();
        m_timeScaleBeforePause = engine::Time::TimeScale();
        m_holdsTimeScale = true;
        engine::Time::SetTimeScale(0.0f);
        engine::Log::Info("[Run] paused");
    }
    StopCountdown();
    OpenRunPopUp(UIPopUpPause::ResourcePathUIPopUpPause, true);
}

void RunPause::OnButtonResume() {
    // A second tap during the countdown would otherwise start another coroutine beside the first.
    if (!m_isPaused || m_isCountingDown || m_isLeaving) return;
    m_isCountingDown = true;
    SetShown(m_objCountdown, true);
    m_countdown = StartCoroutine(IECountdown());
}

void RunPause::StopCountdown() {
    if (m_countdown) StopCoroutine(m_countdown);
    m_countdown = {};
    m_isCountingDown = false;
    SetShown(m_objCountdown, false);
}

engine::Routine RunPause::IECountdown() {
    for (int n = kCountdownFrom; n > 0; --n) {
        if (engine::ui::Text* text = m_txtCountdown.Get()) text->text = std::to_string(n);
        // The time scale is 0 here, so a wait on scaled time would not end. Three steps of one
        // second make 3 s.
        co_await engine::WaitForSecondsRealtime(kCountdownStep);
    }
    // Emptied first so that StopCountdown resets the flag and the display without stopping the
    // coroutine it is called from.
    m_countdown = {};
    StopCountdown();
    m_isPaused = false;
    RestoreTimeScale();
    if (MainGameManager* manager = m_mainGameManager.Get()) manager->SetStateForContinue();
    engine::Log::Info("[Run] resumed after the countdown");
}

void RunPause::OnButtonSetting() {
    if (MainGameManager* manager = m_mainGameManager.Get()) manager->OnOpenPopUpSetting();
}

void RunPause::OnButtonHome() {
    if (m_isLeaving) return;
    // m_isPaused stays true, so neither a new pause nor a resume gets through while the scene
    // closes.
    m_isLeaving = true;
    RestoreTimeScale();
    if (MainGameManager* manager = m_mainGameManager.Get()) manager->OnButtonClose();
}

void RunPause::RestoreTimeScale() {
    // Makes repeated calls harmless: after a resume or Home, the call from OnDestroy leaves the
    // current time scale alone.
    if (!m_holdsTimeScale) return;
    m_holdsTimeScale = false;
    engine::Time::SetTimeScale(m_timeScaleBeforePause);
}

}  // namespace Harbix::Gildrun
