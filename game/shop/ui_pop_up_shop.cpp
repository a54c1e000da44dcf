/*
 * Runs the catalogue shop: it shows wings or pets in a recycled grid, previews the selected item
 * and lets the player unlock or equip it. Most actions change the profile or the selection and
 * then call RefreshUI, which derives the buttons, preview and rows again from that state.
 * Selection is kept per tab as an item id, while the tab and scroll position are static and
 * outlive the screen. Unlocks by coin or ad equip what they grant; for wings the item is drawn at
 * random from the locked ones.
 */
#include "game/shop/ui_pop_up_shop.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/process_statics.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/content/hx_game_config.h"
#include "game/ports/ports.h"
#include "game/profile/profile_manager.h"
#include "game/profile/skin_catalogues.h"
#include "game/rules/scene_id.h"
#include "game/tracking/tracking_event_name.h"
#include "game/ui/button_back_stack.h"
#include "game/ui/coin_counter.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_hooks.h"
#include "game/ui/ui_pop_up_manager.h"

namespace Harbix::Gildrun {

// Static so that a shop opened again returns to the same tab and scroll position; only the
// registered reset puts them back to zero.
float UIPopUpShop::m_currentPosition = 0.0f;
int UIPopUpShop::m_currentTabView = 0;

namespace {

using engine::GameObject;
using engine::Handle;

void RegisterStaticsReset() {
    // A function-local static is initialised once, so the reset is registered a single time
    // however often the shop is enabled.
    static const bool registered = [] {
        engine::RegisterStaticReset([] {
            UIPopUpShop::m_currentPosition = 0.0f;
            UIPopUpShop::m_currentTabView = 0;
        });
        return true;
    }();
    (void)registered;
}

// Accepts a handle whose object is missing or gone and then does nothing, so callers need no
// checks of their own.
void SetActive(const Handle<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}

// Returns the position of the first item with that id, or -1 when there is none. With ids 4, 7 and
// 9, id 7 gives 1.
int OrderOf(const std::vector<ShopItemDataModel>& list, int id) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].WingID == id) return static_cast<int>(i);
    }
    return -1;
}

// The 0 for an empty list is harmless as a selection, because OrderOf finds no id in an empty list
// and callers test for -1.
int FirstId(const std::vector<ShopItemDataModel>& list) {
    return list.empty() ? 0 : list.front().WingID;
}

// Every picture under the wing preview shows the selected wing.
void Tint(GameObject& object, glm::vec4 color) {
    if (auto* image = object.GetComponent<engine::ui::Image>()) image->color = color;
    for (engine::Transform* child : object.transform().Children()) Tint(child->gameObject(), color);
}

}  // namespace

// --- Lifecycle ------------------------------------------------------------------------------

void UIPopUpShop::OnEnable() {
    RegisterStaticsReset();
    Ports::Analytics().LogEvent(TrackingEventName::POPUP_SHOP_SHOW);
    // OnDisable removes the listener with a callback built from the same object and method, so the
    // two calls must be changed together.
    RegisterListener(this, HxEventID::CoinChanged, MakeCallback(this, &UIPopUpShop::OnCoinChanged));
}

void UIPopUpShop::OnDisable() {
    Ports::Analytics().LogEvent(TrackingEventName::POPUP_SHOP_CLOSE);
    RemoveListener(this, HxEventID::CoinChanged, MakeCallback(this, &UIPopUpShop::OnCoinChanged));
}

void UIPopUpShop::Start() {
    const HxGameConfig* build = HxGameConfig::InstanceIfExists();
    // Without a game config the test button is hidden, just as it is outside debug mode.
    SetActive(m_buttonCoinTest, build && build->IsDebugMode);
    RefreshUI();
    // The back key leaves the shop, as the back button does.
    if (ButtonBackStack* back = ButtonBackStack::Installed()) {
        back->AddButtonBackAction(MakeCallback(this, &UIPopUpShop::OnButtonBack));
    }
}

void UIPopUpShop::LateUpdate() {
    const engine::ui::RecyclingListView* list = m_scroller.Get();
    // Nothing to follow before the first refresh has filled the list.
    if (!list || !m_isInit) return;
    const float position = list->NormalizedPosition();
    // The scroll is polled and compared with the last known value. ReloadList records the position
    // it sets, so the shop's own moves are not taken for the player's.
    if (position != m_lastScroll) ScrollerScrolled(position);
}

void UIPopUpShop::OnCoinChanged(const EventPayload&) {
    // The balance is read from the profile and not from the event, which lets SetUp call this
    // without a payload.
    ShowCoins(m_txtPlayerCoin.Get(), ProfileManager::Instance().Coin());
}

