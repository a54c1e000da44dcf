#include <gtest/gtest.h>

#include <string>

#include "engine/io/player_prefs.h"
#include "game/rules/gildrun_config.h"
#include "game/shop/item_shop_skin.h"
#include "game/shop/page_swiper.h"
#include "game/shop/ui_pop_up_shop_skin.h"
#include "tests/game/profile/progression_test_support.h"

namespace Harbix::testing {
namespace {

using Gildrun::GildrunConfig;
using Gildrun::ItemShopSkin;
using Gildrun::PageSwiper;
using Gildrun::UIPopUpShopSkin;

const std::string kShop = "UI_PopUp_ShopSkin/";

class PageShopTest : public ProgressionTest {
  protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        UIPopUpShopSkin::RegisterTemplate();
    }

    // tab: 0 wings, 1 pets.
    UIPopUpShopSkin* Open(int tab, int coins = 0) {
        engine::PlayerPrefs::SetInt(GildrunConfig::OPENPAGESHOP, tab);
        profile->SetCoinSavedNow(coins);
        auto* shop = manager->CreatePopUp<UIPopUpShopSkin>(
            UIPopUpShopSkin::ResourcePathUIPopUpShopSkin, Gildrun::PopUpAppearType::None, 0.4f, {},
            true, false);
        world->Tick(kStep);  // the cells start
        return shop;
    }
    static std::string Cell(bool pet, int page, int item) {
        return kShop + (pet ? "PagePet" : "PageWing") + "/Viewport/Strip/Page" +
               std::to_string(page) + "/Item" + std::to_string(item);
    }
    // Which of random, watch ad, open with coins, use are shown.
    static std::string States(const UIPopUpShopSkin& shop) {
        std::string shown;
        for (const auto& button : shop.m_btnItemState) shown += button->ActiveSelf() ? '1' : '0';
        return shown;
    }
    static ItemShopSkin* CellAt(const UIPopUpShopSkin& shop, bool pet, int item) {
        const auto& cells = pet ? shop.m_gobjItem : shop.m_gobjItemWing;
        return cells.at(static_cast<std::size_t>(item))->GetComponent<ItemShopSkin>();
    }
};

TEST_F(PageShopTest, a_free_item_hides_every_state_button_and_shows_only_its_preview) {
    UIPopUpShopSkin* shop = Open(1);
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(Tap(Cell(true, 1, 2)));  // locked: watch an ad or pay
    EXPECT_EQ(States(*shop), "0110");
    ASSERT_TRUE(Tap(Cell(true, 1, 0)));
    EXPECT_EQ(States(*shop), "0000");
    for (std::size_t i = 0; i < shop->m_gobjItemsPet.size(); ++i) {
        EXPECT_EQ(shop->m_gobjItemsPet[i]->ActiveSelf(), i == 0) << "pet preview " << i;
    }
    for (const auto& wing : shop->m_gobjItemsWing) EXPECT_FALSE(wing->ActiveSelf());
}

TEST_F(PageShopTest, nine_wings_fill_one_page_and_three_cells_of_a_second_of_two) {
    UIPopUpShopSkin* shop = Open(0);
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->m_listItemWing.size(), 9u);
    EXPECT_EQ(shop->m_listParentWing[0]->transform().ChildCount(), 6);
    EXPECT_EQ(shop->m_listParentWing[1]->transform().ChildCount(), 3);
    EXPECT_EQ(shop->m_totalPage[0]->totalPages, 2);
    EXPECT_FALSE(shop->m_listPage[1]->ActiveSelf());
    // Six pets need one page.
    ASSERT_TRUE(Tap(kShop + "Tabs/TabPet"));
    EXPECT_EQ(shop->m_gobjItem.size(), 6u);
    EXPECT_EQ(shop->m_totalPage[1]->totalPages, 1);
    EXPECT_FALSE(shop->m_listPage[0]->ActiveSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GildrunConfig::OPENPAGESHOP, 0), 1);
    EXPECT_EQ(shop->m_buttonTabs[1]->size.y, UIPopUpShopSkin::kTabHeightOpen);
    EXPECT_EQ(shop->m_buttonTabs[0]->size.y, UIPopUpShopSkin::kTabHeightOther);
}

TEST_F(PageShopTest, a_release_turns_the_page_from_a_fifth_of_the_screen_width) {
    UIPopUpShopSkin* shop = Open(0);
    ASSERT_NE(shop, nullptr);
    PageSwiper* swiper = shop->m_totalPage[0].Get();
    const float width = swiper->ScreenWidth();
    const float rest = swiper->panelLocation.x;
    struct Case {
        float d;
        int startPage;
        int page;
        float shift;  // screen widths moved by the resting place
    };
    const Case cases[] = {
        {0.2f, 1, 2, -1.0f},  // exactly a fifth turns
        {0.19f, 1, 1, 0.0f},  // less springs back
        {-0.2f, 2, 1, 1.0f},  // back from the second page
        {0.6f, 2, 2, 0.0f},   // no page after the last
        {-0.6f, 1, 1, 0.0f},  // none before the first
    };
    for (const Case& c : cases) {
        swiper->currentPage = c.startPage;
        swiper->panelLocation.x = rest;
        swiper->Release(c.d);
        EXPECT_EQ(swiper->currentPage, c.page) << "d " << c.d;
        EXPECT_FLOAT_EQ(swiper->panelLocation.x, rest + c.shift * width) << "d " << c.d;
    }
}

