#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/vec2.hpp>

#include "engine/input/input.h"
#include "engine/io/player_prefs.h"
#include "engine/platform/device_info.h"
#include "engine/ui/page_swiper.h"
#include "engine/ui/ui_layout.h"
#include "game/rules/gildrun_config.h"
#include "game/shop/item_shop_skin.h"
#include "game/shop/ui_pop_up_shop_skin.h"
#include "tests/game/profile/progression_test_support.h"

namespace Harbix::testing {
namespace {

using engine::ui::PageSwiper;
using Gildrun::GildrunConfig;
using Gildrun::ItemShopSkin;
using Gildrun::UIPopUpShopSkin;

const std::string kShop = "UI_PopUp_ShopSkin/";

class PageShopTest : public ProgressionTest {
  protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        // Comes before any Open, because CreatePopUp asks for the screen by its resource path.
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
    // Where the wing strip's first page sits in it: 0 when the first page shows.
    static float WingStripX(const UIPopUpShopSkin& shop) {
        return shop.m_listParentWing[0]->transform().LocalPosition().x;
    }
};

// The strip as a finger moves it: real presses on the device's screen, in pixels.
class PageShopFingerTest : public PageShopTest {
  protected:
    static constexpr int kEaseFrames = 30;  // half a second of frames

