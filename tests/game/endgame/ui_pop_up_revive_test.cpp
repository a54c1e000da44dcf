/*
 * Drives the revive popup frame by frame through each way its offer can end. A tap on continue
 * asks for a rewarded ad; a granted ad resumes the run through two bus events, while a refused one
 * leaves the offer open. Declining, or letting the countdown run out with auto-close on, loads the
 * main game instead and sends neither event. The remote settings are changed before the popup is
 * opened, as it takes its times from them while opening.
 */
#include "game/endgame/ui_pop_up_revive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/content/remote_config.h"
#include "game/rules/scene_id.h"
#include "tests/game/endgame/finale_popup_test_support.h"

namespace Harbix::testing {
namespace {

using Gildrun::RemoteConfig;
using Gildrun::SceneID;
using Gildrun::UIPopUpRevive;

const std::string kPopUp = "UI_PopUp_Revive";

class ReviveTest : public FinalePopupTest {
  protected:
    void SetUp() override {
        FinalePopupTest::SetUp();
        // The level shows up as level_name=7 in the tracking lines the tests compare.
        profile->SetCurrentLevel(7);
    }
    UIPopUpRevive* Open() {
        UIPopUpRevive* popup = manager->CreatePopUp<UIPopUpRevive>(
            UIPopUpRevive::ResourcePathUIPopUpRevive, Gildrun::PopUpAppearType::None, 0.4f, {},
            true, true);
        // Creating the popup is not enough: this call prepares the display, so tests look at texts
        // and the ring only after it.
        if (popup) popup->SetupDisplay();
        return popup;
    }
    bool TapIn(const std::string& button) { return Tap(kPopUp + "/" + button); }
    bool CloseShown() const { return IsShown(kPopUp + "/ButtonClose"); }
};

// The seconds are rounded up while the ring is not: at frame 90, 1.5 s are gone and 3.5 s of 5 are
// left, which shows "4" and a fill of 0.7. Both stop at 0 rather than going below it.
TEST_F(ReviveTest, the_ring_and_the_seconds_run_down_with_the_frames) {
    RemoteConfig::Current().IsAutoClosePopupContinue = false;
    UIPopUpRevive* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_txtTimeRemaining->text, "5");
    EXPECT_FLOAT_EQ(popup->m_fillCircle->fillAmount, 1.0f);
    EXPECT_EQ(popup->m_fillCircle->fillMethod, engine::ui::FillMethod::Radial);

    struct Case {
        int untilFrame;
        const char* seconds;
        float fill;
    };
    // Frames at 60 per second, away from the whole-second edges.
    const std::vector<Case> cases = {
        {30, "5", 0.9f}, {90, "4", 0.7f}, {270, "1", 0.1f}, {330, "0", 0.0f}, {600, "0", 0.0f}};
    int frame = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.untilFrame);
        TickFrames(c.untilFrame - frame);
        frame = c.untilFrame;
        EXPECT_EQ(popup->m_txtTimeRemaining->text, c.seconds);
        EXPECT_NEAR(popup->m_fillCircle->fillAmount, c.fill, 0.01f);
    }
    // Without auto-close the popup waits for the player.
    EXPECT_TRUE(IsShown(kPopUp));
    EXPECT_EQ(ActiveScene(), SceneID::MenuHome);
    EXPECT_EQ(tracked, std::vector<std::string>{"popup_revive_show level_name=7"});
    EXPECT_EQ(banners, 1);
}

// A delay of zero or less shows the button at once. A delay of 2 s ends at frame 120, so the
// checks at 114 and 126 leave six frames of room on each side; the 3 s countdown ends at 180 in
// the same way.
TEST_F(ReviveTest, the_close_button_shows_after_its_delay_or_when_the_countdown_ends) {
    struct Case {
        float timeClose;
        float showAfter;
        int hiddenUntilFrame;  // 0: shown at once
        int shownByFrame;
    };
    const std::vector<Case> cases = {
        {5.0f, 0.0f, 0, 0},
        {5.0f, -1.0f, 0, 0},
        {5.0f, 2.0f, 114, 126},
        // A delay longer than the countdown: the end of the countdown shows it.
        {3.0f, 10.0f, 174, 186},
    };
    // With auto-close on, the end of the countdown would close the popup before its button could
    // be checked.
    RemoteConfig::Current().IsAutoClosePopupContinue = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.showAfter);
        RemoteConfig::Current().ContinueTimeClose = c.timeClose;
        RemoteConfig::Current().ContinueTimeShowButtonClose = c.showAfter;
        UIPopUpRevive* popup = Open();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(CloseShown(), c.hiddenUntilFrame == 0);
        TickFrames(c.hiddenUntilFrame);
        if (c.hiddenUntilFrame > 0) {
            EXPECT_FALSE(CloseShown());
        }
        TickFrames(c.shownByFrame - c.hiddenUntilFrame);
        EXPECT_TRUE(CloseShown());
        popup->ClosePopUp(false);
    }
}

