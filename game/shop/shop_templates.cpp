/*
 * Builds the catalogue shop in code: a row of item cells as a template, and the screen with its
 * top bar, preview stage, state buttons, tabs and grid. Each builder creates objects and stores
 * them in the fields of UIPopUpShop or UIPopUpShopItem, which later fill and switch them. Several
 * of those arrays are read by position, so the order of creation here is part of the contract.
 * Button callbacks hold handles rather than pointers and do nothing once their target is gone.
 * Positions are written for a canvas 1920 units high, then the bar and grid are pinned to its
 * edges.
 */
#include "game/shop/shop_templates.h"

#include <array>
#include <functional>
#include <string>
#include <tuple>
#include <utility>

#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"
#include "game/shop/shop_looks.h"
#include "game/shop/ui_pop_up_shop.h"
#include "game/ui/coin_counter.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_style.h"

namespace Harbix::Gildrun {
namespace {

namespace Style = UIStyle;
using engine::GameObject;
using engine::Handle;

constexpr float kCellSize = 300.0f;
// The distance between cell centres, not the space between them: with cards 300 wide it leaves 30
// units, and 10 between the 320 wide selection borders.
constexpr float kCellGap = 330.0f;
constexpr glm::vec4 kBackground{0.17f, 0.09f, 0.32f, 1.0f};
// Translucent, so a locked item's picture still shows through; the padlock's ring hole uses it
// too.
constexpr glm::vec4 kBlock{0.08f, 0.03f, 0.16f, 0.45f};

// The new button has no face yet. Style::DressButton is called on it afterwards to give it
// position, size, colour and caption.
UIButton* AddButton(GameObject* parent, std::string name, std::function<void()> onClick) {
    auto* button = GameObject::Create(std::move(name), parent)->AddComponent<UIButton>();
    button->AddListener(std::move(onClick));
    return button;
}

// A padlock: a ring over a body with a keyhole.
void Padlock(GameObject* parent, glm::vec3 at, float scale) {
    GameObject* lock = GameObject::Create("Lock", parent);
    lock->transform().SetLocalPosition(at);
    // The parts below are laid out at full size and shrink together: at the cell's scale of 0.6
    // the 92 wide body is about 55 wide.
    lock->transform().SetLocalScale(glm::vec3(scale));
    Style::PanelChild(lock, "Ring", {0.0f, 28.0f, 0.0f}, {64.0f, 70.0f}, Style::kGrey, 32.0f)
        ->raycastTarget = false;
    Style::PanelChild(lock, "RingHole", {0.0f, 24.0f, 0.0f}, {36.0f, 50.0f}, kBlock, 18.0f)
        ->raycastTarget = false;
    Style::PanelChild(lock, "Body", {0.0f, -18.0f, 0.0f}, {92.0f, 72.0f}, Style::kGold, 16.0f)
        ->raycastTarget = false;
    Style::PanelChild(lock, "Keyhole", {0.0f, -16.0f, 0.0f}, {16.0f, 30.0f}, Style::kOutline, 8.0f)
        ->raycastTarget = false;
}

// A green disc with a tick made of two bars.
GameObject* Tick(GameObject* parent, std::string name, glm::vec3 at, float diameter) {
    engine::ui::Image* disc = Style::PanelChild(parent, std::move(name), at, glm::vec2(diameter),
                                                Style::kGreen, 0.5f * diameter);
    disc->raycastTarget = false;
    GameObject* tick = &disc->gameObject();
    // The bars are measured for a disc of 80, and u scales them to the wanted size. At 76, u is
    // 0.95 and the long bar becomes 9.5 by 43.7.
    const float u = diameter / 80.0f;
    engine::ui::Image* shortBar =
        Style::PanelChild(tick, "Short", {-12.0f * u, -4.0f * u, 0.0f}, {10.0f * u, 26.0f * u},
                          Style::kWhite, 5.0f * u);
    // The two bars lean opposite ways so that their lower ends meet near the bottom of the tick.
    shortBar->gameObject().transform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    shortBar->raycastTarget = false;
    engine::ui::Image* longBar = Style::PanelChild(tick, "Long", {8.0f * u, 2.0f * u, 0.0f},
                                                   {10.0f * u, 46.0f * u}, Style::kWhite, 5.0f * u);
    longBar->gameObject().transform().SetLocalEulerAngles({0.0f, 0.0f, -40.0f});
    longBar->raycastTarget = false;
    return tick;
}

// A cell's wing fits its card.
constexpr float kCellWingPixelsPerMetre = 140.0f;

// One cell: selection border, card, picture, lock overlay, ad counter button and tick.
UIPopUpShopItem* BuildCell(GameObject* row, int slot) {
    GameObject* object = GameObject::Create("Item" + std::to_string(slot), row);
    // Slot 1 sits at the row's centre, so slots 0, 1 and 2 land at -330, 0 and 330. Another number
    // of cells would need another offset to stay centred.
    object->transform().SetLocalPosition({kCellGap * static_cast<float>(slot - 1), 0.0f, 0.0f});
    auto* cell = object->AddComponent<UIPopUpShopItem>();
    // The listeners keep this handle instead of the pointer, since they may outlive the cell.
    const Handle<UIPopUpShopItem> self(cell);
    object->AddComponent<UIButton>()->AddListener([self] {
        if (UIPopUpShopItem* c = self.Get()) c->OnSelectItem();
    });
    // The border is 20 units larger than the card created after it, so only a rim of 10 shows on
    // each side. The cell keeps the object so that it can switch the rim with the selection.
    cell->m_imgBoder = &Style::PanelChild(object, "ImgBorder", glm::vec3(0.0f),
                                          glm::vec2(kCellSize + 20.0f), Style::kGold, 50.0f)
                            ->gameObject();
    // The card keeps its raycast target, unlike the decoration laid over it, so it catches the tap
    // that selects the item.
    Style::PanelChild(object, "Card", glm::vec3(0.0f), glm::vec2(kCellSize), Style::kCard, 44.0f);
    Style::PanelChild(object, "Glow", {0.0f, 20.0f, 0.0f}, {200.0f, 200.0f},
                      {1.0f, 1.0f, 1.0f, 0.08f}, 100.0f)
        ->raycastTarget = false;
    // A wing picture is the clasp between two tilted halves drawn in its colour.
    GameObject* wingDecor = GameObject::Create("WingDecor", object);
    wingDecor->transform().SetLocalPosition({0.0f, 20.0f, 0.0f});
    // One pass per side; multiplying x and the angle by -1 or 1 mirrors the halves. The upper one
    // is at -62 turned by 30 degrees on the left, and at 62 turned by -30 on the right.
    for (int side = -1; side <= 1; side += 2) {
        const float x = static_cast<float>(side);
        for (auto [at, size, angle] :
             {std::tuple{glm::vec3(62.0f * x, 12.0f, 0.0f), glm::vec2(100.0f, 160.0f), -30.0f * x},
              std::tuple{glm::vec3(88.0f * x, -40.0f, 0.0f), glm::vec2(64.0f, 104.0f),
                         -62.0f * x}}) {
            engine::ui::Image* half = Style::PanelChild(wingDecor, side < 0 ? "Left" : "Right", at,
                                                        size, Style::kWhite, 0.5f * size.x);
            half->gameObject().transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
            half->raycastTarget = false;
        }
    }
    cell->m_wingDecor = wingDecor;
    // Each wing's own shape, as on the runner; the cell shows the one of its item.
    GameObject* wingShapes = GameObject::Create("WingShapes", object);
    wingShapes->transform().SetLocalPosition({0.0f, 20.0f, 0.0f});
    // All the shapes are made up front and left hidden, so a cell reused for another item only has
    // to switch objects. Their order follows the index given to DrawWing, which is the AvatarID.
    for (std::size_t i = 0; i < ShopLooks::kWingCount; ++i) {
        GameObject* pair = GameObject::Create("Wing" + std::to_string(i), wingShapes);
        ShopLooks::DrawWing(pair, i, {0.0f, -10.0f}, kCellWingPixelsPerMetre);
        pair->SetActive(false);
        cell->m_wingShapes.emplace_back(pair);
    }

    // Created after the wing halves so that the clasp lies over them. Size, colour and radius here
    // are only starting values for a picture that changes with the item.
    engine::ui::Image* avatar = Style::PanelChild(object, "ItemAvatar", {0.0f, 20.0f, 0.0f},
                                                  {180.0f, 180.0f}, Style::kWhite, 0.0f);
    avatar->raycastTarget = false;
    cell->m_itemAvatar = avatar;
    GameObject* avatarObject = &avatar->gameObject();
    // The face hangs under the avatar image, so it moves and hides with the picture it belongs to.
    GameObject* petDecor = GameObject::Create("PetDecor", avatarObject);
    constexpr glm::vec4 kEye{0.10f, 0.06f, 0.12f, 1.0f};
    Style::PanelChild(petDecor, "EyeLeft", {-36.0f, 14.0f, 0.0f}, {22.0f, 30.0f}, kEye, 11.0f)
        ->raycastTarget = false;
    Style::PanelChild(petDecor, "EyeRight", {36.0f, 14.0f, 0.0f}, {22.0f, 30.0f}, kEye, 11.0f)
        ->raycastTarget = false;
    Style::PanelChild(petDecor, "Muzzle", {0.0f, -30.0f, 0.0f}, {84.0f, 56.0f},
                      {1.0f, 0.95f, 0.88f, 1.0f}, 28.0f)
        ->raycastTarget = false;
    Style::PanelChild(petDecor, "Nose", {0.0f, -20.0f, 0.0f}, {28.0f, 18.0f}, kEye, 9.0f)
        ->raycastTarget = false;
    cell->m_petDecor = petDecor;

    engine::ui::Image* block = Style::PanelChild(object, "PanelBlock", glm::vec3(0.0f),
                                                 glm::vec2(kCellSize), kBlock, 44.0f);
    // The dimming sheet covers the whole card, so it must let taps through; otherwise a locked
    // item could not be selected.
    block->raycastTarget = false;
    Padlock(&block->gameObject(), {95.0f, 95.0f, 0.0f}, 0.6f);
    cell->m_panelBlock = &block->gameObject();

    // The ad button is a child of the cell, which is itself a button, and it has its own handler:
    // a press here is for the ad, not for selecting the item.
    UIButton* ads = AddButton(object, "ButtonAds", [self] {
        if (UIPopUpShopItem* c = self.Get()) c->OnClickAds();
    });
    Style::DressButton(ads->gameObject(), {0.0f, -100.0f, 0.0f}, {220.0f, 68.0f}, Style::kPurple,
                       "");
    // The image is used without a check, which relies on DressButton having just put one on the
    // object. Keep this line after that call.
    ads->gameObject().GetComponent<engine::ui::Image>()->cornerRadius = 36.0f;
    Style::PanelChild(&ads->gameObject(), "AdBadge", {-62.0f, 0.0f, 0.0f}, {76.0f, 50.0f},
                      Style::kGold, 14.0f)
        ->raycastTarget = false;
    Style::Label(&ads->gameObject(), "TxtAd", "AD", {-62.0f, 0.0f, 0.0f}, 32.0f);
    cell->m_txtAdsUnlock =
        Style::Label(&ads->gameObject(), "TxtAdsUnlock", "0/0", {36.0f, 0.0f, 0.0f}, 40.0f);
    cell->m_buttonAds = ads;

    cell->m_tickIcon = Tick(object, "TickIcon", {105.0f, 105.0f, 0.0f}, 76.0f);
    return cell;
}

GameObject* BuildRow(GameObject* parent) {
    GameObject* row = GameObject::Create("UIPopUpShopHorizontalItem", parent);
    auto* view = row->AddComponent<UIPopUpShopHorizontalItem>();
    // The component's own m_buttonCount decides how many cells are made. They are stored in slot
    // order, which is how GetCellView fills them from left to right.
    for (int slot = 0; slot < view->m_buttonCount; ++slot) {
        view->m_arrayButton.emplace_back(BuildCell(row, slot));
    }
    return row;
}

// Keeps an object laid out for the reference canvas as far from the top (edge 1) or the bottom
// (edge -1) of the screen on taller screens, where the canvas has room above and below.
void PinToEdge(GameObject* object, float edge) {
    auto* rect = object->AddComponent<engine::ui::RectTransform>();
    // Both anchors sit on the same point, the middle of the top or bottom edge, so sizeDelta is
    // the full size and the local position is an offset from that edge.
    rect->anchorMin = rect->anchorMax = {0.5f, edge > 0.0f ? 1.0f : 0.0f};
    rect->pivot = glm::vec2(0.5f);
    rect->sizeDelta = engine::ui::IntrinsicSize(*object);
    const glm::vec3 p = object->transform().LocalPosition();
    // 960 is half the reference height. A title at y 850 pinned to the top becomes -110, and a
    // panel at -590 pinned to the bottom becomes 370. Call this once per object and after placing
    // it, because a second call would shift it by 960 again.
    object->transform().SetLocalPosition({p.x, p.y - edge * 960.0f, p.z});
}

engine::ui::Image* Fill(GameObject* parent, std::string name, glm::vec4 color) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    object->AddComponent<engine::ui::RectTransform>()->SetFill();
    auto* image = object->AddComponent<engine::ui::Image>();
    image->color = color;
    return image;
}

}  // namespace

