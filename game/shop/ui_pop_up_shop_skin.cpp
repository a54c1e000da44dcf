/*
 * Runs a shop page with a wings tab (0) and a pets tab (1), whose cells are built when a tab is
 * first opened. A stored preference decides which tab is open. Events supply the current item's
 * id, its price and whether it is opened, and the handlers keep these and set the previews and
 * state buttons to match. The buttons then act on that kept id and price, so the events must
 * arrive before a press means anything. Coins are cached from the profile, and the cache has to be
 * renewed after each spend.
 */
#include "game/shop/ui_pop_up_shop_skin.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/io/player_prefs.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/ports/ports.h"
#include "game/profile/profile_manager.h"
#include "game/rules/event_in_game_config.h"
#include "game/rules/gildrun_config.h"
#include "game/rules/scene_id.h"
#include "game/ui/coin_counter.h"
#include "game/ui/ui_hooks.h"

namespace Harbix::Gildrun {
namespace {

using engine::GameObject;
using engine::Handle;

constexpr std::string_view kTag = "[PageShop] ";

void SetActive(const Handle<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}

// Shown or hidden by position; ids outside the list are ignored.
void SetActiveAt(std::vector<Handle<GameObject>>& objects, int id, bool active) {
    if (id >= 0 && id < static_cast<int>(objects.size())) {
        SetActive(objects[static_cast<std::size_t>(id)], active);
    }
}

void HideAll(std::vector<Handle<GameObject>>& objects) {
    for (auto& o : objects) SetActive(o, false);
}

// Matches on the id the cell itself holds, not on its position in the list. Dead handles and
// objects without the component are passed over, and no match gives null.
ItemShopSkin* CellIn(const std::vector<Handle<GameObject>>& cells, int id) {
    for (const auto& c : cells) {
        GameObject* o = c.Get();
        auto* cell = o ? o->GetComponent<ItemShopSkin>() : nullptr;
        if (cell && cell->m_intIdItem == id) return cell;
    }
    return nullptr;
}

void ViewRewarded(std::function<void()> onSuccess) {
    Ports::Ads().ViewRewardedVideo(std::move(onSuccess));
}

}  // namespace

// The one table of events and handlers. Enabling and disabling both walk it, so a pair added here
// is registered and removed alike.
template <class F>
void UIPopUpShopSkin::ForEachEvent(F&& f) {
    f(EventInGameConfig::OnShowPet, &UIPopUpShopSkin::OnShowPet);
    f(EventInGameConfig::OnShowWing, &UIPopUpShopSkin::OnShowWing);
    f(EventInGameConfig::OnCheckPetHasUse, &UIPopUpShopSkin::OnCheckPetHasUse);
    f(EventInGameConfig::OnCheckShopPetOrWing, &UIPopUpShopSkin::OnCheckShopPetOrWing);
    f(EventInGameConfig::OnCheckEnableSelection, &UIPopUpShopSkin::OnCheckEnableSelection);
    f(EventInGameConfig::OnCheckEnableAllButton, &UIPopUpShopSkin::OnCheckEnableAllButton);
    f(EventInGameConfig::OnCheckCoin, &UIPopUpShopSkin::OnCheckCoin);
}

// Listeners come first, so an event raised while cells are built or refreshed finds its handler.
// The coins are read before the tab is built because the price handler compares against the cached
// balance.
void UIPopUpShopSkin::OnEnable() {
    UIPopUp::OnEnable();
    ForEachEvent(
        [this](std::string_view id, void (UIPopUpShopSkin::*handler)(const EventPayload&)) {
            RegisterListener(this, id, MakeCallback(this, handler));
        });
    m_countItemPetShop = static_cast<int>(m_listItemshops.size());
    m_countItemWingShop = static_cast<int>(m_listItemWing.size());
    ShowCoin();
    // Any stored value other than 1, or none at all, opens the wings tab.
    const int tab = engine::PlayerPrefs::GetInt(GildrunConfig::OPENPAGESHOP, 0) == 1 ? 1 : 0;
    MarkTabs(tab);
    BuildOrRefreshTab();
}

// Each callback is made again from the same object and handler, to name the registration made in
// OnEnable.
void UIPopUpShopSkin::OnDisable() {
    ForEachEvent(
        [this](std::string_view id, void (UIPopUpShopSkin::*handler)(const EventPayload&)) {
            RemoveListener(this, id, MakeCallback(this, handler));
        });
}

// Renews the cached balance as well as the text. The price handler and the cell refresh use the
// cache, so call this after changing the coins and before either of them.
void UIPopUpShopSkin::ShowCoin() {
    m_intCoinNow = ProfileManager::Instance().Coin();
    ShowCoins(m_textcoin.Get(), m_intCoinNow);
}

// Changes only the look of the tabs; the pages are switched in BuildOrRefreshTab. An index outside
// the list leaves all of them in the closed look.
void UIPopUpShopSkin::MarkTabs(int openTab) {
    for (int i = 0; i < static_cast<int>(m_buttonTabs.size()); ++i) {
        if (engine::ui::Image* tab = m_buttonTabs[static_cast<std::size_t>(i)].Get()) {
            tab->size.y = i == openTab ? kTabHeightOpen : kTabHeightOther;
            tab->color = i == openTab ? m_tabColorOpen : m_tabColorOther;
        }
    }
}

// Reads the open tab from the preference again instead of taking it as an argument, so a new
// choice must be stored before this call.
void UIPopUpShopSkin::BuildOrRefreshTab() {
    isShopPet = engine::PlayerPrefs::GetInt(GildrunConfig::OPENPAGESHOP, 0) == 1;
    SetActive(m_listPage[isShopPet ? 1 : 0], true);
    SetActive(m_listPage[isShopPet ? 0 : 1], false);
    auto& cells = isShopPet ? m_gobjItem : m_gobjItemWing;
    // An empty list means this tab has not been built yet. Later openings keep the existing cells
    // and only have them check the selection.
    if (cells.empty()) {
        CreateCells(isShopPet);
        return;
    }
    const std::size_t shown = std::min<std::size_t>(cells.size(), kCellsPerPage);
    for (std::size_t i = 0; i < shown; ++i) {
        GameObject* o = cells[i].Get();
        if (auto* cell = o ? o->GetComponent<ItemShopSkin>() : nullptr) cell->CheckPlayerSelected();
    }
}

// Cells, highlights and ticks are appended together, so one position means the same item in all
// three. The handlers index highlights and ticks by item id, so ids are expected to run from 0 in
// list order.
void UIPopUpShopSkin::CreateCells(bool pets) {
    const auto& items = pets ? m_listItemshops : m_listItemWing;
    const auto& images = pets ? m_listImageItems : m_listImageWingItems;
    auto& cells = pets ? m_gobjItem : m_gobjItemWing;
    auto& highlights = pets ? m_gobjChooses : m_gobjChoosesWing;
    auto& ticks = pets ? m_gobjtichPet : m_gobjTichWing;
    auto& parents = pets ? m_listParentPet : m_listParentWing;
    // Pets have one page of six; wings run on to the second page.
    const std::size_t count =
        pets ? std::min<std::size_t>(items.size(), kCellsPerPage) : items.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The first page's worth of items goes under parent 0 and the rest under parent 1, so the
        // list needs an entry for each page in use.
        GameObject* parent = parents[i < kCellsPerPage ? 0 : 1].Get();
        if (!parent) {
            engine::Log::Warning(std::string(kTag) + "no page for item " + std::to_string(i));
            continue;
        }
        GameObject* object = engine::Templates::Instantiate(m_prefabsItem, parent);
        auto* cell = object ? object->GetComponent<ItemShopSkin>() : nullptr;
        // The template is the same for all items, so a bad one ends the whole build instead of
        // being retried. The object just made is destroyed so that it does not stay on the page
        // without a cell.
        if (!cell) {
            engine::Log::Error(std::string(kTag) + "template " + m_prefabsItem +
                               " makes no ItemShopSkin");
            if (object) GameObject::Destroy(object);
            return;
        }
        object->SetName("Item" + std::to_string(i));
        // The position restarts on each page. With six cells in two rows of three, item 7 gets
        // slot 1, hence column 0 and row 0.5: the middle of the first row on the second page.
        const auto slot = static_cast<int>(i % kCellsPerPage);
        const float column = static_cast<float>(slot % kCellsPerRow - 1);
        const float row = slot < kCellsPerRow ? 0.5f : -0.5f;
        object->transform().SetLocalPosition({column * kCellSpacing, row * kCellSpacing, 0.0f});
        const ItemShop& item = items[i];
        cell->GetValue(item.idItem, item.countCoinToOpen, item.countAdsToOpen,
                       i < images.size() ? images[i] : std::string(), pets);
        const auto& colors = pets ? m_listImageColors : m_listImageWingColors;
        // Items beyond the end of the colour list keep the template's colour and corners. For an
        // icon 100 wide the radius becomes 49 for a pet and 20 for a wing.
        if (engine::ui::Image* icon = cell->m_spriteIcon.Get(); icon && i < colors.size()) {
            icon->color = colors[i];
            // Pets are round, wings a rounded square, as in the preview.
            icon->cornerRadius = (pets ? 0.49f : 0.2f) * icon->size.x;
        }
        cells.emplace_back(object);
        highlights.push_back(cell->m_gobjChooses);
        ticks.push_back(cell->m_gobjTich);
    }
    // Items that fit one page limit the swiper to that page, and a longer wing list of up to 11
    // gets two. In other cases the swiper keeps the page count it already has.
    if (engine::ui::PageSwiper* swiper = m_totalPage[pets ? 1 : 0].Get()) {
        if (items.size() <= kCellsPerPage) {
            swiper->maxPages = 1;
        } else if (!pets && items.size() <= 11) {
            swiper->maxPages = 2;
        }
    }
}

