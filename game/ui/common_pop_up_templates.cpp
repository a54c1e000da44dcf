/*
 * Builds the settings, update and notification popups in code and the canvas layer that shows
 * them. Register files one builder per resource path; when run, a builder gets its panel and close
 * button from MakePopUp, then adds its own labels and buttons and stores in the popup the parts it
 * will change later. CreatePopUpLayer makes the canvas, the dimming background and the parent
 * objects, and hands them to a UIPopUpManager.
 */
#include "game/ui/common_pop_up_templates.h"

#include <string>

#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_pop_up_notification.h"
#include "game/ui/ui_pop_up_setting.h"
#include "game/ui/ui_pop_up_update_game.h"
#include "game/ui/ui_style.h"

namespace Harbix::Gildrun {
namespace {

using engine::GameObject;
using engine::Handle;

// Adds only the button component; callers give it its size, position and look through the UIStyle
// dress functions.
UIButton* AddButton(GameObject* popup, std::string name) {
    return GameObject::Create(std::move(name), popup)->AddComponent<UIButton>();
}

// The popup's panel, with its close button in the top right corner.
template <class P>
P* MakePopUp(std::string_view path, GameObject* parent, glm::vec2 panelSize) {
    // The root is named from the resource path through UIPopUpManager::PopUpName, so a builder
    // must pass the same path it is registered under.
    GameObject* root = GameObject::Create(std::string(UIPopUpManager::PopUpName(path)), parent);
    UIStyle::Panel(*root, panelSize, UIStyle::kPanel);
    P* popup = root->AddComponent<P>();
    popup->m_btnClosePopUp = AddButton(root, "ButtonClose");
    UIStyle::DressCloseButton(popup->m_btnClosePopUp->gameObject(), panelSize);
    return popup;
}

GameObject* BuildSetting(GameObject* parent) {
    constexpr glm::vec2 kPanel{900.0f, 1000.0f};
    auto* popup =
        MakePopUp<UIPopUpSetting>(CommonPopUpTemplates::ResourcePathUIPopUpSetting, parent, kPanel);
    GameObject* root = &popup->gameObject();
    UIStyle::Title(root, "SETTINGS", kPanel.y);
    // The listeners capture a handle and not the pointer, so a tap arriving after the popup is
    // destroyed does nothing.
    Handle<UIPopUpSetting> self(popup);
    const char* names[] = {"ButtonSound", "ButtonMusic", "ButtonVibration"};
    const char* captions[] = {"SOUND", "MUSIC", "VIBRATION"};
    // The index ties everything in a row together: button name, caption, toggle slot and the value
    // given to OnButtonSound. Reordering the rows means changing both arrays and what
    // OnButtonSound expects.
    for (int state = 0; state < 3; ++state) {
        const auto slot = static_cast<std::size_t>(state);
        // Gives rows at 170, -40 and -250. The step of 210 against a row height of 170 leaves a
        // gap of 40 between them.
        const float y = 170.0f - 210.0f * static_cast<float>(state);
        UIStyle::PanelChild(root, std::string("Row") + captions[state], {0.0f, y, 0.0f},
                            {780.0f, 170.0f}, UIStyle::kPurpleDark, 40.0f);
        engine::ui::Text* caption =
            UIStyle::Label(root, std::string("Txt") + captions[state], captions[state],
                           {-140.0f, y, 0.0f}, UIStyle::kBodySize);
        caption->alignment = engine::ui::TextAlign::Left;
        caption->size = {420.0f, 0.0f};
        UIButton* button = AddButton(root, names[state]);
        button->AddListener([self, state] {
            if (UIPopUpSetting* p = self.Get()) p->OnButtonSound(state);
        });
        // The label and image are kept so that the popup can change them later; "ON" and green are
        // only the look it is built with.
        popup->m_txtToggles[slot] = UIStyle::DressButton(button->gameObject(), {230.0f, y, 0.0f},
                                                         {240.0f, 130.0f}, UIStyle::kGreen, "ON");
        // AddButton adds no image itself, so this lookup comes after DressButton.
        popup->m_imageToggles[slot] = button->gameObject().GetComponent<engine::ui::Image>();
    }
    return root;
}

GameObject* BuildUpdateGame(GameObject* parent) {
    constexpr glm::vec2 kPanel{900.0f, 820.0f};
    auto* popup =
        MakePopUp<UIPopUpUpdateGame>(CommonPopUpTemplates::UI_POPUP_UPDATE_GAME, parent, kPanel);
    GameObject* root = &popup->gameObject();
    UIStyle::Title(root, "NEW VERSION", kPanel.y);
    UIStyle::Label(root, "TxtDescription", "A new version of Gildrun\nis ready to play!",
                   {0.0f, 40.0f, 0.0f}, UIStyle::kBodySize);
    Handle<UIPopUpUpdateGame> self(popup);
    UIButton* update = AddButton(root, "ButtonUpdate");
    // Goes through a handle, as in BuildSetting, so the listener can't reach a destroyed popup.
    update->AddListener([self] {
        if (UIPopUpUpdateGame* p = self.Get()) p->OnButtonUpdate();
    });
    UIStyle::DressButton(update->gameObject(), {0.0f, -240.0f, 0.0f}, {520.0f, 160.0f},
                         UIStyle::kGreen, "UPDATE");
    return root;
}

GameObject* BuildNotify(GameObject* parent) {
    constexpr glm::vec2 kPanel{900.0f, 760.0f};
    auto* popup = MakePopUp<UIPopUpNotification>(CommonPopUpTemplates::ResourcePathUIPopUpNotify,
                                                 parent, kPanel);
    GameObject* root = &popup->gameObject();
    // Title and description are built empty and kept in the popup's fields, because one template
    // serves every notification and the texts differ each time.
    popup->m_titleLabel = UIStyle::Title(root, "", kPanel.y);
    popup->m_descriptionLabel =
        UIStyle::Label(root, "TxtDescription", "", {0.0f, 40.0f, 0.0f}, UIStyle::kBodySize);
    Handle<UIPopUpNotification> self(popup);
    UIButton* confirm = AddButton(root, "ButtonConfirm");
    confirm->AddListener([self] {
        // Confirming just closes the popup; no other action is attached to the button here.
        if (UIPopUpNotification* p = self.Get()) p->OnButtonClosePopUp();
    });
    UIStyle::DressButton(confirm->gameObject(), {0.0f, -220.0f, 0.0f}, {440.0f, 160.0f},
                         UIStyle::kGreen, "OK");
    return root;
}

}  // namespace

// Has to run before a popup is requested by one of these paths. Each path is the constant its
// builder also hands to MakePopUp.
void CommonPopUpTemplates::Register() {
    engine::Templates::Register(std::string(ResourcePathUIPopUpSetting), BuildSetting);
    engine::Templates::Register(std::string(UI_POPUP_UPDATE_GAME), BuildUpdateGame);
    engine::Templates::Register(std::string(ResourcePathUIPopUpNotify), BuildNotify);
}

UIPopUpManager* CommonPopUpTemplates::CreatePopUpLayer(GameObject* parent) {
    // The scope lasts until the function returns, so the field assignments at the end must stay
    // inside it.
    engine::World::BuildScope scope;  // the manager wakes with its fields set
    GameObject* canvas = GameObject::Create("PopupCanvas", parent);
    // Above the run's HUD.
    UIStyle::MakeCanvas(*canvas, 10);
    GameObject* background = GameObject::Create("BlackBG", canvas);
    background->AddComponent<engine::ui::RectTransform>()->SetFill();
    // Covers the whole screen and takes the taps meant for what is behind the popup.
    auto* dim = background->AddComponent<engine::ui::Image>();
    dim->color = UIStyle::kDim;
    dim->raycastTarget = true;
    // Starts hidden; while active it would dim the screen and swallow taps even with no popup
    // open. The manager reaches it through m_objBlackBG.
    background->SetActive(false);
    GameObject* popUpParent = GameObject::Create("PopUpParent", canvas);
    GameObject* boardFull = GameObject::Create("BoardFull", canvas);

    auto* manager = canvas->AddComponent<UIPopUpManager>();
    manager->PopupCanvas = canvas;
    manager->m_objBlackBG = background;
    manager->m_tranParent = popUpParent;
    manager->m_tranBoardFull = boardFull;
    // Holds the path under which Register files BuildNotify, not a built object, so the two must
    // use the same constant.
    manager->m_prefBoardNotify = std::string(ResourcePathUIPopUpNotify);
    return manager;
}

}  // namespace Harbix::Gildrun
