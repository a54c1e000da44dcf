// The skin progress popup and the reward popup that close a finished run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/base/format_string.h"
#include "game/base/hx_scene_manager.h"
#include "game/content/remote_config.h"
#include "game/endgame/ui_pop_up_endgame_reward.h"
#include "game/endgame/ui_pop_up_progess.h"
#include "game/manager/game_manager.h"
#include "game/player/player_score_manager.h"
#include "game/profile/skin_catalogues.h"
#include "game/rules/scene_id.h"
#include "tests/game/endgame/finale_popup_test_support.h"

namespace Harbix::testing {
namespace {

using Gildrun::UIPopUpEndgameReward;
using Gildrun::UIPopUpProgess;

const std::string kProgress = "UI_PopUp_Endgame_Progess";
const std::string kReward = "UI_PopUp_Endgame_Reward";

// Starts each test with three wings, four songs, a score of 100 and a balance of 1000. Expected
// balances follow from these: a reward multiplied by 5 ends at 1000 + 100 * 5 = 1500.
class EndPopupTest : public FinalePopupTest {
  protected:
    void SetUp() override {
        FinalePopupTest::SetUp();
        UIPopUpProgess::RegisterTemplate();
        UIPopUpEndgameReward::RegisterTemplate();
        // Wing and avatar IDs differ on purpose, so a test can tell which of them names the
        // sprite: wing 11 has avatar 1 and shows "ui_wing_1".
        for (int i = 0; i < 3; ++i) {
            ShopItemDataModel wing;
            wing.WingID = 10 + i;
            wing.AvatarID = i;
            wings.ListWings.push_back(wing);
        }
        SkinCatalogues::Use(wings, {});
        GameManager& game = GameManager::Instance();
        // The song list belongs to the shared game manager, so whatever it held is dropped before
        // the test's songs go in.
        game.ListSong.ListSong.clear();
        for (int i = 0; i < 4; ++i) {
            SongDataModel song;
            song.ID = i;
            song.Name = "Song " + std::to_string(i);
            // Song 1 is owned already, so the next level is song 2.
            song.Price = ItemPrice(i == 1 ? PriceType::Free : PriceType::Coin, 100);
            game.ListSong.ListSong.push_back(song);
        }
        Gildrun::PlayerScoreManager::PlayerScore = 100;
        profile->SetCoinSavedNow(1000);
    }

    // Init receives the callback that runs when the popup hands over to the next step; here it
    // only counts. Creation can fail, so callers check for null.
    UIPopUpProgess* OpenProgress() {
        auto* popup = manager->CreatePopUp<UIPopUpProgess>(
            UIPopUpProgess::ResourcePathUIPopUpProgess, Gildrun::PopUpAppearType::None, 0.4f, {},
            true, true);
        if (popup) popup->Init([this] { ++handOvers; });
        return popup;
    }
    UIPopUpEndgameReward* OpenReward() {
        return manager->CreatePopUp<UIPopUpEndgameReward>(
            UIPopUpEndgameReward::ResourcePathUIPopUpReward, Gildrun::PopUpAppearType::None, 0.4f,
            {}, true, true);
    }
    // Null when no reward popup is there. The hand-over callback above opens nothing, so a popup
    // found after leaving the progress popup was opened by that popup itself.
    UIPopUpEndgameReward* ShownReward() {
        engine::GameObject* object = world->Find("PopupCanvas/PopUpParent/" + kReward);
        return object ? object->GetComponent<UIPopUpEndgameReward>() : nullptr;
    }
    // "ads nothanks next" for the buttons on show.
    std::string ProgressButtons() const {
        // The names are visited in a fixed order and joined with single spaces, so the result can
        // be compared with one string.
        std::string shown;
        for (const char* name : {"ButtonAds", "ButtonNoThanks", "ButtonNext"}) {
            if (IsShown(kProgress + "/" + name))
                shown += shown.empty() ? name : " " + std::string(name);
        }
        return shown;
    }
    // The coin images stay in the popup's list whether or not they fly, so the active ones are
    // counted and not the list's size.
    int ActiveCoins(const UIPopUpEndgameReward& popup) const {
        int active = 0;
        for (const auto& coin : popup.listImageCoin) active += coin->ActiveSelf() ? 1 : 0;
        return active;
    }