void ShopTemplates::Register() {
    // ROW is also the name BuildScreen stores in m_scrollItemView, and the list's row builder
    // instantiates rows by it.
    if (!engine::Templates::Exists(ROW)) engine::Templates::Register(std::string(ROW), BuildRow);
}

// Creation runs from back to front, and the returned shop has its fields filled but no data yet.
// Catalogue items, prices, captions and the chosen tab arrive with its first RefreshUI.
UIPopUpShop* ShopTemplates::BuildScreen(GameObject* parent) {
    engine::World::BuildScope scope;  // the screen wakes with its fields set
    GameObject* canvas = GameObject::Create("Canvas", parent);
    Style::MakeCanvas(*canvas, 0);
    // Backdrop: a deep purple screen with soft light behind the preview.
    Fill(canvas, "Background", kBackground);
    GameObject* root = GameObject::Create("UIPopUpShop", canvas);
    // The whole canvas, so that the top bar and the grid can hold to its edges.
    root->AddComponent<engine::ui::RectTransform>()->SetFill();
    auto* shop = root->AddComponent<UIPopUpShop>();
    const Handle<UIPopUpShop> self(shop);
    // Turns a handler of UIPopUpShop into a listener that looks the shop up at each press and
    // skips the call when it is gone.
    auto call = [self](void (UIPopUpShop::*handler)()) {
        return [self, handler] {
            if (UIPopUpShop* s = self.Get()) (s->*handler)();
        };
    };
    shop->m_scrollItemView = std::string(ROW);
    // Only stored here; ShowTabButtons paints the tab faces with them.
    shop->m_tabActiveColor = Style::kGoldDark;
    shop->m_tabIdleColor = Style::kPurple;

    Style::PanelChild(root, "Halo", {0.0f, 520.0f, 0.0f}, {900.0f, 900.0f},
                      {0.55f, 0.35f, 0.95f, 0.12f}, 450.0f)
        ->raycastTarget = false;

    // Top bar: back, title, balance.
    Style::PanelChild(root, "TopBar", {0.0f, 860.0f, 0.0f}, {1080.0f, 200.0f}, Style::kPurpleDark,
                      0.0f);
    Style::DressBackButton(
        AddButton(root, "ButtonBack", call(&UIPopUpShop::OnButtonBack))->gameObject(),
        {-410.0f, 850.0f, 0.0f});
    Style::Label(root, "TxtTitle", "SHOP", {-40.0f, 850.0f, 0.0f}, 96.0f, Style::kGold)
        ->outlineWidth = 7.0f;
    // Inside the narrowest phones' width (9:20).
    shop->m_txtPlayerCoin = Style::CoinPill(root, {320.0f, 850.0f, 0.0f}, {320.0f, 110.0f}, 56.0f,
                                            kBackground, Style::kWhite, {.text = "TxtPlayerCoin"});
    UIButton* coinTest = AddButton(root, "ButtonCoinTest", call(&UIPopUpShop::OnButtonAddCoin));
    Style::DressButton(coinTest->gameObject(), {330.0f, 720.0f, 0.0f}, {220.0f, 120.0f},
                       Style::kGreen, "+10000", 40.0f);
    // These are looked up by name because CoinPill creates more than the text it returns. A name
    // that is not found is skipped, so renaming an object silently leaves it unpinned. TopBar is
    // absent because it is stretched instead.
    for (const char* name :
         {"ButtonBack", "TxtTitle", "CoinBar", "CoinIcon", "TxtPlayerCoin", "ButtonCoinTest"}) {
        if (engine::Transform* top = root->transform().Find(name))
            PinToEdge(&top->gameObject(), 1.0f);
    }
    // The bar's colour reaches both sides of a landscape screen and the top of a tall one.
    if (engine::Transform* bar = root->transform().Find("TopBar")) {
        auto* rect = bar->gameObject().AddComponent<engine::ui::RectTransform>();
        // With anchors at both top corners, a width delta of 0 means the full canvas width. The
        // pivot on the top edge and the zero position then hang the 200 units straight down from
        // the top.
        rect->anchorMin = {0.0f, 1.0f};
        rect->anchorMax = {1.0f, 1.0f};
        rect->pivot = {0.5f, 1.0f};
        rect->sizeDelta = {0.0f, 200.0f};
        bar->SetLocalPosition(glm::vec3(0.0f));
    }
    // Kept so that Start can hide the button outside debug mode.
    shop->m_buttonCoinTest = &coinTest->gameObject();

    // Preview stage.
    Style::PanelChild(root, "PreviewPanel", {0.0f, 420.0f, 0.0f}, {980.0f, 560.0f}, Style::kPanel);
    Style::PanelChild(root, "Stage", {0.0f, 240.0f, 0.0f}, {560.0f, 90.0f}, Style::kPurpleDark,
                      45.0f)
        ->raycastTarget = false;
    GameObject* wingParent = GameObject::Create("WingParent", root);
    wingParent->transform().SetLocalPosition({0.0f, 440.0f, 0.0f});
    shop->m_wingParent = wingParent;
    shop->m_wingItemView = ShopLooks::WingPreview(wingParent);
    // The children come in AvatarID order, so an index into m_arrayWing is an AvatarID, which is
    // what ShowPreview compares.
    for (engine::Transform* pair : shop->m_wingItemView->transform().Children())
        shop->m_arrayWing.emplace_back(&pair->gameObject());
    shop->m_arrayWingMaterial = ShopLooks::WingColors();
    GameObject* petParent = GameObject::Create("PetParent", root);
    petParent->transform().SetLocalPosition({0.0f, 420.0f, 0.0f});
    shop->m_petParent = petParent;
    // Stored in catalogue order and all left active; ShowPreview switches off all but the selected
    // one when the pet tab is shown.
    for (std::size_t i = 0; i < ShopLooks::kPetCount; ++i) {
        shop->m_arrayPet.emplace_back(ShopLooks::PetPreview(petParent, i));
    }
    shop->m_arrayWingSprites = ShopLooks::WingPictures();
    shop->m_arrayPetSprites = ShopLooks::PetPictures();

    // State buttons: coin unlock and ad unlock side by side, or select, or the equipped mark.
    constexpr float kStateY = 45.0f;
    UIButton* coin = AddButton(root, "ButtonUnlockCoin", call(&UIPopUpShop::OnButtonUnlockCoin));
    GameObject* c = &coin->gameObject();
    // Centred at -245 and 450 wide, this spans -470 to -20, and the ad button mirrors it at 20 to
    // 470. Select and the equipped mark lie across the middle and overlap both, so the two sets
    // must not show together.
    Style::DressButton(*c, {-245.0f, kStateY, 0.0f}, {450.0f, 170.0f}, Style::kGoldDark, "");
    // Caption and price are placeholders that DisplayStateItemSelection rewrites for a locked
    // item.
    shop->m_textCoinToRandom = Style::Label(c, "TxtCoinToRandom", UIPopUpShop::TextUnlock,
                                            {0.0f, 36.0f, 0.0f}, UIPopUpShop::kPetCoinCaptionSize);
    Style::CoinIcon(c, "CoinIcon", {-70.0f, -34.0f, 0.0f}, 56.0f);
    shop->m_txtCoinUnlock = Style::Label(c, "TxtCoinUnlock", "0", {25.0f, -34.0f, 0.0f}, 52.0f);
    UIButton* ads = AddButton(root, "ButtonUnlockAds", call(&UIPopUpShop::OnButtonRandomAds));
    GameObject* a = &ads->gameObject();
    Style::DressButton(*a, {245.0f, kStateY, 0.0f}, {450.0f, 170.0f}, Style::kPurple, "");
    shop->m_textAdsToRandom = Style::Label(a, "TxtAdsToRandom", UIPopUpShop::TextUnlock,
                                           {0.0f, 36.0f, 0.0f}, UIPopUpShop::kWingCoinCaptionSize);
    Style::PanelChild(a, "AdBadge", {-80.0f, -34.0f, 0.0f}, {84.0f, 54.0f}, Style::kGold, 14.0f)
        ->raycastTarget = false;
    Style::Label(a, "TxtAd", "AD", {-80.0f, -34.0f, 0.0f}, 36.0f);
    Style::Label(a, "TxtFree", "FREE", {40.0f, -34.0f, 0.0f}, 48.0f, Style::kGold);
    UIButton* select = AddButton(root, "ButtonSelect", call(&UIPopUpShop::OnButtonSelect));
    Style::DressButton(select->gameObject(), {0.0f, kStateY, 0.0f}, {560.0f, 170.0f}, Style::kGreen,
                       "EQUIP", 70.0f);
    engine::ui::Image* equipped = Style::PanelChild(root, "ImgEquipped", {0.0f, kStateY, 0.0f},
                                                    {560.0f, 150.0f}, Style::kPurpleDark, 75.0f);
    Style::Label(&equipped->gameObject(), "TxtEquipped", "EQUIPPED", {40.0f, 0.0f, 0.0f}, 60.0f,
                 Style::kGold);
    Tick(&equipped->gameObject(), "Tick", {-190.0f, 0.0f, 0.0f}, 80.0f);
    // The order matters: DisplayStateItemSelection addresses these by CoinUnlock, AdsUnlock,
    // Select and Equipped. A new entry must match those indices.
    shop->m_arrayButtonState = {c, a, &select->gameObject(), &equipped->gameObject()};

    // Tabs, wings first.
    constexpr std::array<std::string_view, 2> kTabs = {"WINGS", "PETS"};
    for (int i = 0; i < 2; ++i) {
        UIButton* tab =
            AddButton(root, std::string("ButtonTab") + std::string(kTabs[i]), [self, i] {
                if (UIPopUpShop* s = self.Get()) s->OnButtonChangeTabView(i);
            });
        Style::DressButton(
            tab->gameObject(), {-250.0f + 500.0f * static_cast<float>(i), -130.0f, 0.0f},
            {470.0f, 130.0f}, Style::kPurple, kTabs[static_cast<std::size_t>(i)], 60.0f);
        shop->m_buttonTabs.emplace_back(tab->gameObject().GetComponent<engine::ui::Image>());
    }

    // The grid.
    // The grid holds to the bottom edge.
    PinToEdge(&Style::PanelChild(root, "GridPanel", {0.0f, -590.0f, 0.0f}, {1040.0f, 740.0f},
                                 Style::kPurpleDark, 48.0f)
                   ->gameObject(),
              -1.0f);
    // An object of its own, separate from the panel behind it but at the same height and pinned to
    // the same edge, so the two stay together on tall screens.
    GameObject* viewport = GameObject::Create("Scroller", root);
    viewport->transform().SetLocalPosition({0.0f, -590.0f, 0.0f});
    PinToEdge(viewport, -1.0f);
    // The viewport has no image to take a size from, so the size is set by hand after PinToEdge
    // has added the rect. It is 10 units smaller than the panel on every side.
    viewport->GetComponent<engine::ui::RectTransform>()->sizeDelta = {1020.0f, 720.0f};
    auto* list = viewport->AddComponent<engine::ui::RecyclingListView>();
    // A starting height; SetUp replaces it with GetCellViewSize and also installs the builder and
    // binder that the list needs to make rows.
    list->rowSize = static_cast<float>(shop->m_songSize);
    shop->m_scroller = list;
    return shop;
}

}  // namespace Harbix::Gildrun
