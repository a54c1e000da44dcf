/*
 * Checks the life of a popup in the manager: made from a template at the first request, hidden on
 * closing, and shown again as the same object at the next. The manager keeps its popups in a list
 * with the newest request at the front, and that order decides what is drawn on top, what closes
 * first and whether the dim behind the popups is needed. Most tests use two registered test popups
 * that count their refreshes and closes. Others rebuild the popup layer for a given screen size,
 * or step frames to catch entry animations halfway and at their end.
 */
#include "game/ui/ui_pop_up_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/platform/device_info.h"
#include "game/ui/ui_pop_up.h"
#include "game/ui/ui_pop_up_notification.h"
#include "game/ui/ui_pop_up_setting.h"
#include "tests/game/ui/ui_test_support.h"
#include "tests/support/log_capture.h"

namespace {

using engine::GameObject;
using Harbix::Gildrun::PopUpAppearType;
using Harbix::Gildrun::UIPopUp;
using Harbix::Gildrun::UIPopUpManager;
using Harbix::Gildrun::UIPopUpNotification;
using Harbix::Gildrun::UIPopUpSetting;

// Counts two hooks: the view refresh that comes with showing a popup, and the tracking call that
// comes with closing it. Tests use the numbers to tell a real showing from a mere move to the
// front.
struct CountingPopUp : UIPopUp {
    int views = 0;
    int closes = 0;
    void UpdateView() override { ++views; }
    void TrackingClosePopup() override { ++closes; }
};

class PopUpManagerTest : public PopUpWorldTest {
  protected:
    void SetUp() override {
        PopUpWorldTest::SetUp();
        for (const char* path : {"UI/Test_A", "UI/Test_B"}) {
            // The path is captured by value because the builder runs at a later request, after
            // this loop has ended.
            engine::Templates::Register(path, [path](GameObject* parent) {
                GameObject* root =
                    GameObject::Create(std::string(UIPopUpManager::PopUpName(path)), parent);
                root->AddComponent<CountingPopUp>();
                return root;
            });
        }
    }
    // Null is how the tests read "not dimmed".
    GameObject* Background() const { return world.Find("PopupCanvas/BlackBG"); }
};

TEST_F(PopUpManagerTest, a_closed_popup_is_hidden_and_the_next_request_shows_the_same_object) {
    auto* first = manager->CreatePopUp<CountingPopUp>("UI/Test_A");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(world.Find("PopupCanvas/PopUpParent/Test_A"), &first->gameObject());
    EXPECT_EQ(first->views, 1);

    first->ClosePopUp(false);
    // A frame passes before the checks, so a destroy put off until the frame's end would be
    // noticed too.
    world.Tick(kStep);
    EXPECT_FALSE(first->gameObject().ActiveSelf());
    EXPECT_FALSE(first->gameObject().IsDestroyed());
    EXPECT_EQ(first->closes, 1);

    auto* again = manager->CreatePopUp<CountingPopUp>("UI/Test_A");
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->gameObject().ActiveSelf());
    EXPECT_EQ(again->views, 2);  // shown again: the view is refreshed
    // Showing a hidden popup again must reuse its entry and not add a second one.
    EXPECT_EQ(manager->PopUps().size(), 1u);
}

TEST_F(PopUpManagerTest, asking_for_a_shown_popup_brings_it_to_the_front_without_a_refresh) {
    auto* a = manager->CreatePopUp<CountingPopUp>("UI/Test_A");
    auto* b = manager->CreatePopUp<CountingPopUp>("UI/Test_B");
    EXPECT_EQ(manager->PopUps().front().Get(), &b->gameObject());

    EXPECT_EQ(manager->CreatePopUp<CountingPopUp>("UI/Test_A"), a);
    EXPECT_EQ(manager->PopUps().front().Get(), &a->gameObject());
    // Drawn above Test_B (the dim that separates them may sit in between).
    EXPECT_GT(a->transform().GetSiblingIndex(), b->transform().GetSiblingIndex());
    EXPECT_EQ(a->views, 1);
}

TEST_F(PopUpManagerTest, background_is_shown_while_a_popup_that_asked_for_it_shows) {
    manager->CreatePopUp("UI/Test_A", PopUpAppearType::None, 0.4f, {}, true, false);
    EXPECT_EQ(Background(), nullptr);  // no background asked for

    // Asks for the popup that is already shown, this time with the default background setting. The
    // later request counts, so the dim appears.
    auto* a = manager->CreatePopUp<CountingPopUp>("UI/Test_A");
    auto* b = manager->CreatePopUp<CountingPopUp>("UI/Test_B", PopUpAppearType::None, 0.4f, {},
                                                  true, false);
    EXPECT_NE(Background(), nullptr);  // a request without one does not hide it

    b->ClosePopUp(false);
    EXPECT_NE(Background(), nullptr);  // Test_A still wants it
    // Test_B is shown again without a dim, on top of Test_A, which still holds one. Closing Test_A
    // next leaves a popup on screen that never asked for the dim.
    manager->CreatePopUp<CountingPopUp>("UI/Test_B", PopUpAppearType::None, 0.4f, {}, true, false);
    // A panel shown without a dim (the home panel) is not left dimmed when the popup over it
    // that asked for the dim (settings) closes.
    a->ClosePopUp(false);
    EXPECT_EQ(Background(), nullptr);
    EXPECT_TRUE(manager->IsAnyPopupActive());
    b->ClosePopUp(false);
    EXPECT_EQ(Background(), nullptr);
    EXPECT_FALSE(manager->IsAnyPopupActive());
}