    ListWingDataModel wings;
    int handOvers = 0;
};

// Walks six runs over one profile, each starting from what the one before stored. Five steps of 20
// reach 100, where "Next" gives way to the ad and "No thanks" buttons. Refusing the prize keeps
// the 100, so the sixth run starts full and is capped there.
TEST_F(EndPopupTest, each_run_fills_a_fifth_until_full_where_no_thanks_keeps_it_full) {
    struct Run {
        // The new percentage is stored as soon as the popup opens, while the text still shows the
        // old one and counts up to it. In the first run the text reads "0%" with 20 already
        // stored.
        std::string shownAtOpen;
        std::string shownAfter;
        int stored;
        std::string buttons;
        std::string leaveBy;
    };
    const std::vector<Run> runs = {
        {"0%", "20%", 20, "ButtonNext", "ButtonNext"},
        {"20%", "40%", 40, "ButtonNext", "ButtonNext"},
        {"40%", "60%", 60, "ButtonNext", "ButtonNext"},
        {"60%", "80%", 80, "ButtonNext", "ButtonNext"},
        {"80%", "100%", 100, "ButtonAds ButtonNoThanks", "ButtonNoThanks"},
        // The run after a refused prize shows it full again and adds nothing.
        {"100%", "100%", 100, "ButtonAds ButtonNoThanks", "ButtonNoThanks"},
    };
    // No wing has a negative ID, so -1 means that no target has been seen yet.
    int target = -1;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Run& run = runs[i];
        SCOPED_TRACE(i);
        UIPopUpProgess* popup = OpenProgress();
        ASSERT_NE(popup, nullptr);
        // Wings are still left to win, so the prize is a wing and not coins.
        EXPECT_FALSE(popup->m_isRewardCoin);
        // One target wing, drawn on the first run and kept until it is won.
        const int wing = profile->WingRewardData().WingID;
        if (target < 0) target = wing;
        EXPECT_EQ(wing, target);
        EXPECT_FALSE(profile->IsWingUnlocked(wing));
        EXPECT_EQ(popup->m_imgItem->sprite,
                  "ui_wing_" + std::to_string(profile->WingRewardData().AvatarID));
        EXPECT_EQ(popup->m_textPercent->text, run.shownAtOpen);
        EXPECT_EQ(profile->PercentRewardProges(), run.stored);
        EXPECT_EQ(ProgressButtons(), run.buttons);
        // Long enough for the bar's animation to finish.
        TickFor(1.1f);
        EXPECT_EQ(popup->m_textPercent->text, run.shownAfter);
        // The image's fill runs from 0 to 1, so a stored 20 is a fill of 0.2.
        EXPECT_NEAR(popup->m_imgItem->fillAmount, run.stored / 100.0f, 1e-4f);

        ASSERT_TRUE(Tap(kProgress + "/" + run.leaveBy));
        // Leaving hands over exactly once per run, whichever button was used.
        EXPECT_EQ(handOvers, static_cast<int>(i) + 1);
        EXPECT_FALSE(IsShown(kProgress));
        UIPopUpEndgameReward* reward = ShownReward();
        ASSERT_NE(reward, nullptr);
        // Closed before the next round, so that ShownReward cannot find this one again.
        manager->DisablePopUp(&reward->gameObject());
    }
    // Refusing the prize twice has cost no ad, granted no wing and left the bar full.
    EXPECT_EQ(adRequests, 0);
    EXPECT_EQ(profile->PercentRewardProges(), 100);
    EXPECT_EQ(profile->ListWingUnlocked(), std::vector<int>{});
    EXPECT_EQ(std::count(tracked.begin(), tracked.end(), "popup_skin_reward_show"), 6);
    EXPECT_EQ(std::count(tracked.begin(), tracked.end(), "popup_skin_reward_close"), 6);
}

TEST_F(EndPopupTest, the_prize_ad_grants_the_wing_or_coins_once_and_restarts_the_bar) {
    struct Case {
        bool everyWingOwned;
        int coins;
    };
    // A wing as prize leaves the balance at 1000; with every wing owned the prize is 10000 coins,
    // which gives 11000.
    for (const Case& c : {Case{false, 1000}, Case{true, 11000}}) {
        SCOPED_TRACE(c.everyWingOwned);
        // In the wing case 10 is owned and 11 is the target, so once 11 is won only 12 is left.
        // That makes the next target, otherwise a draw, predictable.
        profile->SetListWingUnlocked(c.everyWingOwned ? std::vector<int>{10, 11, 12}
                                                      : std::vector<int>{10});
        profile->SetCoinSavedNow(1000);
        // An empty item stands for "no target wing".
        profile->SetWingRewardData(c.everyWingOwned ? ShopItemDataModel{} : wings.ListWings[1]);
        profile->SetPercentRewardProges(100);
        tracked.clear();
        // The ad now stays open until Answer is called, which gives the test time to tap while it
        // runs.
        holdAds = true;
        handOvers = 0;

        UIPopUpProgess* popup = OpenProgress();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->m_isRewardCoin, c.everyWingOwned);
        EXPECT_EQ(popup->m_imgItem->sprite, c.everyWingOwned ? "ui_coin_reward" : "ui_wing_1");
        ASSERT_TRUE(Tap(kProgress + "/ButtonAds"));
        // While the ad shows, neither a second tap nor "No thanks" goes anywhere.
        Tap(kProgress + "/ButtonAds");
        Tap(kProgress + "/ButtonNoThanks");
        EXPECT_EQ(adRequests, 1);
        EXPECT_EQ(handOvers, 0);
        Answer(true);

        EXPECT_EQ(handOvers, 1);
        EXPECT_EQ(profile->Coin(), c.coins);
        // The balance on show follows the prize while the popup is up, as counters write it.
        EXPECT_EQ(popup->m_textCoin->text, FormatCount(c.coins));
        EXPECT_EQ(profile->PercentRewardProges(), 0);
        if (c.everyWingOwned) {
            // Nothing is left to win, so no new target is drawn.
            EXPECT_EQ(profile->WingRewardData(), ShopItemDataModel{});
        } else {
            EXPECT_EQ(profile->ListWingUnlocked(), (std::vector<int>{10, 11}));
            // The wing just won is also put on, not merely unlocked.
            EXPECT_EQ(profile->WingID(), 11);
            EXPECT_EQ(profile->WingRewardData().WingID, 12);
        }
        std::vector<std::string> skinEvents;
        // Only this popup's own events are kept; the check is on their order and on each coming
        // once, despite the extra taps.
        for (const std::string& line : tracked) {
            if (line.starts_with("popup_skin_reward")) skinEvents.push_back(line);
        }
        EXPECT_EQ(skinEvents,
                  (std::vector<std::string>{"popup_skin_reward_show", "popup_skin_reward_click",
                                            "popup_skin_reward_close"}));
        UIPopUpEndgameReward* reward = ShownReward();
        ASSERT_NE(reward, nullptr);
        manager->DisablePopUp(&reward->gameObject());
        adRequests = 0;
    }
}

