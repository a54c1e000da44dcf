/*
 * Builds the revive popup and runs its countdown from the moment it opens to one final decision.
 * OnEnable clears the state of the previous opening, then SetupDisplay loads the remote timings
 * and starts the count again with them. Update advances one clock, m_countdownTime, from which the
 * ring, the number, the close button and the time-out are derived. Continue, decline and time-out
 * each set m_isDecided before they act, so whichever comes first shuts out the others.
 */
#include "game/endgame/ui_pop_up_revive.h"

#include <cmath>
#include <string>
#include <utility>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "game/base/event_dispatcher.h"
#include "game/base/hx_scene_manager.h"
#include "game/content/remote_config.h"
#include "game/endgame/rewarded_video_request.h"
#include "game/ports/ports.h"
#include "game/profile/profile_manager.h"
#include "game/rules/event_in_game_config.h"
#include "game/rules/scene_id.h"
#include "game/ui/pop_up_button.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_hooks.h"
#include "game/ui/ui_pop_up_manager.h"
#include "game/ui/ui_style.h"

namespace Harbix::Gildrun {
namespace {

using engine::GameObject;
using engine::Handle;

constexpr std::string_view kTag = "[Revive] ";
// Fallback in seconds when the remote countdown length is unusable.
constexpr float kDefaultTimeClose = 5.0f;

// The level is read at the time of the call, so each event carries the level current at that
// moment.
void LogWithLevel(std::string_view eventName) {
    Ports::Analytics().LogEvent(
        eventName, {{"level_name", std::to_string(ProfileManager::Instance().CurrentLevel())}});
}

// A dark panel with the ring counting down in the middle, a big green continue with an ad
// badge under it and a quiet "No thanks" below the panel.
GameObject* Build(GameObject* parent) {
    namespace Style = UIStyle;
    constexpr glm::vec2 kPanel{920.0f, 1100.0f};
    GameObject* root = GameObject::Create(
        std::string(UIPopUpManager::PopUpName(UIPopUpRevive::ResourcePathUIPopUpRevive)), parent);
    Style::Panel(*root, kPanel, Style::kPanel);
    auto* popup = root->AddComponent<UIPopUpRevive>();
    const Handle<UIPopUpRevive> self(popup);
    Style::Title(root, "CONTINUE?", kPanel.y);
    Style::Label(root, "TxtInfo", "Watch a video to keep running", {0.0f, 290.0f, 0.0f},
                 Style::kSmallSize);

    GameObject* ring = GameObject::Create("Ring", root);
    ring->transform().SetLocalPosition({0.0f, 40.0f, 0.0f});
    // The ring is three stacked discs: a dark back of 380, the gold fill of 340 and a hole of 270
    // in the panel's own colour. What stays visible of the gold is a band (340 - 270) / 2 = 35
    // wide, and the number sits in the hole.
    Style::PanelChild(ring, "RingBack", glm::vec3(0.0f), {380.0f, 380.0f}, Style::kPurpleDark,
                      190.0f)
        ->raycastTarget = false;
    engine::ui::Image* fill = Style::PanelChild(ring, "FillCircle", glm::vec3(0.0f),
                                                {340.0f, 340.0f}, Style::kGold, 170.0f);
    fill->sprite = "ui_circle";
    // Radial fill makes SetFillAmount sweep the disc like a clock; ResetCountdown and Update drive
    // it through m_fillCircle.
    fill->fillMethod = engine::ui::FillMethod::Radial;
    fill->raycastTarget = false;
    popup->m_fillCircle = fill;
    Style::PanelChild(ring, "RingHole", glm::vec3(0.0f), {270.0f, 270.0f}, Style::kPanel, 135.0f)
        ->raycastTarget = false;
    popup->m_txtTimeRemaining =
        Style::Label(ring, "TxtTimeRemaining", "5", glm::vec3(0.0f), 150.0f, Style::kWhite);

    GameObject* continueButton =
        &AddPopUpButton(root, "ButtonContinue", self, &UIPopUpRevive::OnButtonContinue)
             ->gameObject();
    Style::DressButton(*continueButton, {0.0f, -330.0f, 0.0f}, {640.0f, 190.0f}, Style::kGreen, "");
    Style::Label(continueButton, "Label", "Continue", {50.0f, 0.0f, 0.0f}, 72.0f);
    GameObject* badge = &Style::PanelChild(continueButton, "AdBadge", {-220.0f, 0.0f, 0.0f},
                                           {120.0f, 90.0f}, Style::kPurple, 24.0f)
                             ->gameObject();
    Style::Label(badge, "TxtAd", "AD", glm::vec3(0.0f), Style::kSmallSize, Style::kGold);

    // Under the panel, so it never competes with the continue button.
    popup->m_buttonClose =
        &AddPopUpButton(root, "ButtonClose", self, &UIPopUpRevive::OnButtonClose)->gameObject();
    // The height follows the panel: -0.5 * 1100 - 110 = -660, which is 110 below the panel's lower
    // edge at -550.
    Style::DressButton(*popup->m_buttonClose, {0.0f, -0.5f * kPanel.y - 110.0f, 0.0f},
                       {360.0f, 120.0f}, Style::kGrey, "No thanks", Style::kSmallSize);
    return root;
}

}  // namespace

void UIPopUpRevive::RegisterTemplate() {
    engine::Templates::Register(std::string(ResourcePathUIPopUpRevive), Build);
}

void UIPopUpRevive::OnEnable() {
    UIPopUp::OnEnable();
    Ports::Ads().ShowBanner();
    // Gives this opening its own number, so an ad requested in an earlier one no longer matches
    // and its answer is dropped.
    ++m_opening;
    m_isDecided = false;
    m_isViewingAds = false;
    // Runs on the timings held so far; SetupDisplay resets again once it has read the remote ones.
    ResetCountdown();
}

void UIPopUpRevive::TrackingShowPopup() {
    LogWithLevel("popup_revive_show");
}

void UIPopUpRevive::TrackingClosePopup() {
    LogWithLevel("popup_revive_close");
}

void UIPopUpRevive::SetupDisplay() {
    const RemoteConfigDataModel& remote = RemoteConfig::Current();
    m_timeClose = remote.ContinueTimeClose;
    // A remote value: zero or less would empty the ring at once, an endless one never times out.
    if (!std::isfinite(m_timeClose) || m_timeClose <= 0.0f) {
        engine::Log::Warning(std::string(kTag) + "countdown of " + std::to_string(m_timeClose) +
                             " s read as " + std::to_string(kDefaultTimeClose) + " s");
        m_timeClose = kDefaultTimeClose;
    }
    m_isAutoClose = remote.IsAutoClosePopupContinue;
    m_timeEnableButtonClose = remote.ContinueTimeShowButtonClose;
    // A delay that is not a finite number counts as no delay. Infinity would otherwise hold the
    // button back until the countdown had run out.
    if (!std::isfinite(m_timeEnableButtonClose)) m_timeEnableButtonClose = 0.0f;
    ResetCountdown();
}

// Puts clock, ring, number and close button back to the start. It reads m_timeClose and
// m_timeEnableButtonClose, so it has to run after they change.
void UIPopUpRevive::ResetCountdown() {
    m_countdownTime = 0.0f;
    // A delay of zero or less shows the button at once; a positive one hides it until Update
    // reaches that time.
    ShowCloseButton(!(m_timeEnableButtonClose > 0.0f));
    if (engine::ui::Image* ring = m_fillCircle.Get()) ring->SetFillAmount(1.0f);
    // ShowSeconds never computes -1, so this forces the text to be rewritten even if the new count
    // starts at the number last shown.
    m_shownSeconds = -1;
    ShowSeconds();
}

void UIPopUpRevive::Update() {
    // Without the m_isDecided check the clock could still time out after a continue and restart
    // the level the player has just paid for with an ad.
    if (m_isViewingAds || m_isDecided) return;
    m_countdownTime += engine::Time::DeltaTime();
    if (m_countdownTime >= m_timeEnableButtonClose) ShowCloseButton(true);
    ShowSeconds();
    // Share of the time left: with 5 s in total and 2 s gone, 1 - 2 / 5 = 0.6 of the ring remains.
    float fill = 1.0f - m_countdownTime / m_timeClose;
    if (fill < 0.0f) {
        // Covers a button delay longer than the countdown: with a delay of 8 s and a countdown of
        // 5 s the button appears just after 5 s. Without auto-close the popup then stays open with
        // an empty ring, and the player can still decline.
        ShowCloseButton(true);
        fill = 0.0f;
    }
    if (engine::ui::Image* ring = m_fillCircle.Get()) ring->SetFillAmount(fill);
    if (m_isAutoClose && m_countdownTime > m_timeClose) {
        // Nobody took the offer: the run ends as if it had been declined.
        m_isDecided = true;
        ClosePopUp(true);
        RestartLevel();
    }
}

void UIPopUpRevive::ShowSeconds() {
    const float left = m_timeClose - m_countdownTime;
    // Rounds up, so with 2.7 s left the text reads 3, and 0 appears only when no time is left.
    const int seconds = left > 0.0f ? static_cast<int>(std::ceil(left)) : 0;
    if (seconds == m_shownSeconds) return;
    m_shownSeconds = seconds;
    if (engine::ui::Text* text = m_txtTimeRemaining.Get()) text->text = std::to_string(seconds);
}

void UIPopUpRevive::ShowCloseButton(bool show) {
    GameObject* button = m_buttonClose.Get();
    // Update calls this every frame, so the active state is touched only when it really changes.
    if (button && button->ActiveSelf() != show) button->SetActive(show);
}

void UIPopUpRevive::OnButtonContinue() {
    if (m_isViewingAds || m_isDecided) return;
    LogWithLevel("popup_revive_click");
    UIHooks::PlayButtonSound();
    // Set before the request, so that a callback running inside the call would not have its own
    // change to the flag overwritten afterwards.
    m_isViewingAds = true;
    const int opening = m_opening;
    const bool requested = RequestRewardedVideo(
        *this, kTag,
        [opening](const UIPopUpRevive& popup) {
            // The answer is stale if the popup was reopened or a decision was made since the
            // request.
            return popup.m_opening != opening || popup.m_isDecided;
        },
        [](UIPopUpRevive& popup) {
            popup.m_isViewingAds = false;
            popup.m_isDecided = true;
            LogWithLevel("view_ads_to_continue");
            // Taken before the events go out, because afterwards the popup may be gone and only
            // the handle can tell.
            const Handle<UIPopUpRevive> self(&popup);
            EventDispatcher& bus = EventDispatcher::Instance();
            bus.PostEvent(EventInGameConfig::OnGameContinue);
            bus.PostEvent(EventInGameConfig::OnPlayerDie, EventPayload(false));
            // A listener may have ended the scene meanwhile.
            if (UIPopUpRevive* still = self.Get()) still->ClosePopUp(true);
        },
        // No reward: the offer stands and the countdown goes on.
        [](UIPopUpRevive& popup) { popup.m_isViewingAds = false; });
    // With no ad requested, the flag must be cleared here, or the countdown would stand still and
    // further taps on continue would be ignored.
    if (!requested) m_isViewingAds = false;
}

void UIPopUpRevive::OnButtonClose() {
    if (m_isDecided) return;
    // Also makes the answer of an ad still pending stale, so a declined run is not continued
    // later.
    m_isDecided = true;
    UIHooks::PlayButtonSound();
    RestartLevel();
}

void UIPopUpRevive::RestartLevel() {
    HxSceneManager::Instance().LoadScene(SceneID::MainGame);
}

}  // namespace Harbix::Gildrun
