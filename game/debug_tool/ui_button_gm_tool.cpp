/*
 * Builds the debug button on its own canvas and opens the debug popup when it is pressed.
 * CreateToolButton keeps a handle to the canvas, so repeated calls give back the same one until
 * that handle is empty. Debug mode is checked twice: before anything is built, and again whenever
 * the component is enabled. A press looks up the popup manager at that moment, since the canvas
 * outlives the scene it was made in.
 */
#include "game/debug_tool/ui_button_gm_tool.h"

#include "engine/core/log.h"
#include "engine/core/process_statics.h"
#include "engine/core/transform.h"
#include "game/content/hx_game_config.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_pop_up_manager.h"
#include "game/ui/ui_style.h"

namespace Harbix::Gildrun {
namespace {

// Above the popup layer (10), so the tool stays reachable over any popup.
constexpr int kToolSortingOrder = 40;

// Function-local, so the handle and its reset are set up together on first use. The reset empties
// the handle, and the next CreateToolButton then builds a new canvas.
engine::Handle<engine::GameObject>& ToolCanvas() {
    static engine::Handle<engine::GameObject> canvas;
    static const bool resetRegistered = [] {
        engine::RegisterStaticReset([] { canvas = {}; });
        return true;
    }();
    (void)resetRegistered;
    return canvas;
}

}  // namespace

bool UIButtonGMTool::IsDebugMode() {
    // Without a config the answer is no, so the tool stays hidden rather than showing by default.
    const HxGameConfig* config = HxGameConfig::InstanceIfExists();
    return config && config->IsDebugMode;
}

engine::GameObject* UIButtonGMTool::CreateToolButton() {
    if (!IsDebugMode()) return nullptr;
    if (engine::GameObject* existing = ToolCanvas().Get()) return existing;
    namespace Style = UIStyle;
    engine::GameObject* canvas = engine::GameObject::Create("GMToolCanvas");
    Style::MakeCanvas(*canvas, kToolSortingOrder);
    engine::GameObject::DontDestroyOnLoad(canvas);
    engine::GameObject* button = engine::GameObject::Create("ButtonGMTool", canvas);
    auto* tool = button->AddComponent<UIButtonGMTool>();
    // The listener holds a handle instead of a pointer, so a press after the component is gone
    // does nothing.
    const engine::Handle<UIButtonGMTool> self(tool);
    button->AddComponent<UIButton>()->AddListener([self] {
        if (UIButtonGMTool* t = self.Get()) t->OnButtonGMTool();
    });
    Style::DressButton(*button, {-450.0f, 660.0f, 0.0f}, {160.0f, 120.0f}, Style::kRed, "GM",
                       48.0f);
    ToolCanvas() = canvas;
    return canvas;
}

void UIButtonGMTool::OnEnable() {
    // Covers a button that was not made by CreateToolButton, which has already checked the mode.
    if (!IsDebugMode()) gameObject().SetActive(false);
}

void UIButtonGMTool::OnButtonGMTool() {
    UIPopUpManager* manager = UIPopUpManager::Instance();
    if (!manager) {
        engine::Log::Warning("[GMTool] this scene shows no popups");
        return;
    }
    manager->CreatePopUp<GMManager>(m_popupPath, PopUpAppearType::None,
                                    UIPopUpManager::kDefaultAppearTime, {}, true, true);
}

}  // namespace Harbix::Gildrun
