/*
 * Drives the home screen's upgrade popup through its buttons and checks what a tap costs, stores
 * and reports. Each fixture test goes through Open, which writes the coins, player level and three
 * stored upgrade levels before the popup exists, because the popup takes its values from them.
 * Taps address buttons by path; results are read back from the popup's fields, the profile,
 * PlayerPrefs and the lists the fixture records. The price and distance formulas are tested
 * directly, without a popup.
 */
#include "game/home/ui_pop_up_upgrade.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <vector>

#include "engine/io/player_prefs.h"
#include "game/rules/gildrun_config.h"
#include "game/rules/scene_id.h"
#include "game/ui/ui_button.h"
#include "tests/game/profile/progression_test_support.h"

namespace Harbix::testing {
namespace {

using Gildrun::GildrunConfig;
using Gildrun::UIPopUpUpgrade;

const std::string kPopUp = "UI_PopUp_Upgrade/";

class UpgradeTest : public ProgressionTest {
  protected:
    // Level 4 shows all three buttons.
    UIPopUpUpgrade* Open(int coins, std::array<int, 3> levels = {0, 0, 0}, int playerLevel = 4) {
        // Must come before CreatePopUp: the popup copies the balance into m_currentCoin when it
        // opens, and a later balance change does not refresh that copy.
        profile->SetCoinSavedNow(coins);
        profile->SetCurrentLevel(playerLevel);
        for (std::size_t i = 0; i < 3; ++i) {
            engine::PlayerPrefs::SetInt(GildrunConfig::BASE_UPGRADE[i], levels[i]);
        }
        // Drops the events of an earlier popup, so the list a test compares starts with this
        // opening.
        accumulated.clear();
        auto* popup = manager->CreatePopUp<UIPopUpUpgrade>(
            UIPopUpUpgrade::ResourcePathUIPopUpUpgrade, Gildrun::PopUpAppearType::None, 0.4f, {},
            true, false);
        world->Tick(kStep);  // its Start wires the close button
        return popup;
    }
    static int StoredLevel(int index) {
        return engine::PlayerPrefs::GetInt(
            GildrunConfig::BASE_UPGRADE[static_cast<std::size_t>(index)], 0);
    }
    // Both images are checked, so a card showing both or neither fails this helper and OffersPay
    // alike.
    static bool OffersAd(const UIPopUpUpgrade& p, int index) {
        const auto i = static_cast<std::size_t>(index);
        return p.m_listImageReward[i]->ActiveSelf() && !p.m_listImage[i]->ActiveSelf();
    }
    static bool OffersPay(const UIPopUpUpgrade& p, int index) {
        const auto i = static_cast<std::size_t>(index);
        return !p.m_listImageReward[i]->ActiveSelf() && p.m_listImage[i]->ActiveSelf();
    }
    bool TapUpgrade(int index) {
        return Tap(kPopUp +
                   std::string(UIPopUpUpgrade::kButtonNames[static_cast<std::size_t>(index)]));
    }
};

// The price is 50 + step * level: 50 + 100 * 3 = 350, and 50 + 150 * 2 = 350 too. At level INT_MAX
// the product does not fit an int, so the result stops at INT_MAX instead of wrapping to a wrong
// price.
TEST(UpgradePrice, grows_by_the_step_from_fifty_and_saturates) {
    EXPECT_EQ(UIPopUpUpgrade::Price(100, 0), 50);
    EXPECT_EQ(UIPopUpUpgrade::Price(100, 3), 350);
    EXPECT_EQ(UIPopUpUpgrade::Price(150, 2), 350);
    EXPECT_EQ(UIPopUpUpgrade::Price(200, INT_MAX), INT_MAX);
}

// The factor is 1.1 + 0.3 * level. Level 3 gives 2.0, which has to be written as "2", without the
// empty decimal.
TEST(UpgradePrice, distance_factor_is_written_as_a_short_decimal) {
    const std::vector<std::string> expected = {"1.1", "1.4", "1.7", "2", "2.3", "2.6"};
    for (int level = 0; level < static_cast<int>(expected.size()); ++level) {
        EXPECT_EQ(UIPopUpUpgrade::DistanceFactorText(level),
                  expected[static_cast<std::size_t>(level)]);
    }
}

TEST_F(UpgradeTest, opening_writes_levels_prices_balance_and_reports_the_home_menu) {
    // Stored levels count from 0 and labels from 1, so 3 reads LEVEL 4. The prices are 50 + 100 *
    // 3, 50 + 150 * 0 and 50 + 200 * 4. The third level also sets the distance: 1.1 + 0.3 * 4 =
    // 2.3.
    UIPopUpUpgrade* popup = Open(1234, {3, 0, 4});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_indexUpgrade, (std::array<int, 3>{3, 0, 4}));
    EXPECT_EQ(popup->m_listTxtLevel[0]->text, "LEVEL 4");
    EXPECT_EQ(popup->m_listTxtLevel[1]->text, "LEVEL 1");
    EXPECT_EQ(popup->m_listTxtLevel[2]->text, "LEVEL 5");
    // Template steps 100, 150, 200.
    EXPECT_EQ(popup->m_listTxtScoreUpgrade[0]->text, "350");
    EXPECT_EQ(popup->m_listTxtScoreUpgrade[1]->text, "50");
    EXPECT_EQ(popup->m_listTxtScoreUpgrade[2]->text, "850");
    EXPECT_EQ(popup->m_txtDistance->text, "DISTANCE X2.3");
    EXPECT_EQ(popup->m_txtCoin->text, "1234");
    EXPECT_EQ(popup->m_currentCoin, 1234);
    EXPECT_EQ(accumulated, (std::vector<std::string>{"menuhome_open"}));
}

// Without the clamp, level -5 would price the card at 50 - 500 = -450 coins.
TEST_F(UpgradeTest, a_negative_stored_level_reads_as_zero) {
    UIPopUpUpgrade* popup = Open(0, {-5, 0, 0});
    EXPECT_EQ(popup->m_indexUpgrade[0], 0);
    EXPECT_EQ(popup->m_listTxtScoreUpgrade[0]->text, "50");
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "base_strength"));
}

