#pragma once
// The page shop: pets and wings from item lists set on its template, six cells a page on a
// swipeable strip, a preview per item, the coin balance and four state buttons. Item ids are
// positions in the template lists (0, 1, 2, ...), and the equipped PetID and WingID it stores
// are those positions. Cells and screen talk through the in-game events it registers while
// active (EventInGameConfig OnShowPet .. OnCheckCoin).
//
// Preference store: GildrunConfig::OPENPAGESHOP (0 wing tab, 1 pet tab) and the cells' ad
// counters (ItemShopSkin::AdsWatchedKey).
//
// Its template (RegisterTemplate, page_shop_templates.cpp), as scenario taps address it:
//   UI_PopUp_ShopSkin/ButtonBack, TxtCoin, Preview/Pet<i>, Preview/Wing<i>
//   UI_PopUp_ShopSkin/Tabs/TabWing, Tabs/TabPet
//   UI_PopUp_ShopSkin/PageWing/Viewport/Strip/Page1/Item<i>, Page2/Item<i> (and PagePet/...)
//   UI_PopUp_ShopSkin/ButtonRandom, ButtonWatchAds, ButtonOpen (ButtonOpen/Enable, /Disable,
//     TxtOpen), ButtonUse
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/page_swiper.h"
#include "engine/ui/text.h"
#include "game/base/event_payload.h"
#include "game/shop/item_shop_skin.h"
#include "game/ui/ui_pop_up.h"

namespace Harbix::Gildrun {

class UIPopUpShopSkin : public UIPopUp {
  public:
    static constexpr std::string_view ResourcePathUIPopUpShopSkin = "UI/UI_PopUp_ShopSkin";
    static constexpr std::string_view PrefabsItem = "UI/ItemShopSkin";
    static constexpr int kCellsPerPage = 6;
    static constexpr int kCellsPerRow = 3;
    static constexpr float kCellSpacing = 330.0f;  // canvas units between cell centres
    static constexpr float kTabHeightOpen = 75.0f;
    static constexpr float kTabHeightOther = 62.0f;
    enum ButtonState { kRandom = 0, kWatchAds = 1, kOpenCoin = 2, kUse = 3 };

    // One item as the template lists it (the page shop's own lists, not the catalogues).
    struct ItemShop {
        int idItem = 0;           // the item's index
        int countCoinToOpen = 0;  // coin price
        int countAdsToOpen = 0;   // ads needed; 0: free
    };

    static void RegisterTemplate();

    std::string_view TypeName() const override { return "UIPopUpShopSkin"; }
    void OnEnable() override;
    void OnDisable() override;
    void OnBackKey() override { OnButtonBack(); }

    void OnShowPet(const EventPayload& id);
    void OnShowWing(const EventPayload& id);
    void OnCheckPetHasUse(const EventPayload& price);
    void OnCheckShopPetOrWing(const EventPayload& id);
    void OnCheckEnableSelection(const EventPayload& opened);
    void OnCheckEnableAllButton(const EventPayload& any);
    void OnCheckCoin(const EventPayload& none);

    // Buttons: 0 wings, 1 pets.
    void OnButtonZoomGameObject(int index);
    void OnButtonBack();
    void OnButtonSelection();
    void OnButtonRandom();
    void OnButtonWatchAds();
    void OnButtonOpen();

    void BuildOrRefreshTab();
    // The created cell of the current tab showing `id`, or null.
    ItemShopSkin* CellOf(int id) const;

    // Set by the template.
    std::array<engine::Handle<engine::ui::Image>, 2> m_buttonTabs;
    glm::vec4 m_tabColorOpen{1.0f};
    glm::vec4 m_tabColorOther{1.0f};
    std::vector<ItemShop> m_listItemshops;
    std::vector<ItemShop> m_listItemWing;
    std::array<engine::Handle<engine::GameObject>, 4> m_btnItemState;
    std::vector<engine::Handle<engine::GameObject>> m_gobjItemsPet;
    std::vector<engine::Handle<engine::GameObject>> m_gobjItemsWing;
    engine::Handle<engine::ui::Text> m_textcoin;
    engine::Handle<engine::ui::Text> m_textOpen;
    int m_countItemPetShop = 0;
    int m_countItemWingShop = 0;
    std::string m_prefabsItem{PrefabsItem};
    std::vector<std::string> m_listImageItems;
    std::vector<std::string> m_listImageWingItems;
    // The tint of each cell picture (the pictures are drawn as tinted shapes).
    std::vector<glm::vec4> m_listImageColors;
    std::vector<glm::vec4> m_listImageWingColors;
    std::array<engine::Handle<engine::GameObject>, 2> m_listParentPet;
    std::array<engine::Handle<engine::GameObject>, 2> m_listParentWing;
    std::array<engine::Handle<engine::GameObject>, 2> m_listPage;
    std::array<engine::Handle<engine::ui::PageSwiper>, 2> m_totalPage;
    std::array<engine::Handle<engine::GameObject>, 2> m_gobjOpen;

    // Made by the screen, in item order.
    std::vector<engine::Handle<engine::GameObject>> m_gobjItem;
    std::vector<engine::Handle<engine::GameObject>> m_gobjItemWing;
    std::vector<engine::Handle<engine::GameObject>> m_gobjChooses;
    std::vector<engine::Handle<engine::GameObject>> m_gobjChoosesWing;
    std::vector<engine::Handle<engine::GameObject>> m_gobjtichPet;
    std::vector<engine::Handle<engine::GameObject>> m_gobjTichWing;

    int m_intCoinNow = 0;
    bool isShopPet = false;
    int m_intIdItem = 0;
    int m_intCoinToOpen = 0;

  private:
    template <class F>
    void ForEachEvent(F&& f);
    void ShowCoin();
    void ShowOnlyState(int index);
    void MarkTabs(int openTab);
    void CreateCells(bool pets);
    void RefreshAllCells();
    void ShowOnly(std::vector<engine::Handle<engine::GameObject>>& objects, int id);
    // Adds one ad to the current item's counter; the new count.
    int CountCurrentAd();
};

}  // namespace Harbix::Gildrun
