#include "game/run/ui_pop_up_pause.h"

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "game/run/run_pause.h"
#include "game/ui/pop_up_button.h"
#include "game/ui/ui_hooks.h"
#include "game/ui/ui_pop_up_manager.h"
#include "game/ui/ui_style.h"

namespace Harbix::Gildrun {
namespace {

using engine::GameObject;
using engine::Handle;

// A dark panel headed "PAUSED" with the pause sign, and three stacked buttons: a big green
// resume, then the settings and home, each a thumb tall and most of the panel wide.
GameObject* Build(GameObject* parent) {
    namespace Style = UIStyle;
    constexpr glm::vec2 kPanel{860.0f, 1100.0f};
    constexpr glm::vec2 kButton{620.0f, 170.0f};
    GameObject* root = GameObject::Create(
        std::string(UIPopUpManager::PopUpName(UIPopUpPause::ResourcePathUIPopUpPause)), parent);
    Style::Panel(*root, kPanel, Style::kPanel);
    auto* popup = root->AddComponent<UIPopUpPause>();
    const Handle<UIPopUpPause> self(popup);
    Style::Title(root, "PAUSED", kPanel.y);

    GameObject* sign = GameObject::Create("Sign", root);
    sign->transform().SetLocalPosition({0.0f, 250.0f, 0.0f});
    Style::PanelChild(sign, "Disc", glm::vec3(0.0f), {190.0f, 190.0f}, Style::kPurpleDark, 95.0f)
        ->raycastTarget = false;
    for (float x : {-30.0f, 30.0f}) {
        Style::PanelChild(sign, "Bar", {x, 0.0f, 0.0f}, {36.0f, 100.0f}, Style::kWhite, 10.0f)
            ->raycastTarget = false;
    }

    struct Row {
        const char* name;
        const char* caption;
        float y;
        glm::vec4 color;
        void (UIPopUpPause::*handler)();
    };
    const Row rows[] = {
        {"ButtonResume", "Resume", 40.0f, Style::kGreen, &UIPopUpPause::OnButtonResume},
        {"ButtonSetting", "Settings", -170.0f, Style::kPurple, &UIPopUpPause::OnButtonSetting},
        {"ButtonHome", "Home", -380.0f, Style::kGrey, &UIPopUpPause::OnButtonHome},
    };
    for (const Row& row : rows) {
        GameObject* button = &AddPopUpButton(root, row.name, self, row.handler)->gameObject();
        Style::DressButton(*button, {0.0f, row.y, 0.0f}, kButton, row.color, row.caption,
                           row.y > 0.0f ? 72.0f : Style::kButtonSize);
    }
    return root;
}

}  // namespace

void UIPopUpPause::RegisterTemplate() {
    engine::Templates::Register(std::string(ResourcePathUIPopUpPause), Build);
}

void UIPopUpPause::OnButtonResume() {
    RunPause* pause = RunPause::Instance();
    if (pause && pause->IsLeaving()) return;  // on the way home: the popup stays to the end
    ClosePopUp(true);
    if (pause) pause->OnButtonResume();
}

void UIPopUpPause::OnButtonSetting() {
    UIHooks::PlayButtonSound();
    if (RunPause* pause = RunPause::Instance()) pause->OnButtonSetting();
}

void UIPopUpPause::OnButtonHome() {
    // The popup stays until the scene goes: the run manager's close plays the button sound.
    if (RunPause* pause = RunPause::Instance()) {
        pause->OnButtonHome();
    } else {
        ClosePopUp(true);
    }
}

}  // namespace Harbix::Gildrun
