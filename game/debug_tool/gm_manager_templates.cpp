// The debug tool's popup template and the three row parts its list is built from.
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/ui/input_field.h"
#include "engine/ui/recycling_list_view.h"
#include "engine/ui/toggle.h"
#include "game/debug_tool/gm_manager.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_pop_up_manager.h"
#include "game/ui/ui_style.h"

namespace Harbix::Gildrun {
namespace {

using engine::GameObject;
namespace Style = UIStyle;

constexpr std::string_view kHeaderTemplate = "UI/GM_Header";
constexpr std::string_view kInputTemplate = "UI/GM_Input";
constexpr std::string_view kToggleTemplate = "UI/GM_Toggle";
constexpr glm::vec2 kPanelSize{1000.0f, 1760.0f};
// At 120 per row, a height of 1300 shows just under eleven rows at a time.
constexpr glm::vec2 kListSize{920.0f, 1300.0f};
constexpr float kRowHeight = 120.0f;
constexpr float kNameX = -430.0f;  // left edge of the field names

engine::ui::Text* LeftLabel(GameObject* parent, std::string name, float fontSize) {
    engine::ui::Text* text =
        Style::Label(parent, std::move(name), "", {0.0f, 0.0f, 0.0f}, fontSize);
    text->alignment = engine::ui::TextAlign::Left;
    text->size = {560.0f, kRowHeight};
    // Positions are centres: half the 560 width added to -430 puts the centre at -150 and the left
    // edge at -430, 30 inside the 920 wide row panel.
    text->gameObject().transform().SetLocalPosition({kNameX + 280.0f, 0.0f, 0.0f});
    return text;
}

// BindRow finds the parts and their children by name ("Header", "Input", "Toggle", "Name",
// "Field", "Switch") and skips those it cannot find, so a name changed here alone leaves rows
// blank without an error.
GameObject* BuildHeader(GameObject* parent) {
    GameObject* header = GameObject::Create("Header", parent);
    Style::Panel(*header, {kListSize.x, kRowHeight - 16.0f}, Style::kPurpleDark, 30.0f)
        ->raycastTarget = false;
    Style::Label(header, "Title", "", {}, 50.0f, Style::kGold);
    return header;
}

GameObject* BuildInput(GameObject* parent) {
    GameObject* row = GameObject::Create("Input", parent);
    Style::Panel(*row, {kListSize.x, kRowHeight - 12.0f}, Style::kCard, 24.0f)->raycastTarget =
        false;
    LeftLabel(row, "Name", 34.0f);
    GameObject* field = GameObject::Create("Field", row);
    // A width of 380 centred on 250 spans 60 to 440, which ends 20 short of the panel's right edge
    // at 460.
    field->transform().SetLocalPosition({250.0f, 0.0f, 0.0f});
    Style::Panel(*field, {380.0f, 88.0f}, {0.10f, 0.05f, 0.20f, 1.0f}, 18.0f);
    auto* input = field->AddComponent<engine::ui::InputField>();
    input->textComponent = Style::Label(field, "Text", "", {}, 36.0f);
    return row;
}

GameObject* BuildToggle(GameObject* parent) {
    GameObject* row = GameObject::Create("Toggle", parent);
    Style::Panel(*row, {kListSize.x, kRowHeight - 12.0f}, Style::kCard, 24.0f)->raycastTarget =
        false;
    LeftLabel(row, "Name", 34.0f);
    GameObject* sw = GameObject::Create("Switch", row);
    // A width of 140 centred on 370 ends at 440, in line with the right edge of the input fields.
    sw->transform().SetLocalPosition({370.0f, 0.0f, 0.0f});
    Style::Panel(*sw, {140.0f, 88.0f}, Style::kGrey, 44.0f);
    auto* toggle = sw->AddComponent<engine::ui::Toggle>();
    // The green panel covers the grey one at the same size and is the toggle's graphic, so grey is
    // the off look. It takes no raycasts, leaving taps to the switch beneath it.
    auto* on = Style::PanelChild(sw, "On", {}, {140.0f, 88.0f}, Style::kGreen, 44.0f);
    on->raycastTarget = false;
    Style::Label(&on->gameObject(), "Label", "ON", {}, 34.0f);
    toggle->graphic = &on->gameObject();
    return row;
}

// A missing template is logged and gives null; the row is still built from its other parts.
GameObject* Part(std::string_view templateName, GameObject* row) {
    GameObject* part = engine::Templates::Instantiate(templateName, row);
    if (!part) engine::Log::Error("[GMTool] no row template " + std::string(templateName));
    return part;
}

GameObject* BuildPopUp(GameObject* parent) {
    GameObject* root = GameObject::Create(
        std::string(UIPopUpManager::PopUpName(GMManager::ResourcePathGMTool)), parent);
    auto* gm = root->AddComponent<GMManager>();
    // The row builder reads these names from the component each time it makes a row, so they must
    // be set before the list creates its first one.
    gm->m_lable = std::string(kHeaderTemplate);
    gm->m_inputField = std::string(kInputTemplate);
    gm->m_toggle = std::string(kToggleTemplate);
    const engine::Handle<GMManager> self(gm);

    Style::Panel(*root, kPanelSize, Style::kPanel);
    Style::Title(root, "GM TOOL", kPanelSize.y);
    gm->m_btnClosePopUp = GameObject::Create("ButtonClose", root)->AddComponent<UIButton>();
    Style::DressCloseButton(gm->m_btnClosePopUp->gameObject(), kPanelSize);

    GameObject* content = GameObject::Create("Content", root);
    content->transform().SetLocalPosition({0.0f, 20.0f, 0.0f});
    Style::Panel(*content, kListSize, {0.12f, 0.06f, 0.24f, 1.0f}, 30.0f);
    auto* list = content->AddComponent<engine::ui::RecyclingListView>();
    list->rowSize = kRowHeight;
    list->rowBuilder = [self](GameObject& listObject) -> GameObject* {
        GMManager* owner = self.Get();
        GameObject* row = GameObject::Create("Row", &listObject);
        Style::Panel(*row, {kListSize.x, kRowHeight}, glm::vec4(0.0f), 0.0f)->raycastTarget = false;
        // All three parts go into every row because the list may later bind the same object to an
        // entry of another kind. If the popup is gone, the row stays bare.
        if (owner) {
            Part(owner->m_lable, row);
            Part(owner->m_inputField, row);
            Part(owner->m_toggle, row);
        }
        return row;
    };
    // Awake fills the list through this handle, so it has to run after this assignment; with the
    // handle unset it would build m_rows and show nothing.
    gm->m_contentParent = list;

    auto* pageShop = GameObject::Create("ButtonPageShop", root)->AddComponent<UIButton>();
    pageShop->AddListener([self] {
        if (GMManager* g = self.Get()) g->OnButtonPageShop();
    });
    // The list's lower edge is at 20 - 650 = -630 and the panel's at -880; the button spans -695
    // to -825, between the two.
    Style::DressButton(pageShop->gameObject(), {0.0f, -760.0f, 0.0f}, {520.0f, 130.0f},
                       Style::kGoldDark, "PAGE SHOP");
    return root;
}

}  // namespace

// The row templates are looked up by name when a row is built, so all of these must be registered
// before the popup is first opened; their order here does not matter.
void GMManager::RegisterTemplate() {
    engine::Templates::Register(std::string(kHeaderTemplate), BuildHeader);
    engine::Templates::Register(std::string(kInputTemplate), BuildInput);
    engine::Templates::Register(std::string(kToggleTemplate), BuildToggle);
    engine::Templates::Register(std::string(ResourcePathGMTool), BuildPopUp);
}

}  // namespace Harbix::Gildrun