// The coin prize uses the same steps of 20: a stored 40 becomes 60, which is not full yet, so only
// "Next" is offered.
TEST_F(EndPopupTest, with_every_wing_owned_the_bar_keeps_climbing_towards_the_coins) {
    profile->SetListWingUnlocked({10, 11, 12});
    profile->SetWingRewardData(ShopItemDataModel{});
    profile->SetPercentRewardProges(40);
    UIPopUpProgess* popup = OpenProgress();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->m_isRewardCoin);
    EXPECT_EQ(popup->m_imgItemNull->sprite, "ui_coin_reward_null");
    EXPECT_EQ(profile->PercentRewardProges(), 60);
    EXPECT_EQ(ProgressButtons(), "ButtonNext");
}

// The prize's silhouette colours in from the bottom as the bar fills: every piece is coloured up
// to one line across the whole shape, empty at 0 and whole at 100.
TEST_F(EndPopupTest, the_silhouette_of_the_prize_fills_with_the_bar) {
    struct Case {
        bool everyWingOwned;
        int storedBefore;
    };
    // One step is added on opening, so the wing cases end at 20, 60 and 100 percent and the coin
    // case at 40.
    for (const Case c : {Case{false, 0}, Case{false, 40}, Case{false, 80}, Case{true, 20}}) {
        SCOPED_TRACE(std::to_string(c.storedBefore) + (c.everyWingOwned ? " coins" : " wing"));
        if (c.everyWingOwned) {
            profile->SetListWingUnlocked({10, 11, 12});
            profile->SetWingRewardData(ShopItemDataModel{});
        }
        profile->SetPercentRewardProges(c.storedBefore);
        UIPopUpProgess* popup = OpenProgress();
        ASSERT_NE(popup, nullptr);
        // The popup holds both silhouettes and activates the one that matches the prize.
        const auto& shown = c.everyWingOwned ? popup->m_coinSilhouette : popup->m_wingSilhouette;
        const auto& other = c.everyWingOwned ? popup->m_wingSilhouette : popup->m_coinSilhouette;
        EXPECT_TRUE(shown.root->ActiveSelf());
        EXPECT_FALSE(other.root->ActiveSelf());
        ASSERT_FALSE(shown.pieces.empty());
        TickFor(1.1f);
        const float progress = popup->m_imgItem->fillAmount;
        EXPECT_NEAR(progress, (c.storedBefore + 20) / 100.0f, 1e-4f);
        // The height on the card up to which colour reaches. With a shape from -100 to 100 and a
        // progress of 0.4, it is -100 + 0.4 * 200 = -20.
        const float line = shown.bottom + progress * (shown.top - shown.bottom);
        for (const auto& piece : shown.pieces) {
            const float fill = piece.fill->fillAmount;
            // Where the piece's colour ends on the card: at the line when it crosses the piece.
            const float reached = piece.bottom + fill * (piece.top - piece.bottom);
            if (line <= piece.bottom) {
                // Compared exactly, because a piece that the line does not cross is clamped to 0
                // or 1 and not interpolated.
                EXPECT_EQ(fill, 0.0f);
            } else if (line >= piece.top) {
                EXPECT_EQ(fill, 1.0f);
            } else {
                EXPECT_NEAR(reached, line, 0.5f);
            }
            EXPECT_LT(piece.dark->color.a, 1.0f) << "the silhouette is see-through black";
            EXPECT_EQ(glm::vec3(piece.dark->color), glm::vec3(0.0f));
        }
        manager->DisablePopUp(&popup->gameObject());
        // Takes back the coin case's ownership, so a wing case after it would start with wings to
        // win.
        profile->SetListWingUnlocked({});
    }
    // The whole shape runs from -100 to 100. Progress 0.5 puts the line at 0: a piece from 50 to
    // 100 stays empty and one from -100 to -50 is full. Progress 0.75 puts it at 50, halfway up a
    // piece from 0 to 100. A progress outside 0 to 1 still gives a fill within that range.
    const struct {
        float progress, bottom, top, fill;
    } pieces[] = {
        {0.0f, -100.0f, 100.0f, 0.0f}, {1.0f, -100.0f, 100.0f, 1.0f}, {0.5f, -100.0f, 100.0f, 0.5f},
        {0.5f, 50.0f, 100.0f, 0.0f},   {0.5f, -100.0f, -50.0f, 1.0f}, {0.75f, 0.0f, 100.0f, 0.5f},
        {1.5f, 0.0f, 100.0f, 1.0f},    {-0.5f, -100.0f, 0.0f, 0.0f},
    };
    for (const auto& p : pieces) {
        EXPECT_NEAR(UIPopUpProgess::PieceFill(p.progress, p.bottom, p.top, -100.0f, 100.0f), p.fill,
                    1e-5f)
            << p.progress << " " << p.bottom << ".." << p.top;
    }
}

