/*
 * Builds the waiting overlay once, hidden, and then shows and hides the same objects for each
 * wait. Both OnLoadingScreen forms go through Show, which restarts the wait clock; Update moves
 * the dots and the ring and ends a wait that has run too long. The caller, the cancel button, the
 * time limit and a scene load all end a wait through OffLoadingScreen, which takes the stored
 * callbacks out and runs at most one of them.
 */
#include "game/ui/ui_loading_screen.h"

#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/script_localization.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_style.h"

namespace Harbix {
namespace {

namespace Style = Gildrun::UIStyle;
using engine::GameObject;

constexpr int kSpinnerDots = 8;
constexpr float kSpinnerRadius = 70.0f;
constexpr float kSpinnerDot = 34.0f;
constexpr glm::vec4 kDimmer{0.0f, 0.0f, 0.0f, 0.72f};
constexpr glm::vec2 kPanelSize{620.0f, 440.0f};

void SetActive(GameObject* object, bool active) {
    if (object && object->ActiveSelf() != active) object->SetActive(active);
}

}  // namespace

void UILoadingScreen::InitSingleton() {
    Build();
    m_isLoading = false;
    if (std::string text = ScriptLocalization::LOADING(); !text.empty()) {
        TEXT_LOADING = std::move(text);
    }
    // Has to follow Build, which creates m_txtLoading and labels it before the translated text is
    // known.
    SetText();
    if (engine::World* world = engine::World::CurrentOrNull()) {
        // The listener holds a handle instead of a bare pointer, so a scene load after the overlay
        // is gone does nothing.
        engine::Handle<UILoadingScreen> self(this);
        m_sceneLoadedListener = world->Scenes().AddSceneLoaded([self](const engine::Scene&) {
            if (UILoadingScreen* screen = self.Get()) screen->OnSceneLoaded();
        });
    }
}

void UILoadingScreen::OnDestroy() {
    // Zero means nothing is registered, as when InitSingleton found no world.
    if (m_sceneLoadedListener == 0) return;
    if (engine::World* world = engine::World::CurrentOrNull()) {
        world->Scenes().RemoveListener(m_sceneLoadedListener);
    }
    m_sceneLoadedListener = 0;
}

void UILoadingScreen::Build() {
    GameObject* root = &gameObject();
    m_loadingObj = GameObject::Create("LoadingScreen", root);
    Style::MakeCanvas(*m_loadingObj, SORTING_ORDER);
    // The dim layer takes every tap: nothing under the overlay can be pressed while it waits.
    GameObject* dim = GameObject::Create("Dim", m_loadingObj);
    dim->AddComponent<engine::ui::RectTransform>()->SetFill();
    dim->AddComponent<engine::ui::Image>()->color = kDimmer;

    GameObject* panel = GameObject::Create("Board", m_loadingObj);
    Style::Panel(*panel, kPanelSize, Style::kPurpleDark);
    Style::PanelChild(panel, "Rim", glm::vec3(0.0f), kPanelSize - glm::vec2(24.0f), Style::kPanel,
                      Style::kPanelRadius - 12.0f);

    m_loadingCircle = GameObject::Create("LoadingCircle", panel);
    m_loadingCircle->transform().SetLocalPosition({0.0f, 70.0f, 0.0f});
    for (int i = 0; i < kSpinnerDots; ++i) {
        // A fading trail of gold dots; turning the whole ring makes it spin.
        const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / kSpinnerDots;
        // Dot 0 gets alpha 1.0 and dot 7 gets 1 - 0.8 * 7 / 8 = 0.3; the size below shrinks with
        // it, from 34 to 34 * 0.72 = 24.48.
        const float fade = 1.0f - 0.8f * static_cast<float>(i) / kSpinnerDots;
        glm::vec4 color = Style::kGold;
        color.a = fade;
        Style::PanelChild(
            m_loadingCircle, "Dot" + std::to_string(i),
            {kSpinnerRadius * std::cos(angle), kSpinnerRadius * std::sin(angle), 0.0f},
            glm::vec2(kSpinnerDot * (0.6f + 0.4f * fade)), color, kSpinnerDot * 0.5f)
            ->raycastTarget = false;
    }

    // Left-aligned in a fixed box that centres the line with its three dots, so that the dots
    // grow without moving the word.
    m_txtLoading =
        Style::Label(panel, "TxtLoading", TEXT_LOADING, {5.0f, -110.0f, 0.0f}, Style::kTitleSize);
    m_txtLoading->alignment = engine::ui::TextAlign::Left;
    m_txtLoading->size = {440.0f, 100.0f};

    m_adsNotice = GameObject::Create("AdsNotice", panel);
    m_adsNotice->transform().SetLocalPosition({0.0f, 0.5f * kPanelSize.y + 70.0f, 0.0f});
    Style::Label(m_adsNotice, "Text", "Getting your video ready", glm::vec3(0.0f), Style::kBodySize,
                 Style::kGold);

    m_btnCancle = GameObject::Create("ButtonCancel", m_loadingObj);
    Style::DressButton(*m_btnCancle, {0.0f, -0.5f * kPanelSize.y - 130.0f, 0.0f}, {360.0f, 130.0f},
                       Style::kRed, "Cancel");
    engine::Handle<UILoadingScreen> self(this);
    m_btnCancle->AddComponent<Gildrun::UIButton>()->AddListener([self] {
        if (UILoadingScreen* screen = self.Get()) screen->OnButtonCancle();
    });

    SetActive(m_adsNotice, false);
    SetActive(m_btnCancle, false);
    SetActive(m_loadingObj, false);
}

void UILoadingScreen::Show() {
    // A new request during a wait gets the full time limit again, while the dots carry on from
    // where they were.
    m_totalTimeWait = 0.0f;
    SetActive(m_loadingObj, true);
    m_isLoading = true;
    ++m_timesShown;
}

void UILoadingScreen::OnLoadingScreen(bool keepLoading, bool isAdsNotice) {
    m_keepLoading = keepLoading;
    Show();
    // Callbacks left from an earlier wait are dropped without being called.
    m_loadingSuccess = nullptr;
    m_loadingFailed = nullptr;
    SetActive(m_btnCancle, false);
    SetActive(m_adsNotice, isAdsNotice);
}

void UILoadingScreen::OnLoadingScreen(Action loadingSuccess, Action loadingFailed,
                                      bool showButtonCancel) {
    Show();
    m_loadingSuccess = std::move(loadingSuccess);
    m_loadingFailed = std::move(loadingFailed);
    SetActive(m_btnCancle, showButtonCancel);
}

// hasActionLoading decides whether a callback runs and resultAction which one: (true, true) picks
// success, (true, false) picks failure, and a false first argument drops both.
void UILoadingScreen::OffLoadingScreen(bool hasActionLoading, bool resultAction) {
    SetActive(m_loadingObj, false);
    m_isLoading = false;
    // Forgotten before they run, so that a callback may start another wait with its own.
    Action success = std::exchange(m_loadingSuccess, nullptr);
    Action failed = std::exchange(m_loadingFailed, nullptr);
    if (!hasActionLoading) return;
    if (resultAction) {
        if (success) success();
    } else if (failed) {
        failed();
    }
}

void UILoadingScreen::OnButtonCancle() {
    // Cancelling counts as a failure, so the failure callback runs if the wait has one.
    OffLoadingScreen(true, false);
}

void UILoadingScreen::OnSceneLoaded() {
    // A scene load ends the wait without running either callback.
    if (m_isLoading && !m_keepLoading) OffLoadingScreen(false, false);
}

void UILoadingScreen::SetText() {
    if (!m_txtLoading) return;
    // Assigned in place: the line changes every step without a new allocation once it has grown.
    m_txtLoading->text.assign(TEXT_LOADING);
    m_txtLoading->text.append(static_cast<std::size_t>(m_dotLoadingText), '.');
}

void UILoadingScreen::Update() {
    if (!m_isLoading) return;
    // Unscaled time keeps the overlay moving and its limit counting while the game itself is
    // paused or slowed.
    const float dt = engine::Time::UnscaledDeltaTime();
    m_timeCount += dt;
    m_totalTimeWait += dt;
    if (m_timeCount >= m_timeAnimation) {
        // The remainder is dropped, so a long frame adds one step and not several.
        m_timeCount = 0.0f;
        // Counts 0, 1, 2, 3 and back to 0, so the line grows to three dots and then starts again
        // with none.
        m_dotLoadingText = (m_dotLoadingText + 1) % 4;
        SetText();
    }
    if (m_loadingCircle)
        m_loadingCircle->transform().Rotate({0.0f, 0.0f, SPIN_DEGREES_PER_SECOND * dt});
    // While the cancel button shows, ending the wait is left to the player and the time limit does
    // not apply.
    const bool cancelShown = m_btnCancle && m_btnCancle->ActiveSelf();
    if (!cancelShown && !m_keepLoading && m_totalTimeWait >= MAX_TIME_LOADING) {
        // Reported as a failure, like a cancel. OffLoadingScreen clears m_isLoading before the
        // callback runs, so the limit cannot fire twice for one wait.
        OffLoadingScreen(true, false);
    }
}

}  // namespace Harbix