// Searches the open tab only, since a pet and a wing may share an id.
ItemShopSkin* UIPopUpShopSkin::CellOf(int id) const {
    return CellIn(isShopPet ? m_gobjItem : m_gobjItemWing, id);
}

// Hiding comes first, so an id outside the list leaves everything hidden.
void UIPopUpShopSkin::ShowOnly(std::vector<Handle<GameObject>>& objects, int id) {
    HideAll(objects);
    SetActiveAt(objects, id, true);
}

// Clears the other pets' highlights but leaves the shown pet's own as it is. All wing previews and
// highlights go off too, so the preview never mixes the two kinds.
void UIPopUpShopSkin::OnShowPet(const EventPayload& id) {
    const int shown = id.GetInt();
    ShowOnly(m_gobjItemsPet, shown);
    for (std::size_t i = 0; i < m_gobjChooses.size(); ++i) {
        if (static_cast<int>(i) != shown) SetActive(m_gobjChooses[i], false);
    }
    HideAll(m_gobjItemsWing);
    HideAll(m_gobjChoosesWing);
}

// The mirror of OnShowPet, clearing the pet side.
void UIPopUpShopSkin::OnShowWing(const EventPayload& id) {
    const int shown = id.GetInt();
    ShowOnly(m_gobjItemsWing, shown);
    for (std::size_t i = 0; i < m_gobjChoosesWing.size(); ++i) {
        if (static_cast<int>(i) != shown) SetActive(m_gobjChoosesWing[i], false);
    }
    HideAll(m_gobjItemsPet);
    HideAll(m_gobjChooses);
}

