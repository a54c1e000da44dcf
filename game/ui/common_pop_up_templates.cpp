#include "game/ui/common_pop_up_templates.h"

#include <string>

#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_pop_up_notification.h"
#include "game/ui/ui_pop_up_setting.h"
#include "game/ui/ui_pop_up_update_game.h"

namespace Harbix::Gildrun {
namespace {

using engine::GameObject;
using engine::Handle;

UIButton* AddButton(GameObject* popup, std::string name) {
    return GameObject::Create(std::move(name), popup)->AddComponent<UIButton>();
}

template <class P>
P* MakePopUp(std::string_view path, GameObject* parent) {
    GameObject* root = GameObject::Create(std::string(UIPopUpManager::PopUpName(path)), parent);
    P* popup = root->AddComponent<P>();
    popup->m_btnClosePopUp = AddButton(root, "ButtonClose");
    return popup;
}

GameObject* BuildSetting(GameObject* parent) {
    auto* popup =
        MakePopUp<UIPopUpSetting>(CommonPopUpTemplates::ResourcePathUIPopUpSetting, parent);
    Handle<UIPopUpSetting> self(popup);
    const char* names[] = {"ButtonSound", "ButtonMusic", "ButtonVibration"};
    for (int state = 0; state < 3; ++state) {
        AddButton(&popup->gameObject(), names[state])->AddListener([self, state] {
            if (UIPopUpSetting* p = self.Get()) p->OnButtonSound(state);
        });
    }
    return &popup->gameObject();
}

GameObject* BuildUpdateGame(GameObject* parent) {
    auto* popup = MakePopUp<UIPopUpUpdateGame>(CommonPopUpTemplates::UI_POPUP_UPDATE_GAME, parent);
    Handle<UIPopUpUpdateGame> self(popup);
    AddButton(&popup->gameObject(), "ButtonUpdate")->AddListener([self] {
        if (UIPopUpUpdateGame* p = self.Get()) p->OnButtonUpdate();
    });
    return &popup->gameObject();
}

GameObject* BuildNotify(GameObject* parent) {
    auto* popup =
        MakePopUp<UIPopUpNotification>(CommonPopUpTemplates::ResourcePathUIPopUpNotify, parent);
    Handle<UIPopUpNotification> self(popup);
    AddButton(&popup->gameObject(), "ButtonConfirm")->AddListener([self] {
        if (UIPopUpNotification* p = self.Get()) p->OnButtonClosePopUp();
    });
    return &popup->gameObject();
}

}  // namespace

void CommonPopUpTemplates::Register() {
    engine::Templates::Register(std::string(ResourcePathUIPopUpSetting), BuildSetting);
    engine::Templates::Register(std::string(UI_POPUP_UPDATE_GAME), BuildUpdateGame);
    engine::Templates::Register(std::string(ResourcePathUIPopUpNotify), BuildNotify);
}

UIPopUpManager* CommonPopUpTemplates::CreatePopUpLayer(GameObject* parent) {
    engine::World::BuildScope scope;  // the manager wakes with its fields set
    GameObject* canvas = GameObject::Create("PopupCanvas", parent);
    GameObject* background = GameObject::Create("BlackBG", canvas);
    background->SetActive(false);
    GameObject* popUpParent = GameObject::Create("PopUpParent", canvas);
    GameObject* boardFull = GameObject::Create("BoardFull", canvas);

    auto* manager = canvas->AddComponent<UIPopUpManager>();
    manager->PopupCanvas = canvas;
    manager->m_objBlackBG = background;
    manager->m_tranParent = popUpParent;
    manager->m_tranBoardFull = boardFull;
    manager->m_prefBoardNotify = std::string(ResourcePathUIPopUpNotify);
    return manager;
}

}  // namespace Harbix::Gildrun
