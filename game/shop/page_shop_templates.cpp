// The page shop's two templates: the cell (UIPopUpShopSkin::PrefabsItem) and the screen, with
// the item lists, pictures and previews the screen is built with.
#include <array>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/page_swiper.h"
#include "game/shop/item_shop_skin.h"
#include "game/shop/ui_pop_up_shop_skin.h"
#include "game/ui/coin_counter.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_pop_up_manager.h"
#include "game/ui/ui_style.h"

namespace Harbix::Gildrun {
namespace {

using engine::GameObject;
using engine::Handle;
using ItemShop = UIPopUpShopSkin::ItemShop;
namespace Style = UIStyle;

// Item 0 of each kind is free; the rest cost coins or ads.
const std::array<ItemShop, 6> kPetItems = {
    {{0, 0, 0}, {1, 300, 2}, {2, 600, 3}, {3, 1000, 3}, {4, 1500, 4}, {5, 2500, 5}}};
// Entry i carries id i in both tables. Keep it so, because pictures, colours and previews are
// built from the position in the table.
const std::array<ItemShop, 9> kWingItems = {{{0, 0, 0},
                                             {1, 200, 1},
                                             {2, 400, 2},
                                             {3, 600, 2},
                                             {4, 800, 3},
                                             {5, 1000, 3},
                                             {6, 1400, 4},
                                             {7, 1800, 4},
                                             {8, 2500, 5}}};

constexpr float kCellSize = 300.0f;
// Taken from the popup's own spacing, so the page panels are sized with the same step the popup
// declares for its cells.
constexpr float kCellStep = UIPopUpShopSkin::kCellSpacing;
constexpr float kPageHeight = 700.0f;
constexpr float kTabScale = 2.0f;

// One hue per item, shared by its cell picture and its preview.
glm::vec4 ItemColor(int index, bool pet) {
    static constexpr std::array<glm::vec4, 9> kColors = {{{0.96f, 0.42f, 0.36f, 1.0f},
                                                          {0.30f, 0.72f, 0.96f, 1.0f},
                                                          {0.45f, 0.86f, 0.42f, 1.0f},
                                                          {0.98f, 0.74f, 0.22f, 1.0f},
                                                          {0.86f, 0.46f, 0.92f, 1.0f},
                                                          {0.30f, 0.90f, 0.82f, 1.0f},
                                                          {0.98f, 0.56f, 0.78f, 1.0f},
                                                          {0.66f, 0.70f, 1.00f, 1.0f},
                                                          {1.00f, 0.92f, 0.50f, 1.0f}}};
    // Pets start three colours further on, so pet 0 has slot 3 and pet 5 slot 8, while wing 0 has
    // slot 0. The remainder keeps longer lists in range by reusing colours: a pet 6 would get slot
    // 0.
    const std::size_t slot = static_cast<std::size_t>(index + (pet ? 3 : 0)) % kColors.size();
    return kColors[slot];
}

// Players see numbers from 1, so index 0 of the wings reads WING 1, while ids and sprite names
// count from 0.
std::string ItemName(int index, bool pet) {
    return std::string(pet ? "PET " : "WING ") + std::to_string(index + 1);
}

// Both the cell pictures and the previews take their names from here, so the two cannot drift
// apart.
std::string SpriteName(int index, bool pet) {
    return std::string(pet ? "ui_shop_pet_" : "ui_shop_wing_") + std::to_string(index);
}

// Returns the component rather than the new object; callers reach the object through gameObject().
template <class C>
C* AddChild(GameObject* parent, std::string name) {
    return GameObject::Create(std::move(name), parent)->AddComponent<C>();
}

// A square card: highlight behind it, picture, the lock badge with price pills and ad counter,
// and the tick on top. The whole card is the button.
GameObject* BuildCell(GameObject* parent) {
    // The handles set on the cell below are all that ItemShopSkin knows of its parts. It skips an
    // empty handle silently, so a forgotten assignment shows up only as a part that never changes.
    GameObject* root = GameObject::Create("ItemShopSkin", parent);
    auto* cell = root->AddComponent<ItemShopSkin>();
    root->AddComponent<UIButton>();
    Style::Panel(*root, {kCellSize, kCellSize}, Style::kCard, 40.0f);
    // The gold panel is 324 wide and the face over it 300, which leaves a rim of 12 on each side.
    GameObject* highlight =
        &Style::PanelChild(root, "Choose", {}, {kCellSize + 24.0f, kCellSize + 24.0f}, Style::kGold,
                           50.0f)
             ->gameObject();
    // The highlight frames the card: the card's face is drawn again over it.
    Style::PanelChild(highlight, "Face", {}, {kCellSize, kCellSize}, Style::kCard, 40.0f)
        ->raycastTarget = false;
    // The card's parts give up their raycasts so that a tap anywhere on the card reaches the
    // button on the root.
    highlight->GetComponent<engine::ui::Image>()->raycastTarget = false;
    highlight->SetActive(false);
    cell->m_gobjChooses = highlight;

    // A radius of 85 on a 170 square makes the picture a disc. It stays plain white until GetValue
    // gives it a sprite.
    auto* icon = Style::PanelChild(root, "Icon", {0.0f, 20.0f, 0.0f}, {170.0f, 170.0f},
                                   Style::kWhite, 85.0f);
    icon->raycastTarget = false;
    cell->m_spriteIcon = icon;

    // Covers the whole card with a see-through dark layer and starts active, so a new cell counts
    // as closed until something hides this object. The price pills and both labels are its
    // children and vanish with it.
    auto* badge = Style::PanelChild(root, "Lock", {}, {kCellSize, kCellSize},
                                    {0.08f, 0.03f, 0.16f, 0.55f}, 40.0f);
    badge->raycastTarget = false;
    GameObject* lock = &badge->gameObject();
    cell->m_gobjOpens = lock;
    // The two pills share one place and size, and CheckCoinNow shows one or the other. The usable
    // one is active at first.
    auto* enable = Style::PanelChild(lock, "OpenEnable", {0.0f, -100.0f, 0.0f}, {220.0f, 72.0f},
                                     Style::kGoldDark, 36.0f);
    enable->raycastTarget = false;
    cell->m_btnOpenEnable = &enable->gameObject();
    auto* disable = Style::PanelChild(lock, "OpenDisable", {0.0f, -100.0f, 0.0f}, {220.0f, 72.0f},
                                      Style::kGrey, 36.0f);
    disable->raycastTarget = false;
    disable->gameObject().SetActive(false);
    cell->m_btnOpenDisable = &disable->gameObject();
    // The price hangs on the badge, not on a pill, so a single label serves both pills and stays
    // put when they swap.
    cell->m_txtCoinToOpen =
        Style::Label(lock, "TxtCoin", "0", {0.0f, -100.0f, 0.0f}, Style::kSmallSize);
    cell->m_TextAds =
        Style::Label(lock, "TxtAds", "0/0", {0.0f, 105.0f, 0.0f}, Style::kSmallSize, Style::kGold);

    // A child of the card rather than of the badge, because an equipped item shows its tick while
    // its badge is hidden.
    auto* tick = Style::PanelChild(root, "Tick", {105.0f, 105.0f, 0.0f}, {80.0f, 80.0f},
                                   Style::kGreen, 40.0f);
    tick->raycastTarget = false;
    Style::Label(&tick->gameObject(), "Mark", "\u2713", {}, 54.0f);
    tick->gameObject().SetActive(false);
    cell->m_gobjTich = &tick->gameObject();
    return root;
}

// One page of up to six cells, three to a row.
GameObject* BuildCellPage(GameObject* strip, std::string name) {
    GameObject* page = GameObject::Create(std::move(name), strip);
    // Three steps wide and two high for the six cells, with a fully transparent colour, so the
    // panel gives the page its size without being seen.
    Style::Panel(*page, {3.0f * kCellStep, 2.0f * kCellStep}, glm::vec4(0.0f), 0.0f);
    return page;
}

// The strip's pages are a sheet under the finger: it follows the finger past either end and,
// caught while it moves, from the page it is moving to. A release turns one page from a fifth
// of the screen's width (a flick short of that does not) and the move eases over half a second.
engine::ui::PageSwiper* AddStripSwiper(GameObject& strip) {
    auto* swiper = strip.AddComponent<engine::ui::PageSwiper>();
    swiper->pageStep = engine::ui::PageSwiper::PageStep::ScreenWidth;
    swiper->swipeThreshold = 0.2f;
    swiper->turnAtThreshold = true;
    swiper->flicks = false;
    swiper->easeDuration = 0.5f;
    swiper->dragPastEnds = true;
    swiper->dragFromRest = true;
    swiper->maxPages = 2;  // the screen lowers it to what its items fill
    return swiper;
}

// The tab's page: a window onto a strip of two pages that a swipe turns.
void BuildTabPage(GameObject* root, UIPopUpShopSkin* popup, int tab, std::string name) {
    // The value of tab is the slot used throughout the popup: 0 for wings, 1 for pets. Page,
    // swiper and tab button of one kind must share it.
    GameObject* page = GameObject::Create(std::move(name), root);
    page->transform().SetLocalPosition({0.0f, -330.0f, 0.0f});
    GameObject* viewport = GameObject::Create("Viewport", page);
    // The window itself takes no raycasts; the strip inside it does, as that is where the swiper
    // sits.
    Style::Panel(*viewport, {1080.0f, kPageHeight}, glm::vec4(0.0f), 0.0f)->raycastTarget = false;
    GameObject* strip = GameObject::Create("Strip", viewport);
    // The strip fills the window, clips its pages to it and takes drags that start between the
    // cells.
    Style::Panel(*strip, {1080.0f, kPageHeight}, glm::vec4(0.0f), 0.0f);
    // Each tab has its own strip and swiper, so turning the wings' page leaves the pets' page
    // where it was.
    engine::ui::PageSwiper* swiper = AddStripSwiper(*strip);
    // Two pages of six give 12 places: the 6 pets fit on one page, the 9 wings need both. A list
    // of more than 12 items would need another page here and a higher maxPages.
    auto& parents = tab == 1 ? popup->m_listParentPet : popup->m_listParentWing;
    parents[0] = BuildCellPage(strip, "Page1");
    parents[1] = BuildCellPage(strip, "Page2");
    popup->m_totalPage[static_cast<std::size_t>(tab)] = swiper;
    popup->m_listPage[static_cast<std::size_t>(tab)] = page;
}

// Previews: a large picture of every item in the preview window, one shown at a time.
void BuildPreviews(GameObject* preview, std::vector<Handle<GameObject>>& out, std::size_t count,
                   bool pet) {
    // Entries are appended in index order, so out[i] is the preview of item i, provided the list
    // was empty before the call.
    for (std::size_t i = 0; i < count; ++i) {
        const int index = static_cast<int>(i);
        GameObject* item = GameObject::Create((pet ? "Pet" : "Wing") + std::to_string(i), preview);
        // The radius tells the kinds apart: 150 on a 300 square makes a pet's picture a disc, 60
        // makes a wing's a rounded square.
        auto* picture = Style::PanelChild(item, "Picture", {0.0f, 30.0f, 0.0f}, {300.0f, 300.0f},
                                          ItemColor(index, pet), pet ? 150.0f : 60.0f);
        picture->sprite = SpriteName(index, pet);
        picture->raycastTarget = false;
        Style::Label(item, "TxtName", ItemName(index, pet), {0.0f, -185.0f, 0.0f}, Style::kBodySize,
                     Style::kGold);
        // All previews start hidden at the same spot; two active at once would cover each other.
        item->SetActive(false);
        out.emplace_back(item);
    }
}

// Starts hidden, because which of the state buttons applies depends on the chosen item. At 420
// wide, buttons centred at -230 and 230 end at -20 and 20, leaving a gap of 40 between them.
UIButton* StateButton(GameObject* root, std::string name, glm::vec3 at, glm::vec4 color,
                      std::string_view caption, std::function<void()> onClick) {
    auto* button = AddChild<UIButton>(root, std::move(name));
    button->AddListener(std::move(onClick));
    Style::DressButton(button->gameObject(), at, {420.0f, 150.0f}, color, caption, 40.0f);
    button->gameObject().SetActive(false);
    return button;
}

// Fills the popup's data first and then builds the visible parts, storing a handle to each part
// that the popup changes later.
GameObject* BuildScreen(GameObject* parent) {
    GameObject* root = GameObject::Create(
        std::string(UIPopUpManager::PopUpName(UIPopUpShopSkin::ResourcePathUIPopUpShopSkin)),
        parent);
    auto* popup = root->AddComponent<UIPopUpShopSkin>();
    // The listeners keep this handle instead of the pointer, so a tap that outlives the popup
    // finds nothing and is ignored.
    const Handle<UIPopUpShopSkin> self(popup);
    // Turns a member function without arguments into a listener. The returned lambda copies both
    // the handle and the function pointer, so it does not depend on this function's locals.
    auto call = [self](void (UIPopUpShopSkin::*handler)()) {
        return [self, handler] {
            if (UIPopUpShopSkin* p = self.Get()) (p->*handler)();
        };
    };
    popup->m_listItemshops.assign(kPetItems.begin(), kPetItems.end());
    popup->m_listItemWing.assign(kWingItems.begin(), kWingItems.end());
    // Sprites and colours are pushed in the same order as the items, so one index reads the same
    // item from all three lists. The loop takes its length from the table, so a new entry there
    // brings its picture and colour along.
    for (std::size_t i = 0; i < kPetItems.size(); ++i) {
        popup->m_listImageItems.push_back(SpriteName(static_cast<int>(i), true));
        popup->m_listImageColors.push_back(ItemColor(static_cast<int>(i), true));
    }
    for (std::size_t i = 0; i < kWingItems.size(); ++i) {
        popup->m_listImageWingItems.push_back(SpriteName(static_cast<int>(i), false));
        popup->m_listImageWingColors.push_back(ItemColor(static_cast<int>(i), false));
    }

    Style::Panel(*root, {1080.0f, 1920.0f}, Style::kPanel, 0.0f);
    Style::Label(root, "TxtTitle", "SKINS", {0.0f, 840.0f, 0.0f}, Style::kTitleSize, Style::kGold);
    auto* back = AddChild<UIButton>(root, "ButtonBack");
    back->AddListener(call(&UIPopUpShopSkin::OnButtonBack));
    Style::DressBackButton(back->gameObject(), {-410.0f, 840.0f, 0.0f});
    // Inside the narrowest phones' width (9:20).
    popup->m_textcoin = Style::CoinPill(root, {330.0f, 840.0f, 0.0f}, {300.0f, 110.0f}, 54.0f,
                                        Style::kPurpleDark, Style::kWhite);

    GameObject* preview =
        &Style::PanelChild(root, "Preview", {0.0f, 420.0f, 0.0f}, {760.0f, 560.0f},
                           Style::kPurpleDark, Style::kPanelRadius)
             ->gameObject();
    // The counts come from the same tables as the item lists, which gives each item exactly one
    // preview.
    BuildPreviews(preview, popup->m_gobjItemsPet, kPetItems.size(), true);
    BuildPreviews(preview, popup->m_gobjItemsWing, kWingItems.size(), false);

    popup->m_tabColorOpen = Style::kGoldDark;
    popup->m_tabColorOther = Style::kPurple;
    GameObject* tabs = GameObject::Create("Tabs", root);
    tabs->transform().SetLocalPosition({0.0f, 70.0f, 0.0f});
    // The scale applies to offsets as well as sizes: centres at -110 and 110 land at -220 and 220,
    // and tabs 200 wide become 400, which leaves 40 between them.
    tabs->transform().SetLocalScale(glm::vec3(kTabScale, kTabScale, 1.0f));
    // The order is that of the tab slots, wings at 0 and pets at 1, and has to match the
    // BuildTabPage calls below.
    constexpr std::array<std::string_view, 2> kTabNames = {"TabWing", "TabPet"};
    constexpr std::array<std::string_view, 2> kTabCaptions = {"WINGS", "PETS"};
    for (int i = 0; i < 2; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        auto* button = AddChild<UIButton>(tabs, std::string(kTabNames[slot]));
        // The loop variable is captured by value, so each button passes its own slot to the popup.
        button->AddListener([self, i] {
            if (UIPopUpShopSkin* p = self.Get()) p->OnButtonZoomGameObject(i);
        });
        GameObject& b = button->gameObject();
        b.transform().SetLocalPosition({-110.0f + 220.0f * static_cast<float>(i), 0.0f, 0.0f});
        // Slot 0 is drawn in the open tab's colour, so the screen is built with the wings as the
        // open tab. The face is kept in m_buttonTabs so the popup can restyle it.
        auto* face = Style::Panel(b, {200.0f, UIPopUpShopSkin::kTabHeightOther},
                                  i == 0 ? Style::kGoldDark : Style::kPurple, 24.0f);
        b.AddComponent<engine::ui::Button>()->normalColor = glm::vec4(1.0f);
        Style::Label(&b, "Label", kTabCaptions[slot], {}, 30.0f)->outlineWidth = 3.0f;
        popup->m_buttonTabs[slot] = face;
    }

    BuildTabPage(root, popup, 0, "PageWing");
    BuildTabPage(root, popup, 1, "PagePet");

    // The state buttons share this line and partly overlap. Random unlock and open with coins both
    // sit at x 230, and the centred use button reaches from -210 to 210, into the places on either
    // side, so it has to be shown alone.
    constexpr float kStateY = -820.0f;
    popup->m_btnItemState[UIPopUpShopSkin::kRandom] =
        &StateButton(root, "ButtonRandom", {230.0f, kStateY, 0.0f}, Style::kGoldDark,
                     "RANDOM UNLOCK", call(&UIPopUpShopSkin::OnButtonRandom))
             ->gameObject();
    popup->m_btnItemState[UIPopUpShopSkin::kWatchAds] =
        &StateButton(root, "ButtonWatchAds", {-230.0f, kStateY, 0.0f}, Style::kPurple, "WATCH AD",
                     call(&UIPopUpShopSkin::OnButtonWatchAds))
             ->gameObject();
    // Open with coins: a usable face and a greyed one (which takes no taps), the price on top.
    GameObject* open = GameObject::Create("ButtonOpen", root);
    open->transform().SetLocalPosition({230.0f, kStateY, 0.0f});
    open->SetActive(false);
    auto* enable = AddChild<UIButton>(open, "Enable");
    enable->AddListener(call(&UIPopUpShopSkin::OnButtonOpen));
    // The caption is empty because the price is a label of its own, shared by the two faces.
    Style::DressButton(enable->gameObject(), {}, {400.0f, 150.0f}, Style::kGreen, "");
    auto* disable = Style::PanelChild(open, "Disable", {}, {400.0f, 150.0f}, Style::kGrey,
                                      Style::kButtonRadius);
    disable->raycastTarget = false;
    disable->gameObject().SetActive(false);
    // Slot 0 is the usable face and slot 1 the greyed one; code that switches them depends on this
    // order.
    popup->m_gobjOpen = {Handle<GameObject>(&enable->gameObject()),
                         Handle<GameObject>(&disable->gameObject())};
    // Icon and price are added to the container after the faces, so they lie over whichever face
    // is active and stay when the faces swap.
    Style::CoinIcon(open, "CoinIcon", {-95.0f, 0.0f, 0.0f}, 60.0f);
    popup->m_textOpen = Style::Label(open, "TxtOpen", "0", {30.0f, 0.0f, 0.0f}, 54.0f);
    popup->m_btnItemState[UIPopUpShopSkin::kOpenCoin] = open;
    popup->m_btnItemState[UIPopUpShopSkin::kUse] =
        &StateButton(root, "ButtonUse", {0.0f, kStateY, 0.0f}, Style::kGreen, "USE",
                     call(&UIPopUpShopSkin::OnButtonSelection))
             ->gameObject();
    return root;
}

}  // namespace

// Registers the functions that build the templates, not finished objects. It has to run before a
// cell or the screen is created by these names.
void UIPopUpShopSkin::RegisterTemplate() {
    engine::Templates::Register(std::string(PrefabsItem), BuildCell);
    engine::Templates::Register(std::string(ResourcePathUIPopUpShopSkin), BuildScreen);
}

}  // namespace Harbix::Gildrun