TEST_F(EndPopupTest, the_needle_angle_selects_the_multiplier) {
    struct Case {
        float angle;
        int multiplier;
    };
    // The values close in on the zone edges: 10 still gives 5 while 10.5 gives 2, and -22 gives 3
    // while -21.5 gives 5. At 90 degrees to either side the result is 0. An angle of 315 is the
    // same direction as -45 and has to give the same 3.
    const std::vector<Case> cases = {
        {0.0f, 5},   {45.0f, 2},  {-45.0f, 3}, {10.0f, 5},  {10.5f, 2}, {-22.0f, 3},
        {-21.5f, 5}, {315.0f, 3}, {89.0f, 2},  {-89.0f, 3}, {90.0f, 0}, {-90.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(UIPopUpEndgameReward::MultiplierForAngle(c.angle), c.multiplier);
    }
}

// The parameter pairs a needle angle with the multiplier expected there.
class RewardAdTest : public EndPopupTest,
                     public ::testing::WithParamInterface<std::pair<float, int>> {};

TEST_P(RewardAdTest, the_ad_multiplies_the_score_by_the_zone_the_needle_stopped_on) {
    const auto [angle, multiplier] = GetParam();
    UIPopUpEndgameReward* popup = OpenReward();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_textCoinEarned->text, "100");
    // The spin is stopped first, or the next frame would turn the needle away from the angle set
    // below.
    popup->m_isSpin = false;
    popup->m_rectClockWise->transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
    // One frame lets the popup read the new angle and rewrite its label before the tap.
    TickFrames(1);
    EXPECT_EQ(popup->m_textGetXCoin->text, "GET X" + std::to_string(multiplier));
    ASSERT_TRUE(Tap(kReward + "/ButtonReward"));
    // The number of flying coins is fixed and does not depend on the amount won.
    EXPECT_EQ(ActiveCoins(*popup), Gildrun::EndPopupTuning::kCoinsReward);
    // Outlasts the coins' flight, after which the whole amount has been credited.
    TickFor(1.2f);
    EXPECT_EQ(profile->Coin(), 1000 + 100 * multiplier);
}

