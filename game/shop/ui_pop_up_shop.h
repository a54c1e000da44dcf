#pragma once
// The catalogue shop of the shop scene: two tabs (wings, pets), a large preview of the selected
// item, a grid of cells three per row, the coin balance and four state buttons for the selected
// item (coin unlock, ad unlock, select, equipped mark). A pet is bought for coins or ads; a wing
// is never bought directly: paying or watching an ad unlocks a random locked wing.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/recycling_list_view.h"
#include "engine/ui/text.h"
#include "game/base/event_payload.h"
#include "game/profile/shop_item_data_model.h"
#include "game/shop/shop_picture.h"
#include "game/shop/shop_tab_type.h"
#include "game/shop/ui_pop_up_shop_horizontal_item.h"

namespace Harbix::Gildrun {

class UIPopUpShop : public engine::Component {
  public:
    std::string_view TypeName() const override { return "UIPopUpShop"; }

    static constexpr std::string_view TextUnlock = "Unlock";
    static constexpr std::string_view TextRandomUnlock = "RANDOM UNLOCK";
    static constexpr std::string_view TextPer = "/";
    static constexpr std::string_view text_ReasonUnlockCoin = "Not Enought Coin!";
    static constexpr float kPetCoinCaptionSize = 45.0f;
    static constexpr float kWingCoinCaptionSize = 38.0f;
    static constexpr int kDebugCoins = 10000;
    // Equipped ids at or below this mean nothing is equipped.
    static constexpr int kMinItemId = 100;
    enum ButtonState { CoinUnlock = 0, AdsUnlock = 1, Select = 2, Equipped = 3 };

    engine::Handle<engine::ui::Text> m_txtPlayerCoin;
    // One per tab, in ShopTabType order; the face shows the active look on the current tab.
    std::vector<engine::Handle<engine::ui::Image>> m_buttonTabs;
    glm::vec4 m_tabActiveColor{1.0f};
    glm::vec4 m_tabIdleColor{0.5f, 0.5f, 0.5f, 1.0f};
    // The template of one grid row (a UIPopUpShopHorizontalItem).
    std::string m_scrollItemView;
    engine::Handle<engine::ui::RecyclingListView> m_scroller;
    std::vector<ShopPicture> m_arrayWingSprites;  // by AvatarID
    std::vector<ShopPicture> m_arrayPetSprites;   // by catalogue position
    engine::Handle<engine::GameObject> m_wingParent;
    engine::Handle<engine::GameObject> m_petParent;
    // The wing preview: every picture under it takes the selected wing's material.
    engine::Handle<engine::GameObject> m_wingItemView;
    std::vector<glm::vec4> m_arrayWingMaterial;  // by AvatarID
    // The preview's wing pairs by AvatarID; when set, the selected one is shown instead of a tint.
    std::vector<engine::Handle<engine::GameObject>> m_arrayWing;
    std::vector<engine::Handle<engine::GameObject>> m_arrayPet;  // by catalogue position
    std::array<engine::Handle<engine::GameObject>, 4> m_arrayButtonState;
    engine::Handle<engine::ui::Text> m_txtCoinUnlock;
    engine::Handle<engine::GameObject> m_buttonCoinTest;
    engine::Handle<engine::ui::Text> m_textCoinToRandom;
    engine::Handle<engine::ui::Text> m_textAdsToRandom;

    // The tab and its scroll position are kept while the app runs.
    static float m_currentPosition;
    static int m_currentTabView;

    int m_petCount = 0;
    int m_tabCount = 0;
    ShopTabType m_shopTabType = ShopTabType::TabWing;
    int m_currentItemWingSelected = 0;
    int m_currentItemPetSelected = 0;
    ListWingDataModel m_listWingsData;
    ListPetDataModel m_listPetsData;
    int m_listCellCount = 0;
    int m_numberOfCollum = 3;
    bool m_isInit = false;
    std::map<int, float> m_dicPositionListSong;
    int m_songSize = 330;
    int m_currentItemIndex = 0;
    int m_currentItemCount = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;

    // Button actions.
    void OnButtonChangeTabView(int index);
    void OnButtonBack();
    void OnButtonSelect();
    void OnButtonRandomAds();
    void OnButtonUnlockCoin();
    void OnButtonAddCoin();

    // The grid's data source and scroll listener.
    int GetNumberOfCells() const { return m_listCellCount; }
    float GetCellViewSize(int) const { return static_cast<float>(m_songSize); }
    // Fills `row` with the items of grid row `dataIndex`; false (row hidden) outside the grid.
    bool GetCellView(UIPopUpShopHorizontalItem& row, int dataIndex);
    void ScrollerScrolled(float normalizedPosition);

    void RefreshUI();
    void RefreshListItem();
    void DisplayStateItemSelection(bool isUnlocked, int coinValue);
    // Sets the current tab's selected id.
    void SetIDItemSelecting(int index);

    int SelectedId() const;
    // The current tab's catalogue, in display order.
    const std::vector<ShopItemDataModel>& CurrentList() const;

  private:
    void OnCoinChanged(const EventPayload& = {});
    void SetUp();
    void ShowTabData();
    void ShowPreview();
    void ShowTabButtons();
    void ReloadList();
    // Position of the selected item in the current tab's catalogue, or -1.
    int SelectedOrder() const;
    bool IsUnlocked(ShopTabType type, int id) const;
    void Equip(ShopTabType type, int id) const;
    // Unlocks, equips and selects a random locked wing; its index among the candidates, or -1.
    int UnlockRandomWing();
    // After an unlock: the buy, ad and select buttons ignore the rest of a double tap.
    void SettleStateButtons();
    void Track(std::string_view action, std::string_view type, int value) const;

    float m_lastScroll = -1.0f;
};

}  // namespace Harbix::Gildrun
