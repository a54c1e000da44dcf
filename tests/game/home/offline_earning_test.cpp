/*
 * Checks what the offline earnings popup pays and when. Open stores a balance and an amount of
 * offline coins, then creates the popup; taps go to its buttons by path. A claim pays during the
 * coin flight, not at the tap, so the tests advance time before reading the balance. Doubling
 * first goes through an ad, which is granted at once unless holdAds keeps it in pendingAds.
 */
#include "game/home/ui_pop_up_offline_earning.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/io/player_prefs.h"
#include "game/audio/gildrun_sound_path.h"
#include "game/audio/sound_manager.h"
#include "game/rules/gildrun_config.h"
#include "tests/game/profile/progression_test_support.h"

namespace Harbix::testing {
namespace {

using Gildrun::GildrunConfig;
using Gildrun::UIPopUpOfflineEarning;

const std::string kPopUp = "UI_PopUp_Earning";

class OfflineEarningTest : public ProgressionTest {
  protected:
    // Both values are stored before the popup is created, because it works out the earned amount
    // as it opens. The default balance of 1000 makes each payment easy to read off the total.
    UIPopUpOfflineEarning* Open(int offlineCoins, int balance = 1000) {
        profile->SetCoinSavedNow(balance);
        engine::PlayerPrefs::SetInt(GildrunConfig::COIN_OFFLINE, offlineCoins);
        return manager->CreatePopUp<UIPopUpOfflineEarning>(
            UIPopUpOfflineEarning::ResourcePathUIPopUpEarning, Gildrun::PopUpAppearType::None, 0.4f,
            {}, true, false);
    }
    bool TapIn(const std::string& button) { return Tap(kPopUp + "/" + button); }
    static int FlyingCoins(const UIPopUpOfflineEarning& popup) {
        int n = 0;
        for (const auto& coin : popup.listImageCoin) n += coin->ActiveSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(OfflineEarningTest, nothing_earned_shows_no_claim_and_close_only_closes) {
    // A negative stored amount counts as nothing earned: with -300 the balance stays at 1000
    // instead of dropping to 700.
    for (int stored : {0, -300}) {
        SCOPED_TRACE(stored);
        UIPopUpOfflineEarning* popup = Open(stored);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->m_coinEarned, 0);
        EXPECT_FALSE(IsShown(kPopUp + "/ButtonClaim"));
        EXPECT_FALSE(IsShown(kPopUp + "/ButtonReward"));
        ASSERT_TRUE(TapIn("ButtonClose"));
        EXPECT_FALSE(IsShown(kPopUp));
        // A claim would have paid within this second, so the unchanged balance proves that closing
        // pays nothing.
        TickFor(1.0f);
        EXPECT_EQ(profile->Coin(), 1000);
        EXPECT_EQ(FlyingCoins(*popup), 0);
    }
    EXPECT_EQ(adRequests, 0);
}

TEST_F(OfflineEarningTest, a_claim_pays_after_the_coin_flight_and_closes) {
    UIPopUpOfflineEarning* popup = Open(120);
    EXPECT_EQ(popup->m_txtClaim->text, "120");
    EXPECT_EQ(popup->m_txtReward->text, "240");
    ASSERT_TRUE(TapIn("ButtonClaim"));
    EXPECT_EQ(FlyingCoins(*popup), UIPopUpOfflineEarning::kClaimCoins);
    TickFor(0.5f);
    // The payout and the closing both fall between 0.5 s and 0.65 s after the tap, giving 1000 +
    // 120 = 1120.
    EXPECT_EQ(profile->Coin(), 1000);
    EXPECT_TRUE(IsShown(kPopUp));
    TickFor(0.15f);
    EXPECT_EQ(profile->Coin(), 1120);
    EXPECT_FALSE(IsShown(kPopUp));
    // The coins land after the popup has gone; each landing plays the coin sound.
    TickFor(0.5f);
    EXPECT_TRUE(
        SoundManager::Instance().m_dicEventInstance.contains(Gildrun::GildrunSoundPath::Coin));
    EXPECT_EQ(adRequests, 0);
}

TEST_F(OfflineEarningTest, doubling_pays_twice_the_amount_and_flies_twenty_coins) {
    UIPopUpOfflineEarning* popup = Open(120);
    ASSERT_TRUE(TapIn("ButtonReward"));
    EXPECT_EQ(adRequests, 1);
    // The amount is doubled as soon as the ad is granted, 2 * 120 = 240, while the balance still
    // waits for the flight.
    EXPECT_EQ(popup->m_coinEarned, 240);
    EXPECT_EQ(FlyingCoins(*popup), UIPopUpOfflineEarning::kRewardCoins);
    TickFor(1.0f);
    EXPECT_EQ(profile->Coin(), 1240);
    EXPECT_FALSE(IsShown(kPopUp));
}

TEST_F(OfflineEarningTest, an_ad_not_watched_pays_nothing) {
    holdAds = true;
    Open(120);
    ASSERT_TRUE(TapIn("ButtonReward"));
    // Dropping the held ad without granting it stands for a player who left it early. The popup
    // stays open, so the coins can still be claimed.
    pendingAds.clear();
    TickFor(1.0f);
    EXPECT_EQ(profile->Coin(), 1000);
    EXPECT_TRUE(IsShown(kPopUp));
}

TEST_F(OfflineEarningTest, a_claim_pays_once_whatever_follows_it) {
    struct Case {
        const char* name;
        std::function<void()> taps;
        int paid;
        int ads;
    };
    const Case cases[] = {
        {"claim three times",
         [this] {
             TapIn("ButtonClaim");
             // 0.2 s is before the payout, so the popup is still open and the repeated taps reach
             // it.
             TickFor(0.2f);
             TapIn("ButtonClaim");
             TapIn("ButtonClaim");
         },
         120, 0},
        {"claim then double",
         [this] {
             TapIn("ButtonClaim");
             // Once a claim has started, the double button must not even ask for an ad, hence 0
             // ads.
             TapIn("ButtonReward");
         },
         120, 0},
        {"claim then close",
         [this] {
             TapIn("ButtonClaim");
             TapIn("ButtonClose");
         },
         120, 0},
        {"double then claim and close",
         [this] {
             TapIn("ButtonReward");
             TapIn("ButtonClaim");
             TapIn("ButtonClose");
         },
         240, 1},
        {"reward arriving after a claim",
         [this] {
             holdAds = true;
             TapIn("ButtonReward");
             TapIn("ButtonClaim");
             TickFor(0.1f);
             // The ad was requested before the claim, but its reward arrives after it and must not
             // change the amount: 120 is paid, not 240.
             GrantPendingAds();
         },
         120, 1},
        {"two rewards for one double",
         [this] {
             holdAds = true;
             TapIn("ButtonReward");
             TapIn("ButtonReward");
             // Both taps request an ad, but only the first reward counts. Doubling twice would pay
             // 480.
             GrantPendingAds();
         },
         240, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the ad state is reset here; Open puts the balance back
        // to 1000.
        holdAds = false;
        adRequests = 0;
        Open(120);
        c.taps();
        TickFor(1.5f);
        EXPECT_EQ(profile->Coin(), 1000 + c.paid);
        EXPECT_EQ(adRequests, c.ads);
        EXPECT_FALSE(IsShown(kPopUp));
    }
}

TEST_F(OfflineEarningTest, reopening_gets_back_coins_left_in_flight) {
    UIPopUpOfflineEarning* popup = Open(120);
    ASSERT_TRUE(TapIn("ButtonClaim"));
    TickFor(0.7f);  // closed while the coins were still flying
    ASSERT_FALSE(IsShown(kPopUp));
    // The current balance is passed in, since the default would wipe out the 120 just paid.
    popup = Open(50, profile->Coin());
    // Coins still flying from the first claim are taken back on opening, which leaves enough for
    // the full reward flight below.
    EXPECT_EQ(FlyingCoins(*popup), 0);
    ASSERT_TRUE(TapIn("ButtonReward"));
    EXPECT_EQ(FlyingCoins(*popup), UIPopUpOfflineEarning::kRewardCoins);
    TickFor(1.0f);
    // The second popup earned 50, doubled to 100, so the total is 1220.
    EXPECT_EQ(profile->Coin(), 1000 + 120 + 100);
}

}  // namespace
}  // namespace Harbix::testing