TEST_F(UpgradeTest, forty_nine_coins_ask_for_an_ad_and_fifty_buy) {
    // A held ad waits in pendingAds instead of completing, so the test can drop it as unwatched
    // and check that the request alone changed nothing.
    holdAds = true;
    UIPopUpUpgrade* popup = Open(49);
    EXPECT_TRUE(OffersAd(*popup, 0));
    ASSERT_TRUE(TapUpgrade(0));
    EXPECT_EQ(adRequests, 1);
    pendingAds.clear();  // not watched: nothing else happens
    TickFor(0.2f);
    EXPECT_EQ(profile->Coin(), 49);
    EXPECT_EQ(StoredLevel(0), 0);
    EXPECT_EQ(popup->m_particleOnClick[0]->PlayCount(), 0);
    EXPECT_EQ(accumulated, (std::vector<std::string>{"menuhome_open"}));
    popup->ClosePopUp(false);

    // The first popup left this at 1; from here it counts requests made by the second one.
    adRequests = 0;
    popup = Open(50);
    EXPECT_TRUE(OffersPay(*popup, 0));
    ASSERT_TRUE(TapUpgrade(0));
    EXPECT_EQ(adRequests, 0);
    EXPECT_EQ(profile->Coin(), 0);
    EXPECT_EQ(popup->m_currentCoin, 0);
    EXPECT_EQ(StoredLevel(0), 1);
    EXPECT_EQ(popup->m_listTxtLevel[0]->text, "LEVEL 2");
    EXPECT_EQ(popup->m_listTxtScoreUpgrade[0]->text, "150");
    // The purchase emptied the balance and the next level costs 150, so the same card switches to
    // the ad offer.
    EXPECT_TRUE(OffersAd(*popup, 0));
    EXPECT_EQ(popup->m_particleOnClick[0]->PlayCount(), 1);
}

TEST_F(UpgradeTest, an_ad_upgrade_costs_no_coins_and_reports_the_level_reached) {
    // Ten coins cover neither card: they cost 50 and 50 + 200 * 2 = 450. Ads are not held here, so
    // each tap completes its upgrade at once.
    UIPopUpUpgrade* popup = Open(10, {0, 0, 2});
    ASSERT_TRUE(TapUpgrade(0));
    ASSERT_TRUE(TapUpgrade(2));
    EXPECT_EQ(adRequests, 2);
    EXPECT_EQ(profile->Coin(), 10);
    EXPECT_EQ(StoredLevel(0), 1);
    EXPECT_EQ(StoredLevel(2), 3);
    EXPECT_EQ(popup->m_txtDistance->text, "DISTANCE X2");
    EXPECT_EQ(popup->m_particleOnClick[2]->PlayCount(), 1);
    // The reported level_name is the level now stored (0 to 1, 2 to 3), not the label's number,
    // which is one higher.
    EXPECT_EQ(accumulated,
              (std::vector<std::string>{"menuhome_open",
                                        "view_ads_to_unlock_level type strength level_name 1",
                                        "view_ads_to_unlock_level type distance level_name 3"}));
}

// The label follows the profile while the popup is open, but the choice between paying and an ad
// uses the balance copied at opening. So 500 coins still leave a card priced at 50 offering an ad.
TEST_F(UpgradeTest, a_balance_change_refreshes_the_label_but_not_the_coin_check) {
    UIPopUpUpgrade* popup = Open(0);
    profile->SetCoinSavedNow(500);
    EXPECT_EQ(popup->m_txtCoin->text, "500");
    EXPECT_EQ(popup->m_currentCoin, 0);
    EXPECT_TRUE(OffersAd(*popup, 0));
    popup->ClosePopUp(false);
    profile->SetCoinSavedNow(600);
    EXPECT_EQ(popup->m_txtCoin->text, "500");  // not listening while hidden
}