// --- Refresh --------------------------------------------------------------------------------

void UIPopUpShop::RefreshUI() {
    SetUp();
    ShowTabData();
    ShowPreview();
    ShowTabButtons();
    RefreshListItem();
}

void UIPopUpShop::SetUp() {
    // The later refreshes stop here, so the catalogues are read and the equipped items preselected
    // once per screen, and the player's own selection survives a refresh.
    if (m_isInit) return;
    m_isInit = true;
    m_listWingsData = SkinCatalogues::Wings();
    m_listPetsData = SkinCatalogues::Pets();
    m_tabCount = static_cast<int>(m_buttonTabs.size());
    if (engine::ui::RecyclingListView* list = m_scroller.Get()) {
        const Handle<UIPopUpShop> self(this);
        list->rowSize = GetCellViewSize(0);
        // The list keeps these functions, so they go through a handle and give up when the shop no
        // longer exists.
        list->rowBuilder = [self](GameObject& parent) -> GameObject* {
            const UIPopUpShop* shop = self.Get();
            if (!shop) return nullptr;
            return engine::Templates::Instantiate(shop->m_scrollItemView, &parent);
        };
        list->rowBinder = [self](GameObject& row, int index) {
            UIPopUpShop* shop = self.Get();
            auto* view = row.GetComponent<UIPopUpShopHorizontalItem>();
            if (shop && view) shop->GetCellView(*view, index);
        };
    }
    m_petCount = static_cast<int>(m_arrayPet.size());
    OnCoinChanged();
    const ProfileManager& profile = ProfileManager::Instance();
    const auto& wings = m_listWingsData.ListWings;
    const auto& pets = m_listPetsData.ListPets;
    // An equipped id the catalogue no longer has selects its first item, as nothing equipped does.
    const int wing = profile.WingID();
    // For example, with wings 1, 2 and 3 and wing 8 equipped, OrderOf returns -1 and wing 1
    // becomes the selection.
    m_currentItemWingSelected =
        wing > kMinItemId && OrderOf(wings, wing) >= 0 ? wing : FirstId(wings);
    const int pet = profile.PetID();
    m_currentItemPetSelected = pet > kMinItemId && OrderOf(pets, pet) >= 0 ? pet : FirstId(pets);
}

void UIPopUpShop::ShowTabData() {
    // The value is cast to ShopTabType and used as a tab index, so it is first forced into the two
    // known tabs.
    m_currentTabView = std::clamp(m_currentTabView, 0, 1);
    m_shopTabType = static_cast<ShopTabType>(m_currentTabView);
    SetActive(m_wingParent, m_shopTabType == ShopTabType::TabWing);
    SetActive(m_petParent, m_shopTabType == ShopTabType::TabPet);
    const auto& list = CurrentList();
    m_currentItemCount = static_cast<int>(list.size());
    // Rounds up so that a part-filled last row is counted: 10 items in 3 columns give (10 + 3 - 1)
    // / 3 = 4 rows, and 9 items give 3.
    m_listCellCount = (m_currentItemCount + m_numberOfCollum - 1) / m_numberOfCollum;
    const int order = SelectedOrder();
    if (order < 0) {
        // An empty catalogue: nothing to buy or equip.
        for (const auto& button : m_arrayButtonState) SetActive(button, false);
        return;
    }
    const ShopItemDataModel& item = list[static_cast<std::size_t>(order)];
    DisplayStateItemSelection(IsUnlocked(m_shopTabType, item.WingID), item.Price);
}

// Wings are matched by the item's AvatarID, pets by their position in the catalogue. Reordering
// the wing catalogue therefore leaves wing pictures right, while reordering pets needs m_arrayPet
// in the same order.
void UIPopUpShop::ShowPreview() {
    const int order = SelectedOrder();
    if (m_shopTabType == ShopTabType::TabWing) {
        if (order < 0) return;
        const int avatar = m_listWingsData.ListWings[static_cast<std::size_t>(order)].AvatarID;
        if (!m_arrayWing.empty()) {
            // One shaped pair per wing: show the selected one.
            for (std::size_t i = 0; i < m_arrayWing.size(); ++i)
                SetActive(m_arrayWing[i], static_cast<int>(i) == avatar);
            return;
        }
        // Reached only when no shaped pairs were supplied: a single wing view is then recoloured
        // instead, and an AvatarID outside the colour list leaves it as it was.
        GameObject* view = m_wingItemView.Get();
        if (view && avatar >= 0 && avatar < static_cast<int>(m_arrayWingMaterial.size())) {
            Tint(*view, m_arrayWingMaterial[static_cast<std::size_t>(avatar)]);
        }
        return;
    }
    // With nothing selected, order is -1 and matches no index, so all pets are hidden.
    for (int i = 0; i < m_petCount; ++i)
        SetActive(m_arrayPet[static_cast<std::size_t>(i)], i == order);
}

