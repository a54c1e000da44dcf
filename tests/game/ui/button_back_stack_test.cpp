/*
 * Checks what the back key does, by pressing it in a small world and looking at which actions ran
 * and which popups are left. A driver component polls the stack once a frame, as the running game
 * would, and the actions pushed by the tests write letters into a list owned by the fixture. The
 * first tests cover the stack by itself: order, removal and clearing on a scene load. The others
 * add the popup manager, first through actions that close its newest popup and then with the stack
 * installed, where shown popups come before the screen's own actions.
 */
#include "game/ui/button_back_stack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/ui/ui_pop_up.h"
#include "game/ui/ui_pop_up_manager.h"
#include "tests/game/ui/ui_test_support.h"

namespace {

using engine::GameObject;
using Harbix::Gildrun::ButtonBackStack;

// Stands in for GameManager's per-frame step.
struct BackKeyDriver : engine::Component {
    ButtonBackStack stack;
    void Update() override { stack.ButtonBackControl(); }
};

struct Screen : engine::Component {
    // Belongs to the fixture and must be set before an action runs, since the methods below use it
    // unchecked.
    std::vector<std::string>* calls = nullptr;
    void OnBackA() { calls->push_back("A"); }
    void OnBackB() { calls->push_back("B"); }
};

class ButtonBackStackTest : public PopUpWorldTest {
  protected:
    void SetUp() override {
        PopUpWorldTest::SetUp();
        world.System<engine::Input>();
        GameObject* root = GameObject::Create("GameManager");
        // Keeps the driver, and with it the stack, alive through the scene load in a later test
        // that holds a reference to the stack.
        GameObject::DontDestroyOnLoad(root);
        driver = root->AddComponent<BackKeyDriver>();
        screen = root->AddComponent<Screen>();
        screen->calls = &calls;
    }
    // One frame with the key down and one with it up. Without the release, the next call would
    // find the key still held, and it would not count as a new press.
    void PressBack() {
        engine::Input::InjectKey(engine::Key::Back, true);
        world.Tick(kStep);
        engine::Input::InjectKey(engine::Key::Back, false);
        world.Tick(kStep);
    }