TEST_F(PopUpManagerTest, closing_the_newest_walks_back_in_request_order) {
    auto* a = manager->CreatePopUp<CountingPopUp>("UI/Test_A");
    auto* b = manager->CreatePopUp<CountingPopUp>("UI/Test_B");
    manager->CloseNewestPopUp();
    EXPECT_FALSE(b->gameObject().ActiveSelf());
    EXPECT_TRUE(a->gameObject().ActiveSelf());
    manager->CloseNewestPopUp();
    EXPECT_FALSE(a->gameObject().ActiveSelf());
    manager->CloseNewestPopUp();  // nothing left: no effect
    // Two popups, two closes: the third call must not close a hidden popup again.
    EXPECT_EQ(a->closes + b->closes, 2);
}

TEST_F(PopUpManagerTest, an_unknown_template_logs_and_gives_null_without_dimming_the_screen) {
    LogCapture log;
    EXPECT_EQ(manager->CreatePopUp("UI/UI_PopUp_Nowhere"), nullptr);
    EXPECT_EQ(manager->CreatePopUp<UIPopUpSetting>("UI/UI_PopUp_Nowhere"), nullptr);
    // A popup without the asked-for component is shown but the typed request gives null.
    EXPECT_EQ(manager->CreatePopUp<UIPopUpSetting>("UI/Test_A"), nullptr);
    int errors = 0;
    for (const auto& [level, text] : log.lines) {
        if (level == engine::LogLevel::Error) ++errors;
    }
    // One error for each request: two for the missing template and one for the missing component.
    EXPECT_EQ(errors, 3);
    // Only Test_A is listed; the requests that failed left no entry behind.
    EXPECT_EQ(manager->PopUps().size(), 1u);
    world.Tick(kStep);
}

struct AppearCase {
    PopUpAppearType type;
    glm::vec3 startPos, startScale;
    glm::vec3 midPos, midScale;  // half the duration in: out-quad is 75 % there, in-out-quad 50 %
    glm::vec3 endScale;
};

TEST_F(PopUpManagerTest, entry_animations_start_away_and_end_in_place_after_their_duration) {
    engine::DeviceInfo::SetScreenSize(1536, 2048);  // 3:4 tablet: the canvas fits, scale 1
    // Built again after the screen size is set, so that the target scale belongs to this screen.
    // The fixture's pointer has to follow, or the test would go on using the old layer.
    manager = Harbix::Gildrun::CommonPopUpTemplates::CreatePopUpLayer();
    ASSERT_FLOAT_EQ(manager->m_targetScaleX, 1.0f);

    const glm::vec3 one(1.0f);
    // The middle values follow from the easing. Moving up from -1000 with 75 % done leaves -250,
    // and down from 1500 leaves 375. Growing from 0.7 gives 0.7 + 0.75 * 0.3 = 0.925. The button
    // case is at 50 %: (300, 200) becomes (150, 100), and 0.2 becomes 0.6.
    const AppearCase cases[] = {
        {PopUpAppearType::MoveDownToUp, {0, -1000, 0}, one, {0, -250, 0}, one, one},
        {PopUpAppearType::MoveUpToDown, {0, 1500, 0}, one, {0, 375, 0}, one, one},
        {PopUpAppearType::ScaleSmallToBig, {}, glm::vec3(0.7f), {}, glm::vec3(0.925f), one},
        {PopUpAppearType::ScaleFromButton,
         {300, 200, 0},
         {0.2f, 0.2f, 1},
         {150, 100, 0},
         {0.6f, 0.6f, 1},
         one},
    };
    // Allows for float rounding at the start and halfway. The end is compared exactly, because an
    // animation has to finish on its target and not just near it.
    auto near = [](glm::vec3 a, glm::vec3 b) {
        return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f &&
               std::abs(a.z - b.z) < 1e-3f;
    };
    for (const AppearCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Every case passes the button position, but only ScaleFromButton may start there; the
        // expected starts of the others do not contain it.
        GameObject* popup = manager->CreatePopUp("UI/Test_A", c.type, 0.4f, {300.0f, 200.0f, 0.0f});
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(near(popup->transform().Position(), c.startPos));
        EXPECT_TRUE(near(popup->transform().LocalScale(), c.startScale));
        for (int i = 0; i < 12; ++i) world.Tick(kStep);  // 0.2 s
        EXPECT_TRUE(near(popup->transform().Position(), c.midPos));
        EXPECT_TRUE(near(popup->transform().LocalScale(), c.midScale));
        // With the 12 frames above this makes 25, one more than the 24 that fill 0.4 s, so
        // rounding in the summed time cannot leave the animation unfinished.
        for (int i = 0; i < 13; ++i) world.Tick(kStep);
        EXPECT_EQ(popup->transform().Position(), glm::vec3(0.0f));
        EXPECT_EQ(popup->transform().LocalScale(), c.endScale);
        // All cases share one popup. It has to be hidden here so that the next request is a new
        // showing and not a move to the front.
        manager->DisablePopUp(popup);
    }
}

