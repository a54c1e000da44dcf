/*
 * Drives the rating popup through real button clicks and checks the outcome in three places: the
 * player's rated flag, the recorded analytics events and review requests, and the notification
 * popup. Open clears the recorded events, so each list starts with the popup being shown. A closed
 * popup can still be read through its pointer, which the tests use to check what it stored.
 */
#include "game/home/ui_pop_up_rate_us.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/templates.h"
#include "engine/input/pointer_click_handler.h"
#include "game/ui/common_pop_up_templates.h"
#include "game/ui/ui_pop_up_manager.h"
#include "game/ui/ui_pop_up_notification.h"
#include "tests/game/profile/profile_test_support.h"

namespace Harbix::testing {
namespace {

using Gildrun::CommonPopUpTemplates;
using Gildrun::UIPopUpManager;
using Gildrun::UIPopUpNotification;
using Gildrun::UIPopUpRateUs;

class RateUsTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        // The templates are registered before the popup layer exists and before anything is opened
        // by its path.
        CommonPopUpTemplates::Register();
        UIPopUpRateUs::RegisterTemplate();
        manager = CommonPopUpTemplates::CreatePopUpLayer();
        profile = &Launch();
        Settle();
    }
    void TearDown() override {
        ProfileTest::TearDown();
        // The template registry is global, so it is emptied last to keep these popups out of other
        // tests.
        engine::Templates::Clear();
    }
    UIPopUpRateUs* Open() {
        recorded.events.clear();
        return manager->CreatePopUp<UIPopUpRateUs>(UIPopUpRateUs::UI_POPUP_RATE_US);
    }
    bool Tap(const std::string& button) {
        engine::GameObject* target =
            world->Find("PopupCanvas/PopUpParent/UI_PopUp_RateUs/" + button);
        // False means that the button was not found or that nothing handled the click.
        return target && engine::SendPointerClick(*target) > 0;
    }
    bool IsOpen() const {
        engine::GameObject* popup = world->Find("PopupCanvas/PopUpParent/UI_PopUp_RateUs");
        return popup != nullptr;
    }
    UIPopUpNotification* Notification() const {
        engine::GameObject* o = world->Find("PopupCanvas/PopUpParent/UI_PopUp_Notify");
        return o ? o->GetComponent<UIPopUpNotification>() : nullptr;
    }

    UIPopUpManager* manager = nullptr;
    ProfileManager* profile = nullptr;
};

TEST_F(RateUsTest, stars_above_three_mark_the_player_rated_and_ask_for_a_review) {
    struct Case {
        int star;
        bool rated;
    };
    // The cases sit on both sides of the limit: 3 stars leave the player unrated, 4 mark them
    // rated and request one store review.
    for (const Case c : {Case{1, false}, Case{3, false}, Case{4, true}, Case{5, true}}) {
        SCOPED_TRACE(c.star);
        // The flag and the counter outlast a popup, so they are reset for each case.
        profile->SetIsRated(false);
        recorded.reviewRequests = 0;
        UIPopUpRateUs* popup = Open();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(Tap("ButtonStar" + std::to_string(c.star)));
        EXPECT_EQ(popup->starRate, c.star);
        EXPECT_EQ(profile->IsRated(), c.rated);
        EXPECT_EQ(recorded.reviewRequests, c.rated ? 1 : 0);
        EXPECT_FALSE(IsOpen());
        EXPECT_EQ(recorded.events,
                  (std::vector<std::string>{"popup_rate_show",
                                            "popup_rate_rating id=" + std::to_string(c.star),
                                            "popup_rate_close"}));
    }
}

TEST_F(RateUsTest, submitting_needs_a_review_text) {
    UIPopUpRateUs* popup = Open();
    ASSERT_TRUE(Tap("ButtonStar2"));
    // Tapping a star closes the popup, so it is opened again to submit. The star is kept: the
    // stored data below still has 2.
    popup = Open();
    ASSERT_TRUE(Tap("ButtonSubmit"));
    // Without a text the popup stays open, so the player can write one and submit again.
    EXPECT_TRUE(IsOpen());
    ASSERT_NE(Notification(), nullptr);
    EXPECT_EQ(Notification()->m_txtTitle, "FAILED");
    EXPECT_EQ(Notification()->m_txtDescription, "WRITE_YOUR_FEEDBACK");

    // Stands in for typing into the text field.
    popup->OnReviewChanged("Great music");
    ASSERT_TRUE(Tap("ButtonSubmit"));
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Notification()->m_txtTitle, "SUCCESS");
    EXPECT_EQ(Notification()->m_txtDescription, "THANKS_FOR_REVIEW");
    EXPECT_EQ(popup->m_rateData.Star, 2);
    EXPECT_EQ(popup->m_rateData.ContentReview, "Great music");
    // The expected date is a constant, so this relies on the fixture's clock standing at a fixed
    // day.
    EXPECT_EQ(popup->m_rateData.DateString, "20260310");
    // Submitting ends with the review event, whereas a star or the cancel button ends with the
    // close event.
    EXPECT_EQ(recorded.events.back(), "popup_rate_review");
}

TEST_F(RateUsTest, never_and_cancel_close_the_prompt) {
    Open();
    ASSERT_TRUE(Tap("ButtonCancel"));
    EXPECT_FALSE(IsOpen());
    EXPECT_FALSE(profile->IsRated());
    EXPECT_EQ(recorded.events,
              (std::vector<std::string>{"popup_rate_show", "popup_rate_close_review",
                                        "popup_rate_close"}));
    Open();
    ASSERT_TRUE(Tap("ButtonNever"));
    EXPECT_FALSE(IsOpen());
    // Refusing for good sets the same flag as a high rating, while cancelling leaves it unset.
    EXPECT_TRUE(profile->IsRated());
}

}  // namespace
}  // namespace Harbix::testing
