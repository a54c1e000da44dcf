/*
 * Builds the splash and loading screens in code under the scene root they are given. Both builders
 * go through the same helpers for canvas, backdrop and progress bar, add their controller
 * component to the root and store in its fields pointers to the widgets it works with. A
 * World::BuildScope is held for the whole build, because the component is added before its fields
 * are filled in. The loading screen also gets a failure panel, whose buttons call back into the
 * controller through a handle.
 */
#include "game/scenes/startup_scenes.h"

#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/startup/game_initializer.h"
#include "game/startup/loading_scene_controller.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_style.h"

namespace Harbix::Gildrun {
namespace {

using engine::GameObject;
namespace Style = UIStyle;

constexpr glm::vec2 kBarSize{760.0f, 56.0f};

// A full-screen backdrop under everything else on the canvas.
void Backdrop(GameObject* canvas) {
    GameObject* background = GameObject::Create("Background", canvas);
    background->AddComponent<engine::ui::RectTransform>()->SetFill();
    auto* image = background->AddComponent<engine::ui::Image>();
    image->color = Style::kPurpleDark;
    image->raycastTarget = false;
}

// A rounded track with the fill image "LoadingBar" on it, filled from the left.
engine::ui::Image* ProgressBar(GameObject* parent, float y) {
    // The track is 16 units larger than the fill both ways, 776 x 72 around 760 x 56, which leaves
    // an 8 unit border. Its corner radius grows by the same 8, from 28 to 36, so both shapes keep
    // fully round ends.
    Style::PanelChild(parent, "LoadingBarBack", {0.0f, y, 0.0f}, kBarSize + glm::vec2(16.0f),
                      Style::kOutline, 0.5f * kBarSize.y + 8.0f)
        ->raycastTarget = false;
    engine::ui::Image* fill = Style::PanelChild(parent, "LoadingBar", {0.0f, y, 0.0f}, kBarSize,
                                                Style::kGold, 0.5f * kBarSize.y);
    fill->fillMethod = engine::ui::FillMethod::Horizontal;
    // Starts empty to agree with the "0%" label that both callers place below the bar.
    fill->SetFillAmount(0.0f);
    fill->raycastTarget = false;
    return fill;
}

GameObject* MakeCanvas(GameObject* root) {
    GameObject* canvas = GameObject::Create("Canvas", root);
    Style::MakeCanvas(*canvas, 0);
    // Comes before anything the callers add to the canvas, since the backdrop has to lie beneath
    // it.
    Backdrop(canvas);
    return canvas;
}

}  // namespace

GameInitializer* BuildSplashScreen(GameObject* root) {
    engine::World::BuildScope scope;  // the controller wakes with its fields set
    GameObject* canvas = MakeCanvas(root);
    Style::Label(canvas, "Title", "GILDRUN", {0.0f, 260.0f, 0.0f}, 180.0f, Style::kGold)
        ->outlineWidth = 10.0f;
    Style::Label(canvas, "Slogan", "Run to the beat. Get rich!", {0.0f, 110.0f, 0.0f},
                 Style::kBodySize);

    auto* initializer = root->AddComponent<GameInitializer>();
    initializer->m_canvas = canvas;
    // Caption, bar and percent sit 100 units apart at -560, -660 and -760. BuildLoadingScreen
    // repeats these heights, so a change here needs the same change there.
    initializer->m_txtLoading =
        Style::Label(canvas, "LoadingText", "Loading..", {0.0f, -560.0f, 0.0f}, Style::kBodySize);
    initializer->m_imgLoadingPercent = ProgressBar(canvas, -660.0f);
    initializer->m_txtLoadingPercent =
        Style::Label(canvas, "LoadingPercent", "0%", {0.0f, -760.0f, 0.0f}, Style::kSmallSize);
    return initializer;
}

LoadingSceneController* BuildLoadingScreen(GameObject* root) {
    engine::World::BuildScope scope;
    GameObject* canvas = MakeCanvas(root);
    auto* controller = root->AddComponent<LoadingSceneController>();
    // The button listeners keep this handle instead of the raw pointer; when it no longer resolves
    // to a controller, a press does nothing.
    const engine::Handle<LoadingSceneController> self(controller);

    // The whole progress view hangs under one object, so it can be switched as a unit against the
    // failure panel.
    GameObject* loading = GameObject::Create("Loading", canvas);
    Style::Label(loading, "Title", "GILDRUN", {0.0f, 260.0f, 0.0f}, 150.0f, Style::kGold)
        ->outlineWidth = 9.0f;
    Style::Label(loading, "LoadingText", "Loading...", {0.0f, -560.0f, 0.0f}, Style::kBodySize);
    controller->m_objLoading = loading;
    controller->m_imgLoadingPercent = ProgressBar(loading, -660.0f);
    controller->m_txtLoadingPercent =
        Style::Label(loading, "LoadingPercent", "0%", {0.0f, -760.0f, 0.0f}, Style::kSmallSize);

    constexpr glm::vec2 kPanel{1000.0f, 980.0f};
    GameObject* failed = GameObject::Create("LoadingFailed", canvas);
    Style::Panel(*failed, kPanel, Style::kPanel);
    Style::Title(failed, "OOPS!", kPanel.y);
    engine::ui::Text* message =
        Style::Label(failed, "TxtMessage", "Could not load the song. Check your connection.",
                     {0.0f, 170.0f, 0.0f}, 34.0f);
    // A width of 920 leaves 40 units on either side of the 1000 wide panel.
    message->size = {920.0f, 0.0f};

    struct ButtonEntry {
        const char* name;
        const char* caption;
        float y;
        glm::vec4 color;
        void (LoadingSceneController::*handler)();
    };
    // Rows are 180 apart and buttons 150 high, which leaves a gap of 30 between neighbours.
    const ButtonEntry buttons[] = {
        {"ButtonReload", "Retry", -20.0f, Style::kGreen, &LoadingSceneController::OnButtonReload},
        {"ButtonBack", "Home", -200.0f, Style::kPurple, &LoadingSceneController::OnButtonBack},
        {"ButtonCancelDownload", "Cancel", -380.0f, Style::kRed,
         &LoadingSceneController::OnButtonCancelDownload},
    };
    for (const ButtonEntry& entry : buttons) {
        auto* button = GameObject::Create(entry.name, failed)->AddComponent<UIButton>();
        // The handler is copied into the listener because `entry` refers to a local array that is
        // gone once this function returns.
        button->AddListener([self, handler = entry.handler] {
            if (LoadingSceneController* c = self.Get()) (c->*handler)();
        });
        Style::DressButton(button->gameObject(), {0.0f, entry.y, 0.0f}, {560.0f, 150.0f},
                           entry.color, entry.caption);
    }
    controller->m_objLoadingFailed = failed;
    failed->SetActive(false);
    return controller;
}

}  // namespace Harbix::Gildrun