// Keeps the price for OnButtonOpen and picks one of two faces, 0 when affordable and 1 when not. A
// balance equal to the price counts as affordable: 500 coins against 500 shows face 0.
void UIPopUpShopSkin::OnCheckPetHasUse(const EventPayload& price) {
    m_intCoinToOpen = price.GetInt();
    if (engine::ui::Text* t = m_textOpen.Get()) t->text = std::to_string(m_intCoinToOpen);
    const bool affordable = m_intCoinNow >= m_intCoinToOpen;
    SetActive(m_gobjOpen[0], affordable);
    SetActive(m_gobjOpen[1], !affordable);
}

// The use, open and ad buttons all act on this id.
void UIPopUpShopSkin::OnCheckShopPetOrWing(const EventPayload& id) {
    m_intIdItem = id.GetInt();
}

// An opened item leaves only the use button. A locked pet offers ads or coins, and a locked wing
// offers ads or the random button.
void UIPopUpShopSkin::OnCheckEnableSelection(const EventPayload& opened) {
    if (opened.GetBool()) {
        ShowOnlyState(kUse);
        return;
    }
    SetActive(m_btnItemState[kUse], false);
    SetActive(m_btnItemState[kRandom], !isShopPet);
    SetActive(m_btnItemState[kWatchAds], true);
    SetActive(m_btnItemState[kOpenCoin], isShopPet);
}

void UIPopUpShopSkin::OnCheckEnableAllButton(const EventPayload& /*any*/) {
    for (auto& button : m_btnItemState) SetActive(button, false);
}

void UIPopUpShopSkin::OnCheckCoin(const EventPayload& /*none*/) {
    RefreshAllCells();
}

// Covers both tabs because they share one balance. A tab not opened yet has an empty list and
// costs nothing.
void UIPopUpShopSkin::RefreshAllCells() {
    for (const auto* cells : {&m_gobjItem, &m_gobjItemWing}) {
        for (const auto& c : *cells) {
            GameObject* o = c.Get();
            if (auto* cell = o ? o->GetComponent<ItemShopSkin>() : nullptr) {
                cell->CheckCoinNow(m_intCoinNow);
            }
        }
    }
}

// An index that matches no button hides them all.
void UIPopUpShopSkin::ShowOnlyState(int index) {
    for (int i = 0; i < static_cast<int>(m_btnItemState.size()); ++i) {
        SetActive(m_btnItemState[static_cast<std::size_t>(i)], i == index);
    }
}