    BackKeyDriver* driver = nullptr;
    Screen* screen = nullptr;
    std::vector<std::string> calls;
};

TEST_F(ButtonBackStackTest, each_press_runs_and_removes_the_top_action_only) {
    ButtonBackStack& stack = driver->stack;
    PressBack();  // empty: nothing happens
    stack.AddButtonBackAction(MakeCallback(screen, &Screen::OnBackA));
    stack.AddButtonBackAction(MakeCallback(screen, &Screen::OnBackB));
    stack.AddButtonBackAction(MakeCallback(screen, &Screen::OnBackA));
    world.Tick(kStep);
    EXPECT_TRUE(calls.empty());  // no key, no action

    PressBack();
    PressBack();
    // The stack held A, B, A from bottom to top, so two presses run A and then B and leave the
    // first A in place.
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(stack.Count(), 1u);
}

TEST_F(ButtonBackStackTest, removal_takes_the_named_action_nearest_the_top_or_else_the_top) {
    ButtonBackStack& stack = driver->stack;
    stack.AddButtonBackAction(MakeCallback(screen, &Screen::OnBackA));
    stack.AddButtonBackAction(MakeCallback(screen, &Screen::OnBackB));
    stack.AddButtonBackAction(MakeCallback(screen, &Screen::OnBackA));
    // From A, B, A this takes the last A and leaves A, B. Had it taken the lowest match, B, A
    // would remain and the next removal would take A, leaving B to run below.
    stack.RemoveButtonBackAction(MakeCallback(screen, &Screen::OnBackA));  // the top one
    stack.RemoveButtonBackAction();                                        // now B
    stack.ExcuteButtonBackAction();
    // The stack is empty by now, so this second call must do nothing; the list still holds a
    // single A.
    stack.ExcuteButtonBackAction();
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
}

TEST_F(ButtonBackStackTest, back_closes_the_newest_popup_when_a_screen_pushes_that) {
    manager->CreatePopUp("UI/UI_PopUp_Setting");
    manager->CreateNotificationPopUp("t", "d");
    auto* m = manager;
    for (int i = 0; i < 2; ++i) {
        // Pushed twice because a press uses up one action, and each action closes just one popup.
        driver->stack.AddButtonBackAction(
            MakeCallback(m, i, [m](const EventPayload&) { m->CloseNewestPopUp(); }));
    }
    PressBack();
    EXPECT_EQ(world.Find("PopupCanvas/PopUpParent/UI_PopUp_Notify"), nullptr);
    EXPECT_NE(world.Find("PopupCanvas/PopUpParent/UI_PopUp_Setting"), nullptr);
    PressBack();
    EXPECT_FALSE(manager->IsAnyPopupActive());
}

TEST_F(ButtonBackStackTest, a_scene_load_empties_the_stack) {
    ButtonBackStack& stack = driver->stack;
    // The handler holds the stack by reference, so the stack has to outlive the scene load that
    // calls it.
    world.Scenes().AddSceneLoaded(
        [&stack](const engine::Scene& scene) { stack.ResetActionChangeScene(scene); });
    stack.AddButtonBackAction(MakeCallback(screen, &Screen::OnBackA));
    world.Scenes().LoadScene(0);
    world.Tick(kStep);
    EXPECT_EQ(stack.Count(), 0u);
    PressBack();
    // The action was dropped by the load, not run by it.
    EXPECT_TRUE(calls.empty());
}

// Shown popups take the back key through the popup manager, newest first: one with a close
// button closes; one without it stays open and keeps the key from what is under it; one hidden
// behind the manager's back passes the key on.
TEST_F(ButtonBackStackTest, shown_popups_take_the_back_key_newest_first) {
    // The destructor clears the installed pointer however the test ends, even when an assertion
    // returns early. Otherwise it would go on pointing into a driver that is destroyed with the
    // fixture's world.
    struct Installed {
        explicit Installed(ButtonBackStack* stack) { ButtonBackStack::Install(stack); }
        ~Installed() { ButtonBackStack::Install(nullptr); }
    } installed(&driver->stack);
    engine::Templates::Register("UI/Test_Decides", [](GameObject* parent) {
        GameObject* root = GameObject::Create("Test_Decides", parent);
        root->AddComponent<Harbix::Gildrun::UIPopUp>();
        return root;
    });
    // Lies under all the popups, so an A in the list means that a press got past every one of
    // them.
    driver->stack.AddButtonBackAction(MakeCallback(screen, &Screen::OnBackA));
    GameObject* setting = manager->CreatePopUp("UI/UI_PopUp_Setting");
    GameObject* decides = manager->CreatePopUp("UI/Test_Decides");
    manager->CreateNotificationPopUp("t", "d");
    world.Tick(kStep);
    ASSERT_TRUE(setting && decides);

    PressBack();
    EXPECT_EQ(world.Find("PopupCanvas/PopUpParent/UI_PopUp_Notify"), nullptr);
    // Both presses stop at Test_Decides, which has no close button. Two are sent to show that it
    // keeps holding the key and does not give way after the first.
    PressBack();
    PressBack();
    EXPECT_TRUE(decides->ActiveSelf());
    EXPECT_TRUE(setting->ActiveSelf());
    EXPECT_TRUE(calls.empty());

    manager->DisablePopUp(decides);  // it decided through its own buttons
    // With Test_Decides gone, the settings popup is the newest one shown, and it has a close
    // button.
    PressBack();
    EXPECT_FALSE(setting->ActiveSelf());
    EXPECT_TRUE(calls.empty());

    // Shown again, then hidden without the manager: the press goes to the screen.
    manager->CreatePopUp("UI/UI_PopUp_Setting");
    setting->SetActive(false);
    PressBack();
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
    EXPECT_EQ(driver->stack.Count(), 0u);
}

}  // namespace