TEST_F(UpgradeTest, a_stale_balance_never_spends_below_zero) {
    holdAds = true;
    // The card offers a purchase because the copied balance of 100 covers the price of 50. The tap
    // has to look at the real balance, or 20 - 50 would leave -30; it falls back to an ad instead.
    UIPopUpUpgrade* popup = Open(100);
    profile->SetCoinSavedNow(20);  // spent elsewhere while the popup was open
    ASSERT_TRUE(TapUpgrade(0));
    EXPECT_EQ(adRequests, 1);
    EXPECT_EQ(profile->Coin(), 20);
    EXPECT_EQ(StoredLevel(0), 0);
    EXPECT_EQ(popup->m_currentCoin, 100);
}

// A double tap is two taps a frame apart: the first buys, the second finds a card that costs
// more (or now offers an ad) and must do nothing; a tap after the card has settled counts.
TEST_F(UpgradeTest, the_second_tap_of_a_double_tap_neither_buys_nor_starts_an_ad) {
    struct Case {
        const char* name;
        int coins;
        int coinsAfterDoubleTap;
        int adsAfterSettling;  // the later tap starts an ad (the card offers one) or buys
    };
    const Case cases[] = {
        {"fifty coins: the card turns into an ad", 50, 0, 1},
        {"coins for more: the card's price goes up", 1000, 950, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With ads held, a later tap that starts an ad leaves the stored level at 1, while one
        // that buys raises it to 2. That is how the two outcomes are told apart below.
        holdAds = true;
        adRequests = 0;
        UIPopUpUpgrade* popup = Open(c.coins);
        ASSERT_TRUE(TapUpgrade(0));
        world->Tick(kStep);
        // The result is ignored on purpose: whether the button refuses this tap or swallows it,
        // what counts is that coins, level and ads stay as the first tap left them.
        TapUpgrade(0);
        EXPECT_EQ(adRequests, 0);
        EXPECT_EQ(profile->Coin(), c.coinsAfterDoubleTap);
        EXPECT_EQ(StoredLevel(0), 1);

        // The extra 0.1 seconds keeps the third tap clear of the exact end of the settling time.
        TickFor(static_cast<float>(Gildrun::UIButton::kSettleSeconds) + 0.1f);
        ASSERT_TRUE(TapUpgrade(0));
        EXPECT_EQ(adRequests, c.adsAfterSettling);
        EXPECT_EQ(StoredLevel(0), c.adsAfterSettling == 1 ? 1 : 2);
        pendingAds.clear();
        popup->ClosePopUp(false);
    }
}

TEST_F(UpgradeTest, buttons_appear_with_the_players_level) {
    struct Case {
        int level;
        std::array<bool, 3> shown;
    };
    // Level 3 twice: the first visit hides strength.
    const Case cases[] = {
        {0, {false, false, false}}, {1, {false, false, false}}, {2, {true, false, false}},
        {3, {false, true, false}},  {3, {true, true, false}},   {4, {true, true, true}},
        {9, {true, true, true}},
    };
    // These flags live in PlayerPrefs and nothing resets them between cases, so the cases must run
    // in rising level order. The flag k4 is still 0 on the first visit at level 3 and 1 on the
    // second, which is when strength is shown again.
    const std::string k3 = "first_time_check_play_main_game3";
    const std::string k4 = "first_time_check_play_main_game4";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        UIPopUpUpgrade* popup = Open(0, {0, 0, 0}, c.level);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(IsShown(kPopUp + std::string(UIPopUpUpgrade::kButtonNames[i])), c.shown[i])
                << i;
        }
        // An empty box says when it fills; a box with cards needs no words.
        const bool empty = !c.shown[0] && !c.shown[1] && !c.shown[2];
        EXPECT_EQ(IsShown(kPopUp + "TxtLocked"), empty);
        if (empty) {
            EXPECT_EQ(popup->m_txtLocked->text, "Upgrades unlock at level 3");
        }
        EXPECT_EQ(engine::PlayerPrefs::GetInt(k3, 0), c.level >= 2 ? 1 : 0);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(k4, 0), c.level >= 3 ? 1 : 0);
        popup->ClosePopUp(false);
    }
}

TEST_F(UpgradeTest, other_buttons_close_open_settings_and_change_scene) {
    // Settings and both scene buttons leave the popup open, so ButtonClose has to be tapped last;
    // after it the other buttons would be hidden.
    Open(0);
    ASSERT_TRUE(Tap(kPopUp + "ButtonSetting"));
    ASSERT_TRUE(Tap(kPopUp + "ButtonListSong"));
    ASSERT_TRUE(Tap(kPopUp + "ButtonShopSkin"));
    EXPECT_EQ(loadedScenes,
              (std::vector<int>{Gildrun::SceneID::MenuHome, Gildrun::SceneID::ShopSkin}));
    EXPECT_TRUE(IsShown("UI_PopUp_Upgrade"));
    ASSERT_TRUE(Tap(kPopUp + "ButtonClose"));
    EXPECT_FALSE(IsShown("UI_PopUp_Upgrade"));
    EXPECT_EQ(posted, (std::vector<std::string>{
                          std::string(Gildrun::EventInGameConfig::OnOpenPopUpSetting),
                          std::string(Gildrun::EventInGameConfig::OnClosePopUpUpgrade)}));
}

}  // namespace
}  // namespace Harbix::testing
