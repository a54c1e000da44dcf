/*
 * Drives the skin shop screen on a launched test profile and checks what it shows, charges,
 * unlocks and reports. The fixture swaps in small pet and wing catalogues, turns analytics events
 * into text lines and holds rewarded-ad callbacks until a test runs them. Open() has to come
 * before any use of the screen, because it launches the profile, sets the coins, builds the screen
 * and ticks once. Tests then call the screen's button handlers directly and read the result from
 * the profile, the cells and the state buttons. Two further tests need no fixture: one checks the
 * packed catalogues, the other the avatar index taken from a picture name.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/io/json_record.h"
#include "engine/io/player_prefs.h"
#include "engine/io/resources.h"
#include "engine/platform/device_info.h"
#include "game/profile/skin_catalogues.h"
#include "game/rules/gildrun_config.h"
#include "game/shop/item_pet_data_model.h"
#include "game/shop/item_wing_data_model.h"
#include "game/shop/shop_templates.h"
#include "game/shop/ui_pop_up_shop.h"
#include "tests/game/profile/profile_test_support.h"
#include "tests/game/ui/screen_fit_check.h"

namespace Harbix::testing {
namespace {

using Gildrun::ShopTemplates;
using Gildrun::UIPopUpShop;
using Gildrun::UIPopUpShopHorizontalItem;
using Gildrun::UIPopUpShopItem;

// Pets and wings share this one record, so a pet's id also sits in WingID.
ShopItemDataModel Item(int id, int price, int ads = 0, int avatar = 0) {
    ShopItemDataModel item;
    item.WingID = id;
    item.Price = price;
    item.CountAdsToUnlock = ads;
    item.AvatarID = avatar;
    return item;
}

// The shop on a launched profile with small catalogues; ads wait until the test grants them.
class ShopTest : public ProfileTest {
  protected:
    // The tab and the scroll position are static members of the screen and would carry over from
    // the previous test, so they are reset before each world.
    void StartWorld() override {
        ProfileTest::StartWorld();
        Gildrun::UIPopUpShop::m_currentTabView = 0;
        Gildrun::UIPopUpShop::m_currentPosition = 0.0f;
        SkinCatalogues::Use(wings, pets);
        // Flattens an event to its name followed by each key and value, separated by spaces. A tab
        // purchase thus reads "popup_revive_click action coin type wing value 0", which a test can
        // compare as one string.
        analytics->logEvent = [this](std::string_view name, const Gildrun::EventParams& params) {
            std::string line(name);
            for (const auto& [key, value] : params) line += " " + key + " " + value;
            events.push_back(line);
        };
        ads.Reinstall();
        // Only the success callback is kept. Holding it back lets a test look at the state between
        // the tap and the reward, or drop the reward altogether.
        ads->viewRewardedVideo = [this](std::function<void()> ok, std::function<void()>) {
            pendingAds.push_back(std::move(ok));
        };
    }

    // Launches the profile again even if the test has already done so, so anything a test sets
    // through an earlier Launch() has to survive this one. The coins are set after the launch and
    // replace whatever balance was there.
    UIPopUpShop& Open(int coins = 100) {
        SkinCatalogues::Use(wings, pets);  // as the test has set them up
        ProfileManager& profile = Launch();
        profile.SetCoinSavedNow(coins);
        ShopTemplates::Register();
        screen = ShopTemplates::BuildScreen(engine::GameObject::Create("ShopSkin"));
        world->Tick(kStep);  // Start: the first refresh
        return *screen;
    }
    // Completes the oldest waiting ad. The callback is taken out of the queue before it runs, so a
    // reward that asks for another ad can append to the vector without disturbing the one in
    // progress.
    void GrantAd() {
        ASSERT_FALSE(pendingAds.empty());
        auto reward = std::move(pendingAds.front());
        pendingAds.erase(pendingAds.begin());
        reward();
    }

    // The row object showing grid row `index`.
    UIPopUpShopHorizontalItem* Row(int index) const {
        // Row objects are matched by the index they currently show, since a slot number says
        // nothing about the grid row. The result is null when no object shows that row.
        const auto* list = screen->m_scroller.Get();
        for (int slot = 0; slot < list->RowObjectCount(); ++slot) {
            if (list->RowIndexOf(slot) == index)
                return list->RowObject(slot)->GetComponent<UIPopUpShopHorizontalItem>();
        }
        return nullptr;
    }
    // Searches the tab on display only, so a pet is found after switching to tab 1 and a wing on
    // tab 0. Inactive cells are skipped even if their id matches. Null means that no active cell
    // shows the id.
    UIPopUpShopItem* CellOf(int id) const {
        for (int r = 0; r < screen->m_listCellCount; ++r) {
            UIPopUpShopHorizontalItem* row = Row(r);
            for (int slot = 0; row && slot < row->m_buttonCount; ++slot) {
                UIPopUpShopItem* cell = row->Cell(slot);
                if (cell && cell->gameObject().ActiveSelf() && cell->m_itemId == id) return cell;
            }
        }
        return nullptr;
    }
    // The tests rely on these indices: 0 and 1 are the unlock buttons of a locked item, 2 is the
    // select button of an owned item not worn, and 3 marks the item being worn.
    bool StateShown(int index) const {
        return screen->m_arrayButtonState[static_cast<std::size_t>(index)]->ActiveSelf();
    }

    // The third argument is the number of ads a pet takes: 101 needs two, 102 three and 103 five.
    ListPetDataModel pets{{Item(101, 500, 2), Item(102, 800, 3), Item(103, 1200, 5)}};
    ListWingDataModel wings{{Item(201, 500, 1, 0), Item(202, 700, 1, 1), Item(203, 900, 1, 2)}};
    UIPopUpShop* screen = nullptr;
    std::vector<std::string> events;
    std::vector<std::function<void()>> pendingAds;
    // The short-coin notices the shop gave, as "title|description" (no popup layer here: the
    // notice is a warning).
    std::vector<std::string> Notices() const {
        std::vector<std::string> out;
        const std::string mark = "[Shop] no popup layer for the notice \"";
        for (const auto& [level, line] : log.lines) {
            if (level != engine::LogLevel::Warning || line.rfind(mark, 0) != 0) continue;
            // Cuts the text between the mark and the closing quote, hence the extra 1 in the
            // length. The title part is left empty, so a notice reads "|Not Enought Coin!".
            out.push_back("|" + line.substr(mark.size(), line.size() - mark.size() - 1));
        }
        return out;
    }
    // Seeds the game's random draw so that its next pick among `count` is `index`.
    static void NextDrawIs(int index, int count) {
        // Tries seeds from 1 upwards until the first draw gives the index. The trial draw uses up
        // that value, so the same seed is set again before returning. The index must lie in 0 to
        // count - 1, or the loop never ends, and the game has to draw over the same range for the
        // prediction to hold.
        for (std::uint64_t seed = 1;; ++seed) {
            engine::Random::Seed(seed);
            if (engine::Random::RangeInclusive(0, count - 1) != index) continue;
            engine::Random::Seed(seed);
            return;
        }
    }
    LogCapture log;
    Gildrun::ScopedPort<Gildrun::IAds, Gildrun::FakeAds> ads;
};

// The whole shop stays on every screen shape, both tabs: no control cut off at the sides (tall
// phones), the top or the bottom (landscape), none over another.
TEST_F(ShopTest, the_shop_fits_every_screen_shape_on_both_tabs) {
    // Seven pets fill more than two rows, which makes the pet tab taller than the three default
    // pets would.
    pets.ListPets.clear();
    for (int i = 0; i < 7; ++i) pets.ListPets.push_back(Item(101 + i, 100));
    Open();
    for (glm::ivec2 size : screen_fit::kScreens) {
        engine::DeviceInfo::SetScreenSize(size.x, size.y);
        for (int tab : {0, 1}) {
            screen->OnButtonChangeTabView(tab);
            world->Tick(kStep);
            // The shop's canvas, with the screen's root under it.
            const engine::GameObject& canvas =
                screen->gameObject().transform().Parent()->gameObject();
            EXPECT_GT(screen_fit::ExpectControlsFit(canvas, glm::vec2(size),
                                                    "shop tab " + std::to_string(tab) + " on " +
                                                        std::to_string(size.x) + "x" +
                                                        std::to_string(size.y)),
                      4);
        }
    }
    // The screen size is global state, so it is put back for the tests that follow.
    engine::DeviceInfo::ResetToDefaults();
}

// With three cells a row, pets 101 to 103 fill row 0, 104 to 106 row 1, and 107 stands alone in
// row 2. The unused cells of that row must be switched off.
TEST_F(ShopTest, seven_pets_make_three_rows_the_last_with_one_cell) {
    pets.ListPets.clear();
    for (int i = 0; i < 7; ++i) pets.ListPets.push_back(Item(101 + i, 100));
    Open();
    screen->OnButtonChangeTabView(1);
    EXPECT_EQ(screen->m_currentItemCount, 7);
    EXPECT_EQ(screen->GetNumberOfCells(), 3);
    EXPECT_EQ(screen->m_scroller->RowCount(), 3);
    UIPopUpShopHorizontalItem* last = Row(2);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->Cell(0)->gameObject().ActiveSelf());
    EXPECT_EQ(last->Cell(0)->m_itemId, 107);
    EXPECT_FALSE(last->Cell(1)->gameObject().ActiveSelf());
    EXPECT_FALSE(last->Cell(2)->gameObject().ActiveSelf());
    // Rows outside the grid are not filled.
    EXPECT_FALSE(screen->GetCellView(*last, 3));
    EXPECT_FALSE(screen->GetCellView(*last, -1));
    EXPECT_EQ(events.front(), "popup_shop_show");
}

// With no skin worn, each tab falls back to the first entry of its catalogue, 201 and 101, and
// both selections are made before the pet tab is ever opened.
TEST_F(ShopTest, nothing_equipped_selects_the_first_item_of_each_tab) {
    Open();
    EXPECT_EQ(screen->m_currentItemWingSelected, 201);
    EXPECT_EQ(screen->m_currentItemPetSelected, 101);
    EXPECT_TRUE(CellOf(201)->m_imgBoder->ActiveSelf());
    EXPECT_FALSE(CellOf(202)->m_imgBoder->ActiveSelf());
    // Locked wing: both random unlock buttons, priced by the selected wing.
    EXPECT_TRUE(StateShown(0));
    EXPECT_TRUE(StateShown(1));
    EXPECT_FALSE(StateShown(2));
    EXPECT_EQ(screen->m_txtCoinUnlock->text, "500");
    // The wing tab sells a random draw while the pet tab sells the selected pet itself, so the
    // caption and its font size change with the tab.
    EXPECT_EQ(screen->m_textCoinToRandom->text, "RANDOM UNLOCK");
    EXPECT_EQ(screen->m_textCoinToRandom->fontSize, 38.0f);
    // Wing cells never offer ads; pet cells do.
    EXPECT_FALSE(CellOf(201)->m_buttonAds->gameObject().ActiveSelf());
    screen->OnButtonChangeTabView(1);
    EXPECT_TRUE(CellOf(101)->m_imgBoder->ActiveSelf());
    EXPECT_EQ(screen->m_textCoinToRandom->text, "Unlock");
    EXPECT_EQ(screen->m_textCoinToRandom->fontSize, 45.0f);
}

TEST_F(ShopTest, an_equipped_id_missing_from_the_catalogue_selects_the_first_item) {
    // 250 lies outside the catalogue's 201 to 203, so no cell could match it.
    Launch().SetWingID(250);
    Open();
    EXPECT_EQ(screen->m_currentItemWingSelected, 201);
}

// Pet 102 needs three ads. It is worn from the first one on, but counts as unlocked only when the
// stored counter reaches 3; until then its cell stays locked and shows "1/3", then "2/3".
TEST_F(ShopTest, a_three_ad_pet_is_equipped_at_once_and_unlocked_by_the_third_ad) {
    Open();
    screen->OnButtonChangeTabView(1);
    ProfileManager& profile = ProfileManager::Instance();
    for (int ad = 1; ad <= 3; ++ad) {
        // Looked up again on every pass, as the row objects may be refilled after a reward.
        UIPopUpShopItem* cell = CellOf(102);
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(cell->m_buttonAds->gameObject().ActiveSelf());
        cell->OnClickAds();
        GrantAd();
        EXPECT_EQ(engine::PlayerPrefs::GetInt("count_ads_unlock_pet102"), ad);
        EXPECT_EQ(profile.PetID(), 102);
        EXPECT_EQ(screen->m_currentItemPetSelected, 102);
        EXPECT_EQ(profile.IsPetUnlocked(102), ad == 3) << "after ad " << ad;
        if (ad < 3) {
            EXPECT_EQ(CellOf(102)->m_txtAdsUnlock->text, std::to_string(ad) + "/3");
            EXPECT_TRUE(CellOf(102)->m_panelBlock->ActiveSelf());
        }
    }
    // Owned and equipped: no lock, no ads, the tick and the equipped mark.
    UIPopUpShopItem* cell = CellOf(102);
    EXPECT_FALSE(cell->m_panelBlock->ActiveSelf());
    EXPECT_FALSE(cell->m_buttonAds->gameObject().ActiveSelf());
    EXPECT_TRUE(cell->m_tickIcon->ActiveSelf());
    EXPECT_TRUE(StateShown(3));
    EXPECT_FALSE(StateShown(2));
    // Still the 100 coins that Open() gives by default: ads cost nothing.
    EXPECT_EQ(profile.Coin(), 100);

    // An ad that is not completed changes nothing.
    CellOf(103)->OnClickAds();
    // Dropping the callback without calling it stands for an ad that gave no reward.
    pendingAds.clear();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("count_ads_unlock_pet103"), 0);
    EXPECT_EQ(profile.PetID(), 102);
}

TEST_F(ShopTest, paying_for_a_wing_unlocks_a_random_locked_wing) {
    Launch().AddItemWing(202);  // only 201 and 203 can be drawn
    Open(600);
    ASSERT_EQ(screen->SelectedId(), 201);
    // The locked wings are 201 and 203 in that order, so index 1 of 2 draws 203.
    NextDrawIs(1, 2);
    screen->OnButtonUnlockCoin();
    ProfileManager& profile = ProfileManager::Instance();
    // The price is that of the selected wing 201, not of the drawn 203, which is listed at 900:
    // 600 - 500 = 100.
    EXPECT_EQ(profile.Coin(), 100);
    EXPECT_TRUE(profile.IsWingUnlocked(203));
    EXPECT_FALSE(profile.IsWingUnlocked(201));
    EXPECT_EQ(profile.WingID(), 203);
    EXPECT_EQ(screen->m_currentItemWingSelected, 203);
    EXPECT_TRUE(StateShown(3));
    EXPECT_EQ(events.back(), "popup_revive_click action coin type wing value 0");

    // One rewarded ad draws again among what is still locked.
    CellOf(201)->OnSelectItem();
    screen->OnButtonRandomAds();
    GrantAd();
    EXPECT_TRUE(profile.IsWingUnlocked(201));
    EXPECT_EQ(profile.WingID(), 201);
    EXPECT_EQ(profile.Coin(), 100);
    EXPECT_EQ(events.back(), "popup_revive_click action ads type wing value 0");
}

TEST_F(ShopTest, buying_a_pet_takes_its_price_and_short_coins_change_nothing) {
    Open(400);
    screen->OnButtonChangeTabView(1);
    ProfileManager& profile = ProfileManager::Instance();
    screen->OnButtonUnlockCoin();  // 101 costs 500
    EXPECT_EQ(Notices(), std::vector<std::string>{"|Not Enought Coin!"});
    EXPECT_EQ(profile.Coin(), 400);
    EXPECT_FALSE(profile.IsPetUnlocked(101));
    // -1 is the id of a profile that wears no pet.
    EXPECT_EQ(profile.PetID(), -1);
    EXPECT_TRUE(StateShown(0));

    // 650 coins cover the price of 500 and leave 150. The coin label has to follow the balance at
    // once, without a tick in between.
    profile.SetCoinSavedNow(650);
    EXPECT_EQ(screen->m_txtPlayerCoin->text, "650");
    screen->OnButtonUnlockCoin();
    EXPECT_EQ(profile.Coin(), 150);
    EXPECT_TRUE(profile.IsPetUnlocked(101));
    EXPECT_EQ(profile.PetID(), 101);
    EXPECT_EQ(events.back(), "popup_revive_click action coin type pet value 0");
    EXPECT_TRUE(StateShown(3));

    // An owned pet that is not worn offers the select button.
    profile.AddItemPet(103);
    CellOf(103)->OnSelectItem();
    EXPECT_TRUE(StateShown(2));
    screen->OnButtonSelect();
    EXPECT_EQ(profile.PetID(), 103);
    EXPECT_TRUE(CellOf(103)->m_tickIcon->ActiveSelf());
    EXPECT_FALSE(CellOf(101)->m_tickIcon->ActiveSelf());
}

TEST(ShopCatalogues, packed_catalogues_name_runner_looks_for_every_item) {
    const std::optional<std::string> petText = engine::Resources::LoadText("Database/ShopPetData");
    const std::optional<std::string> wingText =
        engine::Resources::LoadText("Database/ShopWingData");
    ASSERT_TRUE(petText && wingText);
    ListPetDataModel pets;
    ListWingDataModel wings;
    ASSERT_TRUE(engine::FromJsonText(*petText, pets));
    ASSERT_TRUE(engine::FromJsonText(*wingText, wings));
    // One model path exists for each pet, so the catalogue and the path table must grow together.
    ASSERT_EQ(pets.ListPets.size(), Gildrun::GildrunConfig::PathPetName.size());
    ASSERT_EQ(wings.ListWings.size(), 10u);
    std::vector<int> ids;
    std::vector<int> avatars;
    for (const auto& pet : pets.ListPets) {
        EXPECT_GT(pet.Price, 0);
        EXPECT_GT(pet.CountAdsToUnlock, 0);
        ids.push_back(pet.WingID);
    }
    for (const auto& wing : wings.ListWings) {
        EXPECT_GE(wing.AvatarID, 0);
        // The avatar index picks an entry of PathWingName, so it must stay below the table's size.
        EXPECT_LT(static_cast<std::size_t>(wing.AvatarID),
                  Gildrun::GildrunConfig::PathWingName.size());
        EXPECT_GT(wing.Price, 0);
        avatars.push_back(wing.AvatarID);
        ids.push_back(wing.WingID);
    }
    // Pet and wing ids are checked as one pool: an id may not repeat within a catalogue or across
    // the two.
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_GT(ids[i], 100);
        for (std::size_t j = i + 1; j < ids.size(); ++j) EXPECT_NE(ids[i], ids[j]);
    }
    // Sorting brings equal indices side by side, which is what adjacent_find needs to prove that
    // no two wings share an avatar.
    std::sort(avatars.begin(), avatars.end());
    EXPECT_EQ(std::adjacent_find(avatars.begin(), avatars.end()), avatars.end());
}

TEST(ShopCatalogues, a_cell_picture_name_sets_the_avatar_index) {
    struct Case {
        std::string name;
        int pet;
        int wing;
    };
    // The number counts only behind the prefix of the matching kind: "ui_pet_ico2" gives a pet
    // index 2 and leaves a wing at 0. An empty name, a suffix that is no number and one too large
    // for an int all give 0.
    const std::vector<Case> cases = {
        {"ui_pet_ico2", 2, 0},  {"ui_wing_ico4", 0, 4},          {"", 0, 0},
        {"ui_wing_icoX", 0, 0}, {"ui_pet_ico99999999999", 0, 0},
    };
    for (const Case& c : cases) {
        ItemPetDataModel pet{c.name, {}};
        pet.SetAvatar();
        ItemWingDataModel wing{c.name, {}};
        wing.SetAvatar();
        EXPECT_EQ(pet.ListPets.AvatarID, c.pet) << c.name;
        EXPECT_EQ(wing.ListWings.AvatarID, c.wing) << c.name;
    }
}

}  // namespace
}  // namespace Harbix::testing