void UIPopUpShop::ShowTabButtons() {
    for (std::size_t i = 0; i < m_buttonTabs.size(); ++i) {
        if (engine::ui::Image* face = m_buttonTabs[i].Get()) {
            face->color =
                static_cast<int>(i) == m_currentTabView ? m_tabActiveColor : m_tabIdleColor;
        }
    }
}

// Scroll positions are remembered per tab, with an entry made the first time a tab is shown. The
// list is reloaded in each case, because the rows also carry the selection and lock state that a
// refresh may have changed.
void UIPopUpShop::RefreshListItem() {
    const auto entry = m_dicPositionListSong.find(m_currentTabView);
    const engine::ui::RecyclingListView* list = m_scroller.Get();
    if (entry == m_dicPositionListSong.end()) {
        m_dicPositionListSong.emplace(m_currentTabView, m_currentPosition);
    } else if (list && list->NormalizedPosition() != 0.0f) {
        m_currentPosition = entry->second;
    }
    ReloadList();
}

void UIPopUpShop::ReloadList() {
    engine::ui::RecyclingListView* list = m_scroller.Get();
    if (!list) return;
    // The row count goes first, since a normalized position only has meaning for a known content
    // length.
    list->SetRowCount(GetNumberOfCells());
    list->SetNormalizedPosition(m_currentPosition);
    list->Refresh();
    // Read back from the list rather than copied from m_currentPosition, so that LateUpdate
    // compares with what the list really holds and sees no scroll.
    m_lastScroll = list->NormalizedPosition();
}

// Three copies with different uses: m_lastScroll detects the next change, the static outlives the
// screen, and the map entry belongs to this tab.
void UIPopUpShop::ScrollerScrolled(float normalizedPosition) {
    m_lastScroll = normalizedPosition;
    m_currentPosition = normalizedPosition;
    m_dicPositionListSong[m_currentTabView] = normalizedPosition;
}

// Shows one of two sets: for an unlocked item either the equip button or the equipped mark, for a
// locked one both ways to unlock. All four entries are set each time, so nothing stays over from
// the previous item.
void UIPopUpShop::DisplayStateItemSelection(bool isUnlocked, int coinValue) {
    const auto show = [this](int index, bool active) {
        SetActive(m_arrayButtonState[static_cast<std::size_t>(index)], active);
    };
    if (isUnlocked) {
        const ProfileManager& profile = ProfileManager::Instance();
        const int equipped =
            m_shopTabType == ShopTabType::TabPet ? profile.PetID() : profile.WingID();
        const bool isEquipped = equipped == SelectedId();
        show(CoinUnlock, false);
        show(AdsUnlock, false);
        show(Select, !isEquipped);
        show(Equipped, isEquipped);
        return;
    }
    show(CoinUnlock, true);
    show(AdsUnlock, true);
    show(Select, false);
    show(Equipped, false);
    if (engine::ui::Text* price = m_txtCoinUnlock.Get()) price->text = std::to_string(coinValue);
    engine::ui::Text* coinCaption = m_textCoinToRandom.Get();
    engine::ui::Text* adsCaption = m_textAdsToRandom.Get();
    const bool pet = m_shopTabType == ShopTabType::TabPet;
    // A pet is bought as the one on show, but a wing unlock draws at random, so the caption must
    // tell the player which it is.
    const std::string caption(pet ? TextUnlock : TextRandomUnlock);
    if (coinCaption) {
        coinCaption->text = caption;
        coinCaption->fontSize = pet ? kPetCoinCaptionSize : kWingCoinCaptionSize;
    }
    // The ad button follows the tab too, so that a pet never offers a random unlock.
    if (adsCaption) {
        adsCaption->text = caption;
        adsCaption->fontSize = coinCaption ? coinCaption->fontSize : kWingCoinCaptionSize;
    }
}

// --- Rows -----------------------------------------------------------------------------------

