/*
 * Fills one grid cell from a catalogue entry and handles the taps on it. Both setup calls record
 * the kind of item, then share one fill step that reads ownership and the equipped id from the
 * profile and the ad count from the player preferences. A tap passes the cell's id, ownership and
 * price to the shop and then has it refresh. An ad tap reaches the same shop calls later, from the
 * reward callback, after the view is counted and the profile updated.
 */
#include "game/shop/ui_pop_up_shop_item.h"

#include <climits>
#include <string>

#include "engine/core/transform.h"
#include "engine/io/player_prefs.h"
#include "game/ports/ports.h"
#include "game/profile/hx_player_prefs_define.h"
#include "game/profile/profile_manager.h"
#include "game/shop/ui_pop_up_shop.h"
#include "game/ui/ui_hooks.h"

namespace Harbix::Gildrun {
namespace {

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

std::string UIPopUpShopItem::AdsKey(ShopTabType type, int id) {
    const std::string_view stem = type == ShopTabType::TabPet
                                      ? HxPlayerPrefsDefine::COUNT_ADS_UNLOCK_PET
                                      : HxPlayerPrefsDefine::COUNT_ADS_UNLOCK_WING;
    return std::string(stem) + std::to_string(id);
}

void UIPopUpShopItem::SetupSwing(UIPopUpShop* shop, const ShopItemDataModel& wing,
                                 const ShopPicture& picture, bool selected) {
    // The kind has to be set before Fill, which reads it to choose the profile query, the ad key
    // and the decor.
    m_itemType = ShopTabType::TabWing;
    m_wingData = wing;
    Fill(shop, wing, picture, selected);
    // Wings are only won at random: no ads towards one of them.
    if (UIButton* ads = m_buttonAds.Get()) ads->gameObject().SetActive(false);
}

void UIPopUpShopItem::SetupPet(UIPopUpShop* shop, const ShopItemDataModel& pet,
                               const ShopPicture& picture, bool selected) {
    m_itemType = ShopTabType::TabPet;
    m_petData = pet;
    Fill(shop, pet, picture, selected);
}

void UIPopUpShopItem::Fill(UIPopUpShop* shop, const ShopItemDataModel& data,
                           const ShopPicture& picture, bool selected) {
    m_popupShop = shop;
    m_itemId = data.WingID;
    m_coinValue = data.Price;
    const ProfileManager& profile = ProfileManager::Instance();
    const bool pet = m_itemType == ShopTabType::TabPet;
    m_isOwner = pet ? profile.IsPetUnlocked(m_itemId) : profile.IsWingUnlocked(m_itemId);
    // An owned item gets -1, which the watched >= 0 test below turns into a hidden ad button. A
    // locked item with 2 stored views out of 5 shows "2/5".
    const int watched = m_isOwner ? -1 : engine::PlayerPrefs::GetInt(AdsKey(m_itemType, m_itemId));

    if (engine::ui::Image* avatar = m_itemAvatar.Get()) {
        avatar->sprite = picture.sprite;
        avatar->color = picture.color;
        avatar->nativeSize = picture.size;
        avatar->cornerRadius = picture.cornerRadius;
        avatar->SetNativeSize();
    }
    SetActive(m_petDecor, pet);
    const bool shaped = !pet && !m_wingShapes.empty();
    SetActive(m_wingDecor, !pet && !shaped);
    // The loop also runs for pets, with every shape switched off, so a cell refilled from a wing
    // to a pet drops the old shape.
    for (std::size_t i = 0; i < m_wingShapes.size(); ++i)
        SetActive(m_wingShapes[i], shaped && static_cast<int>(i) == data.AvatarID);
    // Zero alpha hides the picture behind the shape. This must follow the colour assignment above,
    // which restores the alpha on each fill.
    if (engine::ui::Image* avatar = m_itemAvatar.Get(); avatar && shaped) avatar->color.a = 0.0f;
    if (engine::GameObject* decor = m_wingDecor.Get(); decor && !pet) {
        for (engine::Transform* child : decor->transform().Children()) {
            if (auto* image = child->gameObject().GetComponent<engine::ui::Image>())
                image->color = picture.color;
        }
    }
    if (UIButton* ads = m_buttonAds.Get()) ads->gameObject().SetActive(watched >= 0);
    if (engine::ui::Text* counter = m_txtAdsUnlock.Get()) {
        counter->text = std::to_string(watched) + std::string(UIPopUpShop::TextPer) +
                        std::to_string(data.CountAdsToUnlock);
    }
    SetActive(m_panelBlock, !m_isOwner);
    SetActive(m_imgBoder, selected);
    // The tick follows the equipped id in the profile, while the border follows the caller's
    // selection, so the two can sit on different cells.
    SetActive(m_tickIcon, m_itemId == (pet ? profile.PetID() : profile.WingID()));
}

void UIPopUpShopItem::OnSelectItem() {
    UIHooks::PlayButtonSound();
    UIPopUpShop* shop = m_popupShop.Get();
    if (!shop) return;
    shop->SetIDItemSelecting(m_itemId);
    shop->DisplayStateItemSelection(m_isOwner, m_coinValue);
    shop->RefreshUI();
}

void UIPopUpShopItem::OnClickAds() {
    UIHooks::PlayButtonSound();
    // The reward goes to the item whose ad was asked for, whatever the cell shows by then.
    const ShopTabType type = m_itemType;
    const int id = m_itemId;
    const int price = m_coinValue;
    const bool owned = m_isOwner;
    const int needed =
        type == ShopTabType::TabPet ? m_petData.CountAdsToUnlock : m_wingData.CountAdsToUnlock;
    // The callback holds no pointer to the cell, and the shop only by handle. If the shop is gone
    // when the ad ends, the view still counts and only the display calls are skipped.
    const engine::Handle<UIPopUpShop> shopHandle = m_popupShop;
    Ports::Ads().ViewRewardedVideo([type, id, price, owned, needed, shopHandle] {
        const std::string key = AdsKey(type, id);
        const int stored = engine::PlayerPrefs::GetInt(key);
        // Stops at INT_MAX, since adding one more would overflow a signed int.
        const int watched = stored < INT_MAX ? stored + 1 : INT_MAX;
        engine::PlayerPrefs::SetInt(key, watched);
        ProfileManager& profile = ProfileManager::Instance();
        if (type == ShopTabType::TabPet) {
            // With needed at 3 and 2 views stored, this view makes watched 3 and the pet is added.
            if (watched >= needed) profile.AddItemPet(id);
            profile.SetPetID(id);
        } else {
            if (watched >= needed) profile.AddItemWing(id);
            profile.SetWingID(id);
        }
        UIPopUpShop* shop = shopHandle.Get();
        if (!shop) return;
        shop->SetIDItemSelecting(id);
        shop->DisplayStateItemSelection(owned, price);
        shop->RefreshUI();
    });
}

}  // namespace Harbix::Gildrun