TEST_F(PopUpManagerTest, closing_mid_animation_hides_at_once_and_leaves_the_popup_whole) {
    GameObject* popup = manager->CreatePopUp("UI/Test_A", PopUpAppearType::ScaleSmallToBig);
    TickFor(0.1f);
    manager->DisablePopUp(popup);
    EXPECT_FALSE(popup->ActiveSelf());
    // The animation was still below full size when the popup closed. Closing has to restore the
    // scale, or the popup would come back shrunken.
    EXPECT_EQ(popup->transform().LocalScale(), glm::vec3(1.0f));
    // Asking again mid-animation grows back to the scale found at the call, and the slower
    // first animation no longer pulls it on.
    manager->CreatePopUp("UI/Test_A", PopUpAppearType::ScaleSmallToBig, 1.0f);
    TickFor(0.1f);
    // After 0.1 s of a 1 s animation, out-quad is 19 % along, so the scale is about 0.7 + 0.19 *
    // 0.3 = 0.757.
    const glm::vec3 mid = popup->transform().LocalScale();
    manager->CreatePopUp("UI/Test_A", PopUpAppearType::ScaleSmallToBig, 0.2f);
    // Long enough for the second animation of 0.2 s to end, yet well within the 1 s of the first.
    // If the first were still running, it would have carried the scale past mid.
    TickFor(0.4f);
    EXPECT_EQ(popup->transform().LocalScale(), mid);
}

struct ScaleCase {
    int width, height;
    float scale;
};

// The popup layer's canvas fits the whole reference on every shape, so popups keep their size.
TEST_F(PopUpManagerTest, popups_need_no_shrink_of_their_own_on_any_screen_shape) {
    const ScaleCase cases[] = {
        {1080, 1920, 1.0f}, {1536, 2048, 1.0f}, {1080, 2400, 1.0f}, {800, 600, 1.0f}};
    for (const ScaleCase& c : cases) {
        engine::DeviceInfo::SetScreenSize(c.width, c.height);
        // Each pass builds a new layer, which must also take over as the shared instance. The
        // popup below is therefore requested from m and not from the fixture's manager.
        UIPopUpManager* m = Harbix::Gildrun::CommonPopUpTemplates::CreatePopUpLayer();
        EXPECT_FLOAT_EQ(m->m_targetScaleX, c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(UIPopUpManager::Instance(), m);
        GameObject* popup = m->CreatePopUp("UI/Test_A", PopUpAppearType::None, 0.4f, {}, false);
        EXPECT_EQ(popup->transform().LocalScale(), glm::vec3(c.scale, c.scale, 1.0f));
    }
}

TEST_F(PopUpManagerTest, notification_callback_runs_after_the_popup_is_hidden_however_closed) {
    std::vector<bool> activeWhenConfirmed;
    // Notes whether the notification can still be found at the moment the callback runs. Closing
    // only hides it, so this relies on Find passing over hidden objects.
    auto record = [&] {
        GameObject* n = world.Find("PopupCanvas/PopUpParent/UI_PopUp_Notify");
        activeWhenConfirmed.push_back(n != nullptr);
    };
    manager->CreateNotificationPopUp("No ads", "Try again later", record);
    auto* notify = world.FindObjectOfType<UIPopUpNotification>();
    ASSERT_NE(notify, nullptr);
    EXPECT_EQ(notify->m_txtTitle, "No ads");
    EXPECT_EQ(notify->m_txtDescription, "Try again later");
    EXPECT_NE(Background(), nullptr);
    world.Tick(kStep);  // start: the close button is wired

    EXPECT_TRUE(Tap("PopupCanvas/PopUpParent/UI_PopUp_Notify/ButtonClose"));
    EXPECT_EQ(Background(), nullptr);

    manager->CreateNotificationPopUp("Coins", "Not enough", record);
    manager->CloseNewestPopUp();
    // One entry for each notification, both false: closing by button and closing through the
    // manager each ran the callback once, after hiding. A callback left over from the first
    // notification would add a third entry.
    EXPECT_EQ(activeWhenConfirmed, (std::vector<bool>{false, false}));

    manager->m_prefBoardNotify.clear();  // no template: nothing happens
    manager->CreateNotificationPopUp("x", "y");
    EXPECT_FALSE(manager->IsAnyPopupActive());
}

}  // namespace