// One angle from each of the three zones.
INSTANTIATE_TEST_SUITE_P(Zones, RewardAdTest,
                         ::testing::Values(std::pair{0.0f, 5}, std::pair{45.0f, 2},
                                           std::pair{-45.0f, 3}));

// With nothing to credit, the popup must not wait for coins that never fly; the next level has to
// start all the same.
TEST_F(EndPopupTest, a_zero_score_flies_no_coin_but_still_starts_the_next_level) {
    Gildrun::PlayerScoreManager::PlayerScore = 0;
    UIPopUpEndgameReward* popup = OpenReward();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Tap(kReward + "/ButtonNext"));
    EXPECT_EQ(ActiveCoins(*popup), 0);
    TickFor(1.2f);

    EXPECT_EQ(profile->Coin(), 1000);
    // The fixture's songs have IDs equal to their positions, so index 2 is song 2.
    const SongDataModel& next = GameManager::Instance().ListSong.ListSong[2];
    EXPECT_EQ(profile->CurrentLevel(), 2);
    // Song 2 has a coin price of 100, yet the balance checked above is still 1000, so moving on
    // grants the song without charging for it.
    EXPECT_TRUE(profile->IsOwnSong(next));
    EXPECT_EQ(GameManager::Instance().CurrentSong.ID, 2);
    EXPECT_EQ(HxSceneManager::Instance().NewTargetScene, Gildrun::SceneID::MainGame);
    // The full list is compared, so an extra, missing or reordered event fails the test.
    EXPECT_EQ(tracked, (std::vector<std::string>{"first_game_result", "first_user_result",
                                                 "game_result_open level_name=0",
                                                 "first_game_result_action action=next_level"}));
}

// Taps are tried in both waiting phases: first while the ad is open, then while the coins fly.
// IsCrediting tells the phases apart.
TEST_F(EndPopupTest, taps_while_the_ad_runs_or_the_coins_are_credited_start_nothing) {
    holdAds = true;
    UIPopUpEndgameReward* popup = OpenReward();
    ASSERT_NE(popup, nullptr);
    popup->m_isSpin = false;
    TickFrames(1);
    // The needle stopped wherever the spin had taken it, so the multiplier is read from the popup,
    // after a frame in which it could settle.
    const int multiplier = popup->m_indexMulti;
    ASSERT_TRUE(Tap(kReward + "/ButtonReward"));
    Tap(kReward + "/ButtonReward");
    Tap(kReward + "/ButtonNext");
    EXPECT_EQ(adRequests, 1);
    EXPECT_FALSE(popup->IsCrediting());
    Answer(true);
    // Crediting begins inside the ad's answer, with no frame in between, so there is no gap in
    // which a tap could get through.
    EXPECT_TRUE(popup->IsCrediting());
    Tap(kReward + "/ButtonReward");
    Tap(kReward + "/ButtonNext");
    EXPECT_EQ(adRequests, 1);
    EXPECT_EQ(ActiveCoins(*popup), Gildrun::EndPopupTuning::kCoinsReward);
    TickFor(1.2f);
    // A reward credited twice would show here as 200 times the multiplier.
    EXPECT_EQ(profile->Coin(), 1000 + 100 * multiplier);
    // The taps on "Next" were ignored, so it is the reward itself that moves on to level 2 once
    // the coins are in.
    EXPECT_EQ(profile->CurrentLevel(), 2);
}

}  // namespace
}  // namespace Harbix::testing