bool UIPopUpShop::GetCellView(UIPopUpShopHorizontalItem& row, int dataIndex) {
    // A row outside the data hides all its cells, because a recycled row may still show items from
    // its last use.
    if (dataIndex < 0 || dataIndex >= m_listCellCount) {
        row.HideFrom(0);
        return false;
    }
    const auto& list = CurrentList();
    // In 3 columns, row 2 starts at position 6. With 8 items it fills two cells, for positions 6
    // and 7, and HideFrom(2) clears the third.
    m_currentItemIndex = dataIndex * m_numberOfCollum;
    const bool wing = m_shopTabType == ShopTabType::TabWing;
    const int selected = SelectedId();
    int used = 0;
    for (int k = 0; k < m_numberOfCollum && used < row.m_buttonCount; ++k) {
        const int position = m_currentItemIndex + k;
        if (position >= m_currentItemCount) break;
        UIPopUpShopItem* cell = row.Cell(used);
        if (!cell) break;
        const ShopItemDataModel& item = list[static_cast<std::size_t>(position)];
        const auto& pictures = wing ? m_arrayWingSprites : m_arrayPetSprites;
        // Wing pictures are stored by AvatarID and pet pictures by catalogue position. An index
        // outside the array falls back to an empty ShopPicture instead of reading past the end.
        const int index = wing ? item.AvatarID : position;
        const ShopPicture picture = index >= 0 && index < static_cast<int>(pictures.size())
                                        ? pictures[static_cast<std::size_t>(index)]
                                        : ShopPicture{};
        // An earlier use of this row may have hidden the cell, so it is switched on before it is
        // filled.
        cell->gameObject().SetActive(true);
        if (wing) {
            cell->SetupSwing(this, item, picture, item.WingID == selected);
        } else {
            cell->SetupPet(this, item, picture, item.WingID == selected);
        }
        ++used;
    }
    row.HideFrom(used);
    return true;
}

// --- Selection ------------------------------------------------------------------------------

const std::vector<ShopItemDataModel>& UIPopUpShop::CurrentList() const {
    if (m_shopTabType == ShopTabType::TabPet) return m_listPetsData.ListPets;
    return m_listWingsData.ListWings;
}

int UIPopUpShop::SelectedId() const {
    return m_shopTabType == ShopTabType::TabPet ? m_currentItemPetSelected
                                                : m_currentItemWingSelected;
}

// Despite its name the parameter is an item id, since SelectedOrder looks it up among the WingID
// values. It only stores the choice; the screen changes with the next refresh.
void UIPopUpShop::SetIDItemSelecting(int index) {
    if (m_shopTabType == ShopTabType::TabPet) {
        m_currentItemPetSelected = index;
    } else {
        m_currentItemWingSelected = index;
    }
}

int UIPopUpShop::SelectedOrder() const {
    return OrderOf(CurrentList(), SelectedId());
}

bool UIPopUpShop::IsUnlocked(ShopTabType type, int id) const {
    const ProfileManager& profile = ProfileManager::Instance();
    return type == ShopTabType::TabPet ? profile.IsPetUnlocked(id) : profile.IsWingUnlocked(id);
}

// Const because only the profile changes; the buttons keep showing the old state until a refresh.
void UIPopUpShop::Equip(ShopTabType type, int id) const {
    ProfileManager& profile = ProfileManager::Instance();
    if (type == ShopTabType::TabPet) {
        profile.SetPetID(id);
    } else {
        profile.SetWingID(id);
    }
}

// --- Buttons --------------------------------------------------------------------------------

void UIPopUpShop::OnButtonChangeTabView(int index) {
    UIHooks::PlayButtonSound();
    // Saved before m_currentTabView changes, otherwise the old tab's position would be stored
    // under the new one.
    m_dicPositionListSong[m_currentTabView] = m_currentPosition;
    if (index < 0 || index > 1 || index == m_currentTabView) return;
    m_currentTabView = index;
    RefreshUI();
}

void UIPopUpShop::OnButtonBack() {
    UIHooks::PlayButtonSound();
    Ports::Scenes().LoadScene(SceneID::MainGame);
}

void UIPopUpShop::OnButtonSelect() {
    UIHooks::PlayButtonSound();
    Equip(m_shopTabType, SelectedId());
    // The refresh finds the item equipped and swaps the equip button for the equipped mark.
    RefreshUI();
}

