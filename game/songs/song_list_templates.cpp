/*
 * Builds the song list's look in code: a row template, and the screen whose recycling list makes
 * its rows from that template. Each builder creates the objects and stores their parts in the
 * fields of the component it serves, UISongListItem for a row and UISongList for the screen, which
 * then work on those parts. Taps travel the other way, through callbacks that hold a handle to the
 * component and do nothing once it is gone. The template has to be registered before the list
 * makes its first row, so building the screen starts with that. Row positions are canvas units
 * from the row's centre, x to the right and y up.
 */
#include "game/songs/song_list_templates.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/recycling_list_view.h"
#include "game/songs/ui_song_list_item.h"
#include "game/ui/coin_counter.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_style.h"

namespace Harbix::Gildrun {
namespace {

namespace Style = UIStyle;
using engine::GameObject;
using engine::Handle;

constexpr glm::vec4 kBackdrop{0.13f, 0.06f, 0.26f, 1.0f};
constexpr glm::vec4 kHeader{0.27f, 0.14f, 0.50f, 1.0f};
constexpr glm::vec4 kDiscRim{0.09f, 0.05f, 0.16f, 1.0f};
constexpr glm::vec4 kAuthor{0.82f, 0.76f, 0.96f, 1.0f};
constexpr glm::vec4 kPink{0.96f, 0.33f, 0.55f, 1.0f};
// Also the tint of entry 0 in the star and favorite sprite pairs, so a freshly built row already
// matches its "off" state.
constexpr glm::vec4 kEmptyBadge{0.20f, 0.11f, 0.36f, 1.0f};
// The list's row height is 230, so a panel 206 tall leaves a gap of 24 between neighbours.
// Changing the height here without kSongSize changes that gap. The half width, 505, is the limit
// for everything placed on the row.
constexpr glm::vec2 kRowSize{1010.0f, 206.0f};
constexpr glm::vec2 kRowButton{250.0f, 120.0f};
constexpr glm::vec2 kDownloadMark{250.0f, 46.0f};
constexpr glm::vec4 kCloud{0.20f, 0.42f, 0.86f, 1.0f};

// Makes a child object that reacts to taps but has no look yet; the caller dresses it and sets its
// place. The component is returned so that the caller can reach the object through gameObject().
UIButton* AddButton(GameObject* parent, std::string name, std::function<void()> onClick) {
    auto* button = GameObject::Create(std::move(name), parent)->AddComponent<UIButton>();
    button->AddListener(std::move(onClick));
    return button;
}

// Left-aligned text in a box of `width` whose left edge sits at `left` on the row.
engine::ui::Text* RowLabel(GameObject* row, std::string name, float left, float y, float width,
                           float fontSize, glm::vec4 color) {
    // The label is placed by its centre, so half the width is added to `left`: the song name, with
    // left -285 and width 440, is centred at -65 and ends at 155. The box is a quarter taller than
    // the font size, 62.5 for a font of 50.
    engine::ui::Text* text =
        Style::Label(row, std::move(name), "", {left + 0.5f * width, y, 0.0f}, fontSize, color);
    text->alignment = engine::ui::TextAlign::Left;
    text->size = {width, fontSize * 1.25f};
    return text;
}

// A round badge that lets taps through, with a glyph on it.
engine::ui::Image* Badge(GameObject* parent, std::string name, glm::vec3 local, float diameter,
                         glm::vec4 color, std::string_view glyph, float glyphSize) {
    // A corner radius of half the diameter turns the square panel into a circle, for instance 62
    // for the 124 wide groove.
    engine::ui::Image* badge = Style::PanelChild(parent, std::move(name), local,
                                                 {diameter, diameter}, color, 0.5f * diameter);
    badge->raycastTarget = false;
    // With an empty glyph no label child is made and glyphSize plays no part, which is why the
    // plain discs pass 0.
    if (!glyph.empty()) Style::Label(&badge->gameObject(), "Glyph", glyph, {}, glyphSize);
    return badge;
}

// The disc the preview spins: a coloured record with grooves, a label stripe that shows the
// turn, and a hole; the download ring sits behind it.
void BuildDisc(UISongListItem* item, GameObject* row, const Handle<UISongListItem>& self) {
    // The whole disc is one button. The pictures on it have raycastTarget off, so a tap on them
    // reaches this object instead of stopping at the picture.
    UIButton* listen = AddButton(row, "ButtonListening", [self] {
        if (UISongListItem* r = self.Get()) r->OnButtonListening();
    });
    GameObject* holder = &listen->gameObject();
    holder->transform().SetLocalPosition({-400.0f, 0.0f, 0.0f});
    Style::Panel(*holder, {180.0f, 180.0f}, kDiscRim, 90.0f);

    // The ring is as wide as the holder, 180, and the disc made after it is 156, so a band of 12
    // units stays visible around the disc. Radial fill lets that band show the download's
    // progress.
    engine::ui::Image* ring = Style::PanelChild(holder, "ImageDownloadingPreview", {},
                                                {180.0f, 180.0f}, Style::kGold, 90.0f);
    ring->fillMethod = engine::ui::FillMethod::Radial;
    ring->raycastTarget = false;
    item->m_imgDownloadingPreview = ring;

    engine::ui::Image* disc =
        Style::PanelChild(holder, "ImageCD", {}, {156.0f, 156.0f}, Style::kGold, 78.0f);
    disc->raycastTarget = false;
    item->m_imgCD = disc;
    GameObject* d = &disc->gameObject();
    // The groove, stripe, label and hole are children of the disc so that they turn with it. The
    // two icons further down hang on the holder and stay upright.
    Badge(d, "Groove", {}, 124.0f, {0.0f, 0.0f, 0.0f, 0.22f}, "", 0.0f);
    Style::PanelChild(d, "Stripe", {}, {150.0f, 16.0f}, {1.0f, 1.0f, 1.0f, 0.35f}, 8.0f)
        ->raycastTarget = false;
    Badge(d, "Label", {}, 62.0f, {1.0f, 1.0f, 1.0f, 0.9f}, "", 0.0f);
    Badge(d, "Hole", {}, 20.0f, kDiscRim, "", 0.0f);

    Badge(holder, "IconPreview", {60.0f, -60.0f, 0.0f}, 60.0f, Style::kPurple, "\xE2\x96\xB6",
          30.0f);
    // Same place and diameter as IconPreview and created after it, so while it is active it takes
    // that badge's spot. Its object is stored so that the item can switch it.
    item->m_objPlaying = &Badge(holder, "ObjPlaying", {60.0f, -60.0f, 0.0f}, 60.0f, Style::kGreen,
                                "\xE2\x99\xAA", 36.0f)
                              ->gameObject();
}

// Puts four buttons on one slot at the right of the row and stores each in the item, which has to
// choose the one to show. The slot is centred at 355 and 250 wide, so it runs from 230 to 480,
// inside the row's edge at 505.
void BuildButtons(UISongListItem* item, GameObject* row, const Handle<UISongListItem>& self) {
    // Turns a member function of the item into a tap callback. The handle is copied into the
    // callback because the one passed in is a local of BuildRow and is gone when the row is
    // finished.
    auto call = [self](void (UISongListItem::*handler)()) {
        return [self, handler] {
            if (UISongListItem* r = self.Get()) (r->*handler)();
        };
    };
    const glm::vec3 slot(355.0f, 0.0f, 0.0f);
    GameObject* play =
        &AddButton(row, "ButtonPlay", call(&UISongListItem::OnButtonPlay))->gameObject();
    Style::DressButton(*play, slot, kRowButton, Style::kGreen, "PLAY");
    item->m_btnPlay = play;

    // Same look and same handler as ButtonPlay, but a separate object and field, so the item can
    // tell the two cases apart.
    GameObject* unlocked =
        &AddButton(row, "ButtonPlayByUnlock", call(&UISongListItem::OnButtonPlay))->gameObject();
    Style::DressButton(*unlocked, slot, kRowButton, Style::kGreen, "PLAY");
    item->m_btnPlayByUnlock = unlocked;

    GameObject* ads =
        &AddButton(row, "ButtonAds", call(&UISongListItem::OnButtonUnlockAds))->gameObject();
    // The caption is left empty because the badge and the shifted label below take its place; the
    // coin button does the same with its icon and price.
    Style::DressButton(*ads, slot, kRowButton, Style::kPurple, "");
    Badge(ads, "AdTag", {-90.0f, 0.0f, 0.0f}, 58.0f, Style::kGold, "AD", 26.0f);
    Style::Label(ads, "Label", "UNLOCK", {28.0f, 0.0f, 0.0f}, 38.0f);
    item->m_btnAds = ads;

    GameObject* coin =
        &AddButton(row, "ButtonBuyCoin", call(&UISongListItem::OnButtonBuyCoin))->gameObject();
    Style::DressButton(*coin, slot, kRowButton, Style::kGoldDark, "");
    Style::CoinIcon(coin, "CoinIcon", {-72.0f, 0.0f, 0.0f}, 56.0f);
    item->m_txtPrice = Style::Label(coin, "TxtPrice", "0", {28.0f, 0.0f, 0.0f}, 52.0f);
    item->m_btnBuyCoin = coin;

    // A tag on the button's top edge: this song comes from the file store. It lets taps
    // through to the button under it.
    engine::ui::Image* mark =
        Style::PanelChild(row, "DownloadMark", slot + glm::vec3(0.0f, 76.0f, 0.0f), kDownloadMark,
                          kCloud, 0.5f * kDownloadMark.y);
    mark->raycastTarget = false;
    GameObject* markObject = &mark->gameObject();
    // The icon's centre is 26 from the tag's left edge, at -99, and it reaches to -80. The caption
    // box is 190 wide around 20, so it starts at -75 and clears the icon.
    Badge(markObject, "Icon", {-0.5f * kDownloadMark.x + 26.0f, 0.0f, 0.0f}, 38.0f, Style::kGold,
          "\xE2\x86\x93", 28.0f);
    engine::ui::Text* caption = Style::Label(markObject, "Text", UISongListItem::DOWNLOAD_MARK_TEXT,
                                             {20.0f, 0.0f, 0.0f}, 28.0f, Style::kWhite);
    caption->size = {kDownloadMark.x - 60.0f, kDownloadMark.y};
    caption->raycastTarget = false;
    item->m_objDownloadMark = markObject;
    item->m_txtDownloadMark = caption;
    // A new row starts without the tag, so a song that needs it has to have it switched on.
    markObject->SetActive(false);
}

// Instantiation function of the row template: makes one complete row under `parent`, with
// placeholder texts and tints but no song. A field left unset here stays empty in every row of the
// list.
GameObject* BuildRow(GameObject* parent) {
    GameObject* row = GameObject::Create("UISongListItem", parent);
    auto* item = row->AddComponent<UISongListItem>();
    const Handle<UISongListItem> self(item);
    item->m_imgBG = Style::Panel(*row, kRowSize, Style::kCard, 46.0f);
    // Each entry pairs a sprite name with the tint that stands for it. The lists belong to the
    // item, which picks from them.
    item->m_sprsBG = {{"ui_songlist_bg_0", {0.42f, 0.26f, 0.70f, 1.0f}},
                      {"ui_songlist_bg_1", {0.36f, 0.22f, 0.63f, 1.0f}},
                      {"ui_songlist_bg_2", {0.47f, 0.25f, 0.66f, 1.0f}}};
    item->m_sprsCD = {{"ui_cd_0", Style::kGold},
                      {"ui_cd_1", {0.25f, 0.80f, 0.85f, 1.0f}},
                      {"ui_cd_2", kPink},
                      {"ui_cd_3", {0.98f, 0.55f, 0.20f, 1.0f}},
                      {"ui_cd_4", {0.35f, 0.55f, 0.98f, 1.0f}}};
    item->m_sprsCDTheme = {{"ui_cd_theme_0", {0.95f, 0.95f, 0.98f, 1.0f}},
                           {"ui_cd_theme_1", {0.15f, 0.15f, 0.18f, 1.0f}}};
    // The top edge catches the light.
    Style::PanelChild(row, "Shine", {0.0f, 0.5f * kRowSize.y - 10.0f, 0.0f},
                      {kRowSize.x - 80.0f, 8.0f}, {1.0f, 1.0f, 1.0f, 0.12f}, 4.0f)
        ->raycastTarget = false;

    BuildDisc(item, row, self);
    item->m_txtSongIndex =
        RowLabel(row, "TxtSongIndex", -285.0f, 58.0f, 200.0f, 34.0f, Style::kGold);
    item->m_txtName = RowLabel(row, "TxtName", -285.0f, 2.0f, 440.0f, 50.0f, Style::kWhite);
    item->m_txtAuthor = RowLabel(row, "TxtAuthor", -285.0f, -50.0f, 440.0f, 34.0f, kAuthor);
    item->m_txtAuthor->outlineWidth = 3.0f;

    // Entry 0 is the off look and entry 1 the on look; the favorite pair below keeps the same
    // order.
    item->m_sprStar = {SongListSprite{"ui_star_off", kEmptyBadge},
                       SongListSprite{"ui_star_on", Style::kGold}};
    // Stars are 50 apart: k = 0 sits at -55, k = 1 at -5, k = 2 at 45. The favorite button begins
    // at 83, so a fourth star, at 95, would run into it.
    for (int k = 0; k < UISongListItem::kStarCount; ++k) {
        item->m_imgStars[static_cast<std::size_t>(k)] =
            Badge(row, "ImageStar" + std::to_string(k),
                  {-55.0f + 50.0f * static_cast<float>(k), 58.0f, 0.0f}, 44.0f, kEmptyBadge,
                  "\xE2\x98\x85", 30.0f);
    }

    UIButton* favorite = AddButton(row, "ButtonFavorite", [self] {
        if (UISongListItem* r = self.Get()) r->OnButtonFavorite();
    });
    favorite->gameObject().transform().SetLocalPosition({125.0f, 58.0f, 0.0f});
    // The mark is the button's own face, so hiding it hides the control.
    item->m_imgFavorite = Style::Panel(favorite->gameObject(), {84.0f, 84.0f}, kEmptyBadge, 42.0f);
    Style::Label(&favorite->gameObject(), "Glyph", "\xE2\x99\xA5", {}, 42.0f);
    item->m_sprFavorite = {SongListSprite{"ui_favorite_off", kEmptyBadge},
                           SongListSprite{"ui_favorite_on", kPink}};

    BuildButtons(item, row, self);
    return row;
}

engine::ui::RectTransform* Anchor(GameObject& object, glm::vec2 anchor, glm::vec2 position,
                                  glm::vec2 size) {
    // Anchored at a corner of the screen, placed by its centre.
    auto* rect = object.AddComponent<engine::ui::RectTransform>();
    // With both anchors on one point the rect does not stretch, so sizeDelta is its plain size.
    rect->anchorMin = rect->anchorMax = anchor;
    rect->pivot = glm::vec2(0.5f);
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(position);
    return rect;
}

}  // namespace

void SongListTemplates::Register() {
    // Registering is skipped when the path is already known, so this can be called for each new
    // screen.
    if (!engine::Templates::Exists(ResourcePathSongListItem)) {
        engine::Templates::Register(std::string(ResourcePathSongListItem), BuildRow);
    }
}

UISongList* SongListTemplates::BuildScreen(GameObject* root) {
    Register();
    GameObject* canvas = GameObject::Create("CanvasSongList", root);
    Style::MakeCanvas(*canvas, 0);
    auto* list = canvas->AddComponent<UISongList>();
    const Handle<UISongList> self(list);
    list->m_songCellView = std::string(ResourcePathSongListItem);
    // Both kinds of row get the same height, because the list view lays out rows of a single
    // height.
    list->m_songSize = kSongSize;
    list->m_mysongSize = kSongSize;

    GameObject* backdrop = GameObject::Create("Background", canvas);
    backdrop->AddComponent<engine::ui::RectTransform>()->SetFill();
    Style::Panel(*backdrop, {1080.0f, 1920.0f}, kBackdrop, 0.0f);

    // The list fills the screen between the header and the banner's strip.
    GameObject* scroller = GameObject::Create("Scroller", canvas);
    auto* area = scroller->AddComponent<engine::ui::RectTransform>();
    area->SetFill();
    // Keeps 150 free at the bottom and 250 at the top, 10 more than the header's height. On a
    // canvas 1920 tall that leaves 1520, the height given to the panel below.
    area->SetOffsetMin({0.0f, 150.0f});
    area->SetOffsetMax({0.0f, -250.0f});
    Style::Panel(*scroller, {1080.0f, 1520.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, 0.0f);
    auto* view = scroller->AddComponent<engine::ui::RecyclingListView>();
    view->rowSize = kSongSize;
    list->m_scroller = view;

    GameObject* header = GameObject::Create("Header", canvas);
    auto* bar = header->AddComponent<engine::ui::RectTransform>();
    bar->anchorMin = {0.0f, 1.0f};
    bar->anchorMax = {1.0f, 1.0f};
    bar->pivot = {0.5f, 1.0f};
    // The anchors span the full width, so a width of 0 here means no difference from the parent's
    // width.
    bar->sizeDelta = {0.0f, 240.0f};
    bar->SetAnchoredPosition({0.0f, 0.0f});
    Style::Panel(*header, {1080.0f, 240.0f}, kHeader, 0.0f);
    Style::PanelChild(header, "Line", {0.0f, -120.0f, 0.0f}, {1080.0f, 10.0f}, Style::kGold, 0.0f)
        ->raycastTarget = false;
    Style::Label(header, "Title", "SONGS", {0.0f, 0.0f, 0.0f}, 88.0f, Style::kGold)->outlineWidth =
        7.0f;

    UIButton* back = AddButton(canvas, "ButtonBack", [self] {
        if (UISongList* l = self.Get()) l->OnButtonClosePopUp();
    });
    Anchor(back->gameObject(), {0.0f, 1.0f}, {130.0f, -120.0f}, Style::kBackButtonSize);
    Style::DressBackButton(back->gameObject(), {130.0f, -120.0f, 0.0f});

    GameObject* coins = GameObject::Create("CoinBar", canvas);
    Anchor(*coins, {1.0f, 1.0f}, {-170.0f, -120.0f}, {280.0f, 104.0f});
    Style::Panel(*coins, {280.0f, 104.0f}, Style::kPurpleDark, 52.0f)->raycastTarget = false;
    list->m_txtCoin = Style::CoinPill(coins, glm::vec3(0.0f), {280.0f, 104.0f}, 54.0f,
                                      Style::kPurpleDark, Style::kWhite, {.pill = ""});

    UIButton* jump = AddButton(canvas, "ButtonJumpTo", [self] {
        if (UISongList* l = self.Get()) l->OnButtonJumpTo();
    });
    // Centred 250 above the bottom edge and 150 tall, it spans 175 to 325 and so stays clear of
    // the 150 strip under the list. Position and size are repeated in the next call; change both
    // together.
    Anchor(jump->gameObject(), {1.0f, 0.0f}, {-110.0f, 250.0f}, {160.0f, 150.0f});
    Style::DressButton(jump->gameObject(), {-110.0f, 250.0f, 0.0f}, {160.0f, 150.0f}, Style::kGold,
                       "\xE2\x96\xBC", 56.0f);
    list->m_btnJumpTo = &jump->gameObject();
    return list;
}

}  // namespace Harbix::Gildrun