TEST_F(ReviveTest, continue_resumes_the_run_then_closes) {
    UIPopUpRevive* popup = Open();
    ASSERT_TRUE(TapIn("ButtonContinue"));
    EXPECT_EQ(adRequests, 1);
    // The order is part of the contract: the continue event goes out before the die event with
    // false.
    EXPECT_EQ(runEvents, (std::vector<std::string>{"continue", "die false"}));
    EXPECT_FALSE(IsShown(kPopUp));
    EXPECT_EQ(tracked,
              (std::vector<std::string>{
                  "popup_revive_show level_name=7", "popup_revive_click level_name=7",
                  "view_ads_to_continue level_name=7", "popup_revive_close level_name=7"}));
    // Ten more frames prove that closing after a revive does not also start the level again.
    TickFrames(10);
    EXPECT_EQ(ActiveScene(), SceneID::MenuHome);
    EXPECT_TRUE(popup->IsDecided());
}

TEST_F(ReviveTest, taps_while_the_ad_runs_start_nothing_and_the_countdown_waits) {
    holdAds = true;
    UIPopUpRevive* popup = Open();
    TickFrames(60);
    ASSERT_TRUE(TapIn("ButtonContinue"));
    // Kept to show that the 600 frames of the ad, 10 s against a 5 s offer, do not move the
    // countdown at all.
    const float elapsed = popup->m_countdownTime;
    // Far past the countdown: an ad showing must not let the offer time out.
    TickFrames(600);
    ASSERT_TRUE(TapIn("ButtonContinue"));
    // The second tap does reach the button, but a request is already running, so no other is made.
    EXPECT_EQ(adRequests, 1);
    EXPECT_FLOAT_EQ(popup->m_countdownTime, elapsed);
    EXPECT_TRUE(IsShown(kPopUp));
    EXPECT_TRUE(runEvents.empty());

    Answer(true);
    EXPECT_EQ(runEvents, (std::vector<std::string>{"continue", "die false"}));
    EXPECT_FALSE(IsShown(kPopUp));
}

TEST_F(ReviveTest, a_refused_ad_lets_the_countdown_go_on_and_the_offer_stand) {
    holdAds = true;
    UIPopUpRevive* popup = Open();
    ASSERT_TRUE(TapIn("ButtonContinue"));
    Answer(false);
    // This flag has to be cleared on refusal, or the countdown would stay frozen and the next tap
    // would be ignored.
    EXPECT_FALSE(popup->m_isViewingAds);
    TickFrames(30);
    EXPECT_GT(popup->m_countdownTime, 0.0f);
    ASSERT_TRUE(TapIn("ButtonContinue"));
    EXPECT_EQ(adRequests, 2);
    Answer(true);
    EXPECT_EQ(runEvents, (std::vector<std::string>{"continue", "die false"}));
}

// The player declines while the ad is still pending. The decision is final, so the grant that
// arrives afterwards must not resume a run that is already being restarted.
TEST_F(ReviveTest, declining_restarts_the_level_and_a_late_ad_changes_nothing) {
    holdAds = true;
    Open();
    ASSERT_TRUE(TapIn("ButtonContinue"));
    ASSERT_TRUE(TapIn("ButtonClose"));
    Answer(true);
    TickFrames(1);
    EXPECT_EQ(ActiveScene(), SceneID::MainGame);
    EXPECT_TRUE(runEvents.empty());
    EXPECT_EQ(adRequests, 1);
}

TEST_F(ReviveTest, a_countdown_that_runs_out_closes_the_popup_and_restarts_the_level) {
    Open();
    // 294 frames stop 0.1 s before the 5 s limit, and the 12 after them end 0.1 s past it.
    TickFrames(294);  // 4.9 s
    EXPECT_TRUE(IsShown(kPopUp));
    EXPECT_EQ(ActiveScene(), SceneID::MenuHome);
    TickFrames(12);
    EXPECT_EQ(ActiveScene(), SceneID::MainGame);
    EXPECT_TRUE(runEvents.empty());
    ASSERT_FALSE(tracked.empty());
    EXPECT_EQ(tracked.back(), "popup_revive_close level_name=7");
}

// Checking for values of zero or less would not be enough: NaN fails every such comparison, and
// infinity is positive but never runs down. All four values must fall back to 5.
TEST_F(ReviveTest, a_remote_countdown_that_cannot_run_down_reads_as_five_seconds) {
    for (float bad : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(),
                      std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(bad);
        RemoteConfig::Current().ContinueTimeClose = bad;
        UIPopUpRevive* popup = Open();
        ASSERT_NE(popup, nullptr);
        EXPECT_FLOAT_EQ(popup->m_timeClose, 5.0f);
        EXPECT_EQ(popup->m_txtTimeRemaining->text, "5");
        popup->ClosePopUp(false);
    }
}

}  // namespace
}  // namespace Harbix::testing