    void Finger(engine::PointerAction action, glm::vec2 at) {
        engine::Input::InjectPointer(action, at);
        world->Tick(kStep);
    }
    // The middle of the window the strip shows through, between the two rows of cells.
    glm::vec2 WindowCentre(bool pet) const {
        const std::string page = pet ? "PagePet" : "PageWing";
        return engine::ui::ScreenPositionOf(
            *world->Find("PopupCanvas/PopUpParent/" + kShop + page + "/Viewport"));
    }
    static float ScreenX(const engine::GameObject& object) {
        return engine::ui::ScreenPositionOf(object).x;
    }
    static float Smoothstep(float t) { return t * t * (3.0f - 2.0f * t); }
    // Presses in the window and moves `dx` pixels across the screen, checking that the strip
    // follows; `quick` moves past the tap threshold and lifts the finger at the end in the
    // next frame, a fast flick; otherwise it moves in small steps and holds still before
    // lifting. `cell` is any cell on the strip.
    void Swipe(bool pet, float dx, bool quick, const engine::GameObject& cell) {
        const glm::vec2 press = WindowCentre(pet);
        const float cellStart = ScreenX(cell);
        const float side = dx < 0.0f ? -1.0f : 1.0f;
        Finger(engine::PointerAction::Down, press);
        Finger(engine::PointerAction::Move, press + glm::vec2(12.0f * side, 0.0f));
        EXPECT_NEAR(ScreenX(cell), cellStart + 12.0f * side, 0.05f) << "dx " << dx;
        if (!quick) {
            constexpr int kSteps = 20;
            for (int i = 1; i <= kSteps; ++i) {
                const float at =
                    12.0f * side + (dx - 12.0f * side) * static_cast<float>(i) / kSteps;
                Finger(engine::PointerAction::Move, press + glm::vec2(at, 0.0f));
                ASSERT_NEAR(ScreenX(cell), cellStart + at, 0.05f) << "dx " << dx << " step " << i;
            }
            for (int i = 0; i < 10; ++i) world->Tick(kStep);
        }
        Finger(engine::PointerAction::Up, press + glm::vec2(dx, 0.0f));
    }
    void Tap(const engine::GameObject& object) {
        const glm::vec2 at = engine::ui::ScreenPositionOf(object);
        Finger(engine::PointerAction::Down, at);
        Finger(engine::PointerAction::Up, at);
    }
    using PageShopTest::Tap;
};

struct SwipeCase {
    const char* name;
    int width, height;  // the screen, in pixels
    bool pets;
    int from;    // page the swipe starts on
    float d;     // the finger's move, screen widths to the left
    bool quick;  // a flick in one frame
    int page;    // where the strip comes to rest
};

class PageShopSwipeTest : public PageShopFingerTest,
                          public ::testing::WithParamInterface<SwipeCase> {};

// The page distance and the release threshold are the screen's width, whatever the canvas's
// shape: a tall phone's canvas is narrower than the strip, a tablet's wider.
const SwipeCase kSwipes[] = {
    {"a_quarter_turns", 540, 960, false, 1, 0.25f, false, 2},
    {"less_than_a_fifth_springs_back", 540, 960, false, 1, 0.15f, false, 1},
    {"a_quick_flick_short_of_a_fifth_springs_back", 540, 960, false, 1, 0.185f, true, 1},
    {"back_from_the_second_page", 540, 960, false, 2, -0.25f, false, 1},
    {"nothing_after_the_last_page", 540, 960, false, 2, 0.4f, false, 2},
    {"nothing_before_the_first_page", 540, 960, false, 1, -0.3f, false, 1},
    {"one_page_of_pets_does_not_turn", 540, 960, true, 1, 0.5f, false, 1},
    {"a_tall_phone_turns_past_a_fifth_of_its_width", 540, 1200, false, 1, 0.21f, false, 2},
    {"a_tall_phone_springs_back_short_of_it", 540, 1200, false, 1, 0.19f, false, 1},
    {"a_tablet_springs_back_short_of_a_fifth_of_its_width", 960, 960, false, 1, 0.19f, false, 1},
    {"a_tablet_turns_past_it", 960, 960, false, 1, 0.22f, false, 2},
};

TEST_P(PageShopSwipeTest, the_strip_follows_the_finger_and_eases_onto_the_page) {
    const SwipeCase& c = GetParam();
    engine::DeviceInfo::SetScreenSize(c.width, c.height);
    UIPopUpShopSkin* shop = Open(c.pets ? 1 : 0);
    ASSERT_NE(shop, nullptr);
    const auto& cells = c.pets ? shop->m_gobjItem : shop->m_gobjItemWing;
    const engine::GameObject& first = *cells.at(0);
    const float width = static_cast<float>(c.width);
    const float home = ScreenX(first);  // the first cell with the first page shown
    if (c.from == 2) {
        Swipe(c.pets, -0.5f * width, false, first);
        for (int i = 0; i < kEaseFrames + 5; ++i) world->Tick(kStep);
        ASSERT_NEAR(ScreenX(first), home - width, 0.05f);
    }
    const float rest = home - static_cast<float>(c.from - 1) * width;
    Swipe(c.pets, -c.d * width, c.quick, first);
    // The lift's frame is the move's first.
    const float released = rest - c.d * width;
    const float target = home - static_cast<float>(c.page - 1) * width;
    for (int frame = 1; frame <= kEaseFrames; ++frame) {
        const float t = static_cast<float>(frame) / kEaseFrames;
        ASSERT_NEAR(ScreenX(first), released + (target - released) * Smoothstep(t), 0.05f)
            << "frame " << frame;
        world->Tick(kStep);
    }
    EXPECT_NEAR(ScreenX(first), target, 0.05f);

    // The page at rest takes taps where it shows.
    const int shown = c.page == 2 ? 7 : 1;
    Tap(*cells.at(static_cast<std::size_t>(shown)));
    const auto& previews = c.pets ? shop->m_gobjItemsPet : shop->m_gobjItemsWing;
    for (std::size_t i = 0; i < previews.size(); ++i) {
        EXPECT_EQ(previews[i]->ActiveSelf(), static_cast<int>(i) == shown) << "preview " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Swipes, PageShopSwipeTest, ::testing::ValuesIn(kSwipes),
                         [](const ::testing::TestParamInfo<SwipeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(PageShopFingerTest, a_finger_catching_the_moving_strip_takes_it_from_the_page_it_moves_to) {
    UIPopUpShopSkin* shop = Open(0);
    ASSERT_NE(shop, nullptr);
    const engine::GameObject& first = *shop->m_gobjItemWing.at(0);
    const float width = static_cast<float>(engine::DeviceInfo::ScreenWidth());
    const float home = ScreenX(first);
    Swipe(false, -0.3f * width, false, first);
    for (int i = 0; i < kEaseFrames / 3; ++i) world->Tick(kStep);
    ASSERT_GT(ScreenX(first), home - 0.9f * width);  // still on its way

    // Over the second page as it comes in.
    const glm::vec2 press = WindowCentre(false) + glm::vec2(100.0f, 0.0f);
    Finger(engine::PointerAction::Down, press);
    Finger(engine::PointerAction::Move, press + glm::vec2(30.0f, 0.0f));
    EXPECT_NEAR(ScreenX(first), home - width + 30.0f, 0.05f);
    for (int i = 0; i < 10; ++i) world->Tick(kStep);
    EXPECT_NEAR(ScreenX(first), home - width + 30.0f, 0.05f);  // held, it stays with the finger
    Finger(engine::PointerAction::Up, press + glm::vec2(30.0f, 0.0f));
    for (int i = 0; i < kEaseFrames + 5; ++i) world->Tick(kStep);
    EXPECT_NEAR(ScreenX(first), home - width, 0.05f);
}

TEST_F(PageShopTest, a_free_item_hides_every_state_button_and_shows_only_its_preview) {
    UIPopUpShopSkin* shop = Open(1);
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(Tap(Cell(true, 1, 2)));  // locked: watch an ad or pay
    EXPECT_EQ(States(*shop), "0110");
    ASSERT_TRUE(Tap(Cell(true, 1, 0)));
    // The first pet is free, so there is nothing to buy, watch or use.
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
    EXPECT_EQ(shop->m_totalPage[0]->PageCount(), 2);
    EXPECT_FALSE(shop->m_listPage[1]->ActiveSelf());
    // Six pets need one page.
    ASSERT_TRUE(Tap(kShop + "Tabs/TabPet"));
    EXPECT_EQ(shop->m_gobjItem.size(), 6u);
    EXPECT_EQ(shop->m_totalPage[1]->PageCount(), 1);
    EXPECT_FALSE(shop->m_listPage[0]->ActiveSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GildrunConfig::OPENPAGESHOP, 0), 1);
    EXPECT_EQ(shop->m_buttonTabs[1]->size.y, UIPopUpShopSkin::kTabHeightOpen);
    EXPECT_EQ(shop->m_buttonTabs[0]->size.y, UIPopUpShopSkin::kTabHeightOther);
}

TEST_F(PageShopTest, a_release_turns_the_page_from_a_fifth_of_the_screen_width) {
    UIPopUpShopSkin* shop = Open(0);
    ASSERT_NE(shop, nullptr);
    PageSwiper* swiper = shop->m_totalPage[0].Get();
    const float width = swiper->PageWidth();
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
        swiper->SetCurrentPage(c.startPage - 1, false);
        const float rest = WingStripX(*shop);
        swiper->OnBeginDrag();
        swiper->Release(c.d);
        EXPECT_EQ(swiper->CurrentPage() + 1, c.page) << "d " << c.d;
        TickFor(swiper->easeDuration + 0.1f);
        EXPECT_FLOAT_EQ(WingStripX(*shop), rest + c.shift * width) << "d " << c.d;
    }
}

TEST_F(PageShopTest, a_drag_moves_the_strip_and_it_settles_on_the_page_after_the_easing) {
    UIPopUpShopSkin* shop = Open(0);
    ASSERT_NE(shop, nullptr);
    PageSwiper* swiper = shop->m_totalPage[0].Get();
    const float width = swiper->PageWidth();
    const float rest = WingStripX(*shop);
    swiper->OnBeginDrag();
    swiper->OnDrag({-0.1f * width, 0.0f});
    EXPECT_FLOAT_EQ(WingStripX(*shop), rest - 0.1f * width);
    swiper->OnEndDrag({});
    TickFor(swiper->easeDuration + 0.1f);
    EXPECT_EQ(swiper->CurrentPage() + 1, 1);
    EXPECT_FLOAT_EQ(WingStripX(*shop), rest);

    swiper->OnBeginDrag();
    swiper->OnDrag({-0.3f * width, 0.0f});
    swiper->OnEndDrag({});
    TickFor(swiper->easeDuration + 0.1f);
    EXPECT_EQ(swiper->CurrentPage() + 1, 2);
    EXPECT_FLOAT_EQ(WingStripX(*shop), rest - width);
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
    // A wing that needs an ad offers the random unlock and the ad, but no coin price.
    EXPECT_EQ(States(*shop), "1100");
    ASSERT_TRUE(Tap(kShop + "ButtonRandom"));
    EXPECT_EQ(adRequests, 1);
    // The watched ads are counted per item in the preference store; one is enough for this wing,
    // which is opened and equipped in the same step.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ItemShopSkin::AdsWatchedKey(1, false), 0), 1);
    EXPECT_EQ(profile->WingID(), 1);
    EXPECT_EQ(States(*shop), "0001");
    EXPECT_TRUE(CellAt(*shop, false, 1)->IsOpened());
    // A refused ad changes nothing.
    holdAds = true;
    ASSERT_TRUE(Tap(Cell(false, 1, 2)));
    ASSERT_TRUE(Tap(kShop + "ButtonWatchAds"));
    // The counter moves with the reward, not with the request, so it stays at 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ItemShopSkin::AdsWatchedKey(2, false), 0), 0);
}

TEST_F(PageShopTest, the_equipped_item_starts_highlighted_with_its_tick) {
    // Set before the shop opens, since the highlight and the tick are expected from the start,
    // with no tap.
    profile->SetWingID(4);
    UIPopUpShopSkin* shop = Open(0);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->m_gobjTichWing[4]->ActiveSelf());
    EXPECT_TRUE(shop->m_gobjChoosesWing[4]->ActiveSelf());
    EXPECT_TRUE(CellAt(*shop, false, 4)->IsOpened());
    EXPECT_EQ(shop->m_intIdItem, 4);
    // No button is offered for the wing that is already worn when the shop opens.
    EXPECT_EQ(States(*shop), "0000");
}

}  // namespace
}  // namespace Harbix::testing