// The index is checked before anything changes, so a bad one is never written to the preference.
// Storing it must come before BuildOrRefreshTab, which reads it back.
void UIPopUpShopSkin::OnButtonZoomGameObject(int index) {
    if (index < 0 || index >= static_cast<int>(m_buttonTabs.size())) {
        engine::Log::Warning(std::string(kTag) + "tab " + std::to_string(index) +
                             " does not exist");
        return;
    }
    MarkTabs(index);
    engine::PlayerPrefs::SetInt(GildrunConfig::OPENPAGESHOP, index);
    BuildOrRefreshTab();
}

void UIPopUpShopSkin::OnButtonBack() {
    UIHooks::PlayButtonSound();
    Ports::Scenes().LoadScene(SceneID::MainGame);
}

void UIPopUpShopSkin::OnButtonSelection() {
    UIHooks::PlayButtonSound();
    SetActive(m_btnItemState[kUse], false);
    ProfileManager& profile = ProfileManager::Instance();
    if (isShopPet) {
        profile.SetPetID(m_intIdItem);
    } else {
        profile.SetWingID(m_intIdItem);
    }
    SetActiveAt(isShopPet ? m_gobjtichPet : m_gobjTichWing, m_intIdItem, true);
    if (ItemShopSkin* cell = CellOf(m_intIdItem)) cell->OnButtonOpenByCoin();
}

void UIPopUpShopSkin::OnButtonOpen() {
    UIHooks::PlayButtonSound();
    ProfileManager& profile = ProfileManager::Instance();
    // The greyed face takes no taps, but a stale view must still never spend below zero.
    if (profile.Coin() < m_intCoinToOpen || m_intCoinToOpen < 0) {
        engine::Log::Warning(std::string(kTag) + "not enough coins to open item " +
                             std::to_string(m_intIdItem));
        return;
    }
    // The check above guarantees a price between 0 and the balance, so the result cannot go
    // negative: 700 coins less 500 leaves 200. ShowCoin follows at once to renew the cache.
    profile.SetCoinSavedNow(profile.Coin() - m_intCoinToOpen);
    ShowCoin();
    ShowOnlyState(kUse);
    auto& ticks = isShopPet ? m_gobjtichPet : m_gobjTichWing;
    ShowOnly(ticks, m_intIdItem);
    if (ItemShopSkin* cell = CellOf(m_intIdItem)) cell->OnButtonOpenByCoin();
    // Runs after ShowCoin so that each cell is checked against the coins left, not the balance
    // before the purchase.
    RefreshAllCells();
}

// Raises the stored ad count of the current item, stopping at INT_MAX. If storing fails, the error
// is logged and the raised number is still returned.
int UIPopUpShopSkin::CountCurrentAd() {
    const std::string key = ItemShopSkin::AdsWatchedKey(m_intIdItem, isShopPet);
    const int watched = engine::PlayerPrefs::GetInt(key, 0);
    const int next = watched < INT_MAX ? watched + 1 : watched;
    if (!engine::PlayerPrefs::SetInt(key, next)) {
        engine::Log::Error(std::string(kTag) + "could not store " + key);
    }
    return next;
}

void UIPopUpShopSkin::OnButtonRandom() {
    // The ad ends later, when the shop may already be destroyed. A handle lets the callback notice
    // that and stop before it touches any member.
    const Handle<UIPopUpShopSkin> self(this);
    ViewRewarded([self] {
        UIPopUpShopSkin* shop = self.Get();
        if (!shop) return;
        shop->CountCurrentAd();
        ProfileManager::Instance().SetWingID(shop->m_intIdItem);
        shop->ShowOnlyState(kUse);
        // The count was stored above, so the wing cells update their texts after the new number is
        // in place.
        for (const auto& c : shop->m_gobjItemWing) {
            GameObject* o = c.Get();
            if (auto* cell = o ? o->GetComponent<ItemShopSkin>() : nullptr) {
                cell->CheckUpdateTextAds();
            }
        }
    });
}

void UIPopUpShopSkin::OnButtonWatchAds() {
    const Handle<UIPopUpShopSkin> self(this);
    ViewRewarded([self] {
        UIPopUpShopSkin* shop = self.Get();
        if (!shop) return;
        // Counting comes before the cell's text update for the same reason. A current item without
        // a cell is still counted.
        shop->CountCurrentAd();
        if (ItemShopSkin* cell = shop->CellOf(shop->m_intIdItem)) cell->CheckUpdateTextAds();
    });
}

}  // namespace Harbix::Gildrun