TEST_F(PageShopTest, a_drag_moves_the_strip_and_it_settles_on_the_page_after_the_easing) {
    UIPopUpShopSkin* shop = Open(0);
    ASSERT_NE(shop, nullptr);
    PageSwiper* swiper = shop->m_totalPage[0].Get();
    const float width = swiper->ScreenWidth();
    const float rest = swiper->panelLocation.x;
    swiper->OnBeginDrag();
    swiper->OnDrag({-0.1f * width, 0.0f});
    EXPECT_FLOAT_EQ(swiper->transform().LocalPosition().x, rest - 0.1f * width);
    swiper->OnEndDrag({});
    TickFor(swiper->easing + 0.1f);
    EXPECT_EQ(swiper->currentPage, 1);
    EXPECT_FLOAT_EQ(swiper->transform().LocalPosition().x, rest);

    swiper->OnBeginDrag();
    swiper->OnDrag({-0.3f * width, 0.0f});
    swiper->OnEndDrag({});
    TickFor(swiper->easing + 0.1f);
    EXPECT_EQ(swiper->currentPage, 2);
    EXPECT_FLOAT_EQ(swiper->transform().LocalPosition().x, rest - width);
}

TEST_F(PageShopTest, coins_open_the_tapped_pet_and_use_equips_its_position) {
    UIPopUpShopSkin* shop = Open(1, 1000);
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(Tap(Cell(true, 1, 1)));  // price 300
    EXPECT_EQ(shop->m_textOpen->text, "300");
    ASSERT_TRUE(Tap(kShop + "ButtonOpen/Enable"));
    EXPECT_EQ(profile->Coin(), 700);
    EXPECT_EQ(shop->m_textcoin->text, "700");
    EXPECT_EQ(States(*shop), "0001");
    EXPECT_TRUE(CellAt(*shop, true, 1)->IsOpened());
    ASSERT_TRUE(Tap(kShop + "ButtonUse"));
    EXPECT_EQ(profile->PetID(), 1);
    EXPECT_TRUE(shop->m_gobjtichPet[1]->ActiveSelf());
}

TEST_F(PageShopTest, short_coins_grey_the_open_button_and_spend_nothing) {
    UIPopUpShopSkin* shop = Open(1, 100);
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(Tap(Cell(true, 1, 1)));
    EXPECT_FALSE(shop->m_gobjOpen[0]->ActiveSelf());
    EXPECT_TRUE(shop->m_gobjOpen[1]->ActiveSelf());
    shop->OnButtonOpen();  // even when reached past the greyed face
    EXPECT_EQ(profile->Coin(), 100);
    EXPECT_FALSE(CellAt(*shop, true, 1)->IsOpened());
}

TEST_F(PageShopTest, a_random_unlock_ad_counts_for_the_wing_and_equips_it) {
    UIPopUpShopSkin* shop = Open(0);
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(Tap(Cell(false, 1, 1)));  // needs one ad
    EXPECT_EQ(States(*shop), "1100");
    ASSERT_TRUE(Tap(kShop + "ButtonRandom"));
    EXPECT_EQ(adRequests, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ItemShopSkin::AdsWatchedKey(1, false), 0), 1);
    EXPECT_EQ(profile->WingID(), 1);
    EXPECT_EQ(States(*shop), "0001");
    EXPECT_TRUE(CellAt(*shop, false, 1)->IsOpened());
    // A refused ad changes nothing.
    holdAds = true;
    ASSERT_TRUE(Tap(Cell(false, 1, 2)));
    ASSERT_TRUE(Tap(kShop + "ButtonWatchAds"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ItemShopSkin::AdsWatchedKey(2, false), 0), 0);
}

TEST_F(PageShopTest, the_equipped_item_starts_highlighted_with_its_tick) {
    profile->SetWingID(4);
    UIPopUpShopSkin* shop = Open(0);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->m_gobjTichWing[4]->ActiveSelf());
    EXPECT_TRUE(shop->m_gobjChoosesWing[4]->ActiveSelf());
    EXPECT_TRUE(CellAt(*shop, false, 4)->IsOpened());
    EXPECT_EQ(shop->m_intIdItem, 4);
    EXPECT_EQ(States(*shop), "0000");
}

}  // namespace
}  // namespace Harbix::testing
