/*
 * Walks one achievement from locked to claimed and across a restart, checking that its coins are
 * paid a single time. Define writes the tables before Start initialises the manager over them, and
 * Settle lets queued work finish before the checks. Coins are compared with a balance read after
 * start-up, so the profile's opening amount does not matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/base/event_dispatcher.h"
#include "tests/game/achievements/achievement_test_support.h"

namespace Harbix::Achievement::testing {
namespace {

TEST_F(AchievementTest, claiming_pays_the_coin_rewards_once) {
    Define({Ach("three", {Cond("play_song", 3)}, AchievementTag::Once,
                {{RewardType::Coin, "Coin", 40},
                 {RewardType::Life, "Life", 1},
                 {RewardType::Coin, "Coin", 10}})},
           {Prop("play_song")});
    AchievementManager& manager = Start();
    int displayed = 0;
    EventDispatcher::Instance().RegisterListener(
        HxEventID::AchievementDisplayStatus,
        EventCallback::Make(this, 1, [&](const EventPayload&) { ++displayed; }));
    const int coins = Profile().Coin();

    // Not unlocked yet: nothing to claim.
    manager.ClaimAchievement(manager.GetAchievementData().front());
    Settle();
    EXPECT_EQ(Profile().Coin(), coins);
    EXPECT_FALSE(manager.GetAchievementData().front().IsClaimed);

    manager.LogAchievement("play_song", 3, false);
    // The screen's copy, taken before the first claim and reused for the second.
    const AchievementDataModel shown = manager.GetAchievementData().front();
    ASSERT_TRUE(shown.IsUnlocked);
    ASSERT_FALSE(shown.IsClaimed);
    manager.ClaimAchievement(shown);
    manager.ClaimAchievement(shown);
    Settle();

    EXPECT_EQ(Profile().Coin(), coins + 50);
    // The two coin rewards are reported one by one, 40 then 10, rather than as a single 50. The
    // life reward between them leaves no entry.
    const std::vector<Earned> expected = {{"coin", 40, "achievement", 1},
                                          {"coin", 10, "achievement", 1}};
    EXPECT_EQ(earned, expected);
    EXPECT_EQ(displayed, 1);
    EXPECT_TRUE(manager.GetAchievementData().front().IsClaimed);
    EXPECT_TRUE(manager.IsAchievementCompletedHasClaimed());

    // The claim was saved: after a restart it stays claimed and pays nothing more.
    Relaunch();
    AchievementManager& again = Start();
    const AchievementDataModel record = again.GetAchievementData().front();
    EXPECT_TRUE(record.IsUnlocked);
    EXPECT_TRUE(record.IsClaimed);
    again.ClaimAchievement(record);
    Settle();
    // The list starts empty in the new launch, so it would show a payment made by this claim.
    EXPECT_TRUE(earned.empty());
    EXPECT_EQ(Profile().Coin(), coins + 50);
}

}  // namespace
}  // namespace Harbix::Achievement::testing