void UIPopUpShop::OnButtonUnlockCoin() {
    UIHooks::PlayButtonSound();
    const int order = SelectedOrder();
    if (order < 0) return;
    // Taken before anything is unlocked: UnlockRandomWing moves the selection to the drawn wing,
    // but the price charged is that of the wing selected at the press.
    const ShopItemDataModel item = CurrentList()[static_cast<std::size_t>(order)];
    ProfileManager& profile = ProfileManager::Instance();
    const int balance = profile.Coin();
    // A balance equal to the price is enough and leaves 0 coins.
    if (balance < item.Price) {
        if (UIPopUpManager* popups = UIPopUpManager::Instance()) {
            popups->CreateNotificationPopUp("", std::string(text_ReasonUnlockCoin));
        } else {
            engine::Log::Warning("[Shop] no popup layer for the notice \"" +
                                 std::string(text_ReasonUnlockCoin) + "\"");
        }
        RefreshUI();
        return;
    }
    if (m_shopTabType == ShopTabType::TabPet) {
        profile.SetCoinSavedNow(balance - item.Price);
        profile.AddItemPet(item.WingID);
        profile.SetPetID(item.WingID);
        Track("coin", "pet", order);
    } else {
        UnlockRandomWing();
        profile.SetCoinSavedNow(profile.Coin() - item.Price);
        Track("coin", "wing", order);
    }
    RefreshUI();
    // Must follow the refresh, because it acts on the state buttons that are active at that
    // moment.
    SettleStateButtons();
}

void UIPopUpShop::SettleStateButtons() {
    // What shows under the finger after an unlock (equip, or for a random wing the next buy
    // next to an ad) ignores the rest of a double tap; a button brought back later by another
    // choice, such as a tab, is a new press and counts.
    for (const Handle<GameObject>& button : m_arrayButtonState) {
        if (const GameObject* o = button.Get(); o && o->ActiveInHierarchy()) {
            UIButton::ActionChanged({button});
        }
    }
}

void UIPopUpShop::OnButtonRandomAds() {
    UIHooks::PlayButtonSound();
    // The tab is fixed at the press, so switching tabs before the reward arrives does not turn a
    // pet unlock into a wing draw or the reverse.
    const ShopTabType tab = m_shopTabType;
    const Handle<UIPopUpShop> self(this);
    Ports::Ads().ViewRewardedVideo([self, tab] {
        UIPopUpShop* shop = self.Get();
        if (!shop) return;
        if (tab == ShopTabType::TabPet) {
            const int id = shop->m_currentItemPetSelected;
            ProfileManager::Instance().AddItemPet(id);
            ProfileManager::Instance().SetPetID(id);
            shop->RefreshUI();
            shop->Track("ads", "pet", id);
        } else {
            // No RefreshUI here, as UnlockRandomWing refreshes by itself once it has drawn a wing.
            const int drawn = shop->UnlockRandomWing();
            shop->Track("ads", "wing", drawn);
        }
        shop->SettleStateButtons();
    });
}

void UIPopUpShop::OnButtonAddCoin() {
    UIHooks::PlayButtonSound();
    ProfileManager& profile = ProfileManager::Instance();
    const int balance = profile.Coin();
    // Compares before adding, because overflow of a signed int is undefined. A balance within
    // kDebugCoins of INT_MAX stops at INT_MAX.
    profile.SetCoinSavedNow(balance > INT_MAX - kDebugCoins ? INT_MAX : balance + kDebugCoins);
}

// Draws one of the locked wings, then selects, equips and unlocks it. The result is its place
// among the locked ones, not in the catalogue, or -1 when none is left.
int UIPopUpShop::UnlockRandomWing() {
    ProfileManager& profile = ProfileManager::Instance();
    const auto& wings = m_listWingsData.ListWings;
    std::vector<int> candidates;
    const std::size_t count =
        std::min(wings.size(), static_cast<std::size_t>(std::max(m_currentItemCount, 0)));
    for (std::size_t i = 0; i < count; ++i) {
        if (!profile.IsWingUnlocked(wings[i].WingID)) candidates.push_back(wings[i].WingID);
    }
    if (candidates.empty()) {
        engine::Log::Warning("[Shop] every wing is unlocked; nothing to draw");
        return -1;
    }
    const int size = static_cast<int>(candidates.size());
    // Drawing from the locked wings alone avoids repeats: with 10 wings and 4 unlocked the draw
    // runs from 0 to 5.
    const int drawn = engine::Random::RangeInclusive(0, size - 1);
    const int id = candidates[static_cast<std::size_t>(drawn)];
    m_currentItemWingSelected = id;
    profile.SetWingID(id);
    profile.AddItemWing(id);
    // Comes after both profile changes, so the refreshed buttons see the wing as unlocked and
    // equipped.
    RefreshUI();
    return drawn;
}

// The meaning of value depends on the caller: a catalogue position for coin unlocks, the item id
// for a pet by ad, and the draw's result for a wing by ad.
void UIPopUpShop::Track(std::string_view action, std::string_view type, int value) const {
    Ports::Analytics().LogEvent(TrackingEventName::POPUP_SHOP_CLICK,
                                {{"action", std::string(action)},
                                 {"type", std::string(type)},
                                 {"value", std::to_string(value)}});
}

}  // namespace Harbix::Gildrun
