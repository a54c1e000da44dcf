#pragma once
// One cell of the catalogue shop's grid: a pet or a wing with its picture, selection border,
// equipped tick, lock overlay and (pets) the button that watches ads towards unlocking it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/profile/shop_item_data_model.h"
#include "game/shop/shop_picture.h"
#include "game/shop/shop_tab_type.h"
#include "game/ui/ui_button.h"

namespace Harbix::Gildrun {

class UIPopUpShop;

class UIPopUpShopItem : public engine::Component {
  public:
    std::string_view TypeName() const override { return "UIPopUpShopItem"; }

    engine::Handle<engine::ui::Image> m_itemAvatar;
    engine::Handle<engine::ui::Text> m_txtAdsUnlock;
    engine::Handle<UIButton> m_buttonAds;
    engine::Handle<engine::GameObject> m_imgBoder;
    engine::Handle<engine::GameObject> m_tickIcon;
    engine::Handle<engine::GameObject> m_panelBlock;
    // Details drawn over the picture: the pet's face, the wing's far half (tinted like it).
    engine::Handle<engine::GameObject> m_petDecor;
    engine::Handle<engine::GameObject> m_wingDecor;
    // The wing pictures by AvatarID; when set, a wing cell shows its own instead of the tinted
    // decor.
    std::vector<engine::Handle<engine::GameObject>> m_wingShapes;

    ShopItemDataModel m_wingData;
    ShopItemDataModel m_petData;
    bool m_isOwner = false;
    engine::Handle<UIPopUpShop> m_popupShop;
    int m_itemId = 0;
    int m_coinValue = 0;
    ShopTabType m_itemType = ShopTabType::TabWing;

    void SetupSwing(UIPopUpShop* shop, const ShopItemDataModel& wing, const ShopPicture& picture,
                    bool selected);
    void SetupPet(UIPopUpShop* shop, const ShopItemDataModel& pet, const ShopPicture& picture,
                  bool selected);

    void OnSelectItem();
    void OnClickAds();

    // The preference key counting the ads watched towards an item.
    static std::string AdsKey(ShopTabType type, int id);

  private:
    void Fill(UIPopUpShop* shop, const ShopItemDataModel& data, const ShopPicture& picture,
              bool selected);
};

}  // namespace Harbix::Gildrun
