/*
 * Runs one shop cell: it shows price and ad counter, decides whether the item is open and reports
 * taps to the rest of the shop as events. GetValue has to fill the cell before Start, which writes
 * the labels and wires the button from those fields. Ad progress lives in PlayerPrefs and is read
 * again at each check, whereas the open state is simply whether the badge object is hidden. A
 * rewarded ad therefore stores the new count, lets CheckUpdateTextAds hide the badge and only then
 * handles the cell as tapped.
 */
#include "game/shop/item_shop_skin.h"

#include <climits>
#include <utility>

#include "engine/core/log.h"
#include "engine/io/player_prefs.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/profile/profile_manager.h"
#include "game/rules/event_in_game_config.h"
#include "game/rules/gildrun_config.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_hooks.h"

namespace Harbix::Gildrun {
namespace {

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

// A missing object counts as not shown, and only the object's own active flag is read, not its
// parents'.
bool IsShown(const engine::Handle<engine::GameObject>& object) {
    const engine::GameObject* o = object.Get();
    return o && o->ActiveSelf();
}

void SetText(const engine::Handle<engine::ui::Text>& label, std::string text) {
    if (engine::ui::Text* t = label.Get()) t->text = std::move(text);
}

}  // namespace

// The suffix keeps pet 3 and wing 3 apart, since ids start at 0 in both lists. A change to the
// key's form would lose the counts already stored on players' devices.
std::string ItemShopSkin::AdsWatchedKey(int id, bool isPet) {
    return std::string(GildrunConfig::ADS_WATCHED) + std::to_string(id) +
           (isPet ? "True" : "False");
}

int ItemShopSkin::AdsWatched() const {
    return engine::PlayerPrefs::GetInt(AdsWatchedKey(m_intIdItem, isPet), 0);
}

// The badge marks a closed item, so hiding m_gobjOpens is what opens the cell. Code that toggles
// the badge also changes which branch OnButtonChoose takes.
bool ItemShopSkin::IsOpened() const {
    return !IsShown(m_gobjOpens);
}

// A countAds of 0 makes the item free. The price label is written only in Start, so a later call
// changes the price without changing its text.
void ItemShopSkin::GetValue(int id, int countCoin, int countAds, std::string sprite, bool hasPet) {
    m_intIdItem = id;
    m_intCoinToOpens = countCoin;
    m_countAds = countAds;
    isPet = hasPet;
    if (engine::ui::Image* icon = m_spriteIcon.Get()) icon->sprite = std::move(sprite);
}

void ItemShopSkin::Start() {
    SetText(m_txtCoinToOpen, std::to_string(m_intCoinToOpens));
    SetText(m_TextAds, std::to_string(AdsWatched()) + std::string(GildrunConfig::TextPer) +
                           std::to_string(m_countAds));
    if (auto* button = gameObject().GetComponent<UIButton>()) {
        // The listener holds a handle, not a raw pointer, so a tap that arrives after the cell is
        // destroyed does nothing. Clearing the listeners first keeps one tap to one call.
        const engine::Handle<ItemShopSkin> self(this);
        button->RemoveAllListeners();
        button->AddListener([self] {
            if (ItemShopSkin* cell = self.Get()) cell->OnButtonChoose();
        });
    }
    if (IsFree()) {
        SetActive(m_btnOpenEnable, false);
        SetActive(m_btnOpenDisable, false);
        SetActive(m_gobjOpens, false);
    }
    CheckPlayerSelected();
    // Has to come after CheckPlayerSelected, which shows the badge on item 0 when the equipped id
    // is -1. For a free item the test 0 < 0 fails here, so the badge is hidden again.
    CheckUpdateTextAds();
}

void ItemShopSkin::CheckCoinNow(int coinNow) {
    m_coinNow = coinNow;
    // A balance equal to the price is enough: with a price of 300, 300 coins show the enabled pill
    // and 299 the disabled one.
    const bool affordable = coinNow >= m_intCoinToOpens;
    SetActive(m_btnOpenEnable, affordable);
    SetActive(m_btnOpenDisable, !affordable);
}

void ItemShopSkin::CheckUpdateTextAds() {
    const int watched = AdsWatched();
    // With 3 ads required, counts 0 to 2 only refresh the text; from 3 on the badge and both pills
    // go.
    if (watched < m_countAds) {
        SetText(m_TextAds, std::to_string(watched) + std::string(GildrunConfig::TextPer) +
                               std::to_string(m_countAds));
        return;
    }
    SetActive(m_gobjOpens, false);
    SetActive(m_btnOpenEnable, false);
    SetActive(m_btnOpenDisable, false);
    if (isPet) PostEvent(this, EventInGameConfig::OnCheckEnableSelection, true);
}

void ItemShopSkin::CheckPlayerSelected() {
    // The saved tab decides which equipped id is compared: 1 reads the pet's, any other value the
    // wing's.
    const bool petTab = engine::PlayerPrefs::GetInt(GildrunConfig::OPENPAGESHOP, 0) == 1;
    ProfileManager& profile = ProfileManager::Instance();
    const int equipped = petTab ? profile.PetID() : profile.WingID();
    // An equipped id of -1 matches no listed item, so item 0 takes the highlight and its preview
    // is shown.
    if (equipped == -1 && m_intIdItem == 0) {
        if (isPet) {
            PostEvent(this, EventInGameConfig::OnShowPet, 0);
            PostEvent(this, EventInGameConfig::OnCheckPetHasUse, m_intCoinToOpens);
            PostEvent(this, EventInGameConfig::OnCheckEnableSelection, false);
        } else {
            PostEvent(this, EventInGameConfig::OnCheckPetHasUse, m_intCoinToOpens);
            PostEvent(this, EventInGameConfig::OnCheckEnableSelection, false);
            PostEvent(this, EventInGameConfig::OnShowWing, m_intIdItem);
        }
        SetActive(m_gobjChooses, true);
        SetActive(m_gobjOpens, true);
        PostEvent(this, EventInGameConfig::OnCheckShopPetOrWing, m_intIdItem);
    } else if (m_intIdItem == equipped) {
        SetActive(m_gobjChooses, true);
        SetActive(m_gobjOpens, false);
        SetActive(m_gobjTich, true);
        PostEvent(this, EventInGameConfig::OnCheckEnableAllButton, true);
        PostEvent(this, EventInGameConfig::OnCheckShopPetOrWing, m_intIdItem);
    }
}

void ItemShopSkin::OnButtonOpenByCoin() {
    // Hidden before the event goes out, so a listener that asks IsOpened gets true.
    SetActive(m_gobjOpens, false);
    PostEvent(this, EventInGameConfig::OnCheckCoin);
}

void ItemShopSkin::PostShow() const {
    PostEvent(this, isPet ? EventInGameConfig::OnShowPet : EventInGameConfig::OnShowWing,
              m_intIdItem);
}

void ItemShopSkin::OnButtonChoose() {
    UIHooks::PlayButtonSound();
    // Highlight and preview come first because they apply to free, closed and open items alike;
    // the branches below differ in which buttons they ask for.
    SetActive(m_gobjChooses, true);
    PostShow();
    if (IsFree()) {
        PostEvent(this, EventInGameConfig::OnCheckEnableAllButton, true);
        return;
    }
    if (!IsOpened()) {
        // The tapped item becomes the one the open and ad buttons act on, so a purchase is always
        // of the item whose price is shown.
        PostEvent(this, EventInGameConfig::OnCheckShopPetOrWing, m_intIdItem);
        PostEvent(this, EventInGameConfig::OnCheckPetHasUse, m_intCoinToOpens);
        PostEvent(this, EventInGameConfig::OnCheckEnableSelection, false);
        return;
    }
    SetActive(m_gobjTich, true);
    PostEvent(this, EventInGameConfig::OnCheckEnableSelection, true);
    PostEvent(this, EventInGameConfig::OnCheckShopPetOrWing, m_intIdItem);
}

void ItemShopSkin::OnButtonReward() {
    const int watched = AdsWatched();
    // Stops at INT_MAX, since adding one there would overflow a signed int.
    const int next = watched < INT_MAX ? watched + 1 : watched;
    if (!engine::PlayerPrefs::SetInt(AdsWatchedKey(m_intIdItem, isPet), next)) {
        engine::Log::Error("[PageShop] could not store the ads watched for item " +
                           std::to_string(m_intIdItem));
    }
    // The order matters: with 1 of 2 ads stored, the count becomes 2, this call hides the badge,
    // and OnButtonChoose then takes the branch for an open item. After a failed store the count is
    // read back from the preferences, not taken from next.
    CheckUpdateTextAds();
    OnButtonChoose();
}

}  // namespace Harbix::Gildrun
