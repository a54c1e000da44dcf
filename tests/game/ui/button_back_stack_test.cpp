/*
 * Runs a stack of back-button actions the way the game would: a component polls the stack every
 * frame, and the tests inject key presses and tick the world. Actions either append a letter to a
 * list or close a popup, so the order in which they ran can be read afterwards. The stack lives in
 * a component on an object that survives scene loads, so it is emptied only by what the tests call
 * or hook up.
 */
#include "game/ui/button_back_stack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/ui/ui_pop_up_manager.h"
#include "tests/game/ui/ui_test_support.h"

namespace {

using engine::GameObject;
using Harbix::Gildrun::ButtonBackStack;

// Stands in for GameManager's per-frame step.
struct BackKeyDriver : engine::Component {
    ButtonBackStack stack;
    // The stack looks at the key only when it is polled, so an injected press has no effect until
    // the world ticks.
    void Update() override { stack.ButtonBackControl(); }
};

// Each handler leaves its letter in the fixture's list, which must be set before the first call.
struct Screen : engine::Component {
    std::vector<std::string>* calls = nullptr;
    void OnBackA() { calls->push_back("A"); }
    void OnBackB() { calls->push_back("B"); }
};

class ButtonBackStackTest : public PopUpWorldTest {
  protected:
    // The root object is kept across scene loads. Without that, the driver and its stack would be
    // destroyed by the load in the last test, and there would be nothing left to check.
    void SetUp() override {
        PopUpWorldTest::SetUp();
        world.System<engine::Input>();
        GameObject* root = GameObject::Create("GameManager");
        GameObject::DontDestroyOnLoad(root);
        driver = root->AddComponent<BackKeyDriver>();
        screen = root->AddComponent<Screen>();
        screen->calls = &calls;
    }
    // The key goes down in one frame and up in the next, so two calls in a row count as two
    // separate presses. The stack is polled in both frames, yet only one action may run.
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

    // With A, B, A pushed, the first press runs the top A and the second runs B. The bottom A
    // stays, which leaves a count of 1.
    PressBack();
    PressBack();
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(stack.Count(), 1u);
}

TEST_F(ButtonBackStackTest, removal_takes_the_named_action_nearest_the_top_or_else_the_top) {
    ButtonBackStack& stack = driver->stack;
    stack.AddButtonBackAction(MakeCallback(screen, &Screen::OnBackA));
    stack.AddButtonBackAction(MakeCallback(screen, &Screen::OnBackB));
    stack.AddButtonBackAction(MakeCallback(screen, &Screen::OnBackA));
    // From A, B, A this removes the last entry and leaves A, B. The call without an argument then
    // takes B. The first execution records the remaining A, and the second finds the stack empty
    // and does nothing.
    stack.RemoveButtonBackAction(MakeCallback(screen, &Screen::OnBackA));  // the top one
    stack.RemoveButtonBackAction();                                        // now B
    stack.ExcuteButtonBackAction();
    stack.ExcuteButtonBackAction();
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
}

TEST_F(ButtonBackStackTest, back_closes_the_newest_popup_when_a_screen_pushes_that) {
    manager->CreatePopUp("UI/UI_PopUp_Setting");
    manager->CreateNotificationPopUp("t", "d");
    auto* m = manager;
    for (int i = 0; i < 2; ++i) {
        // Both entries do the same thing. Each closes whichever popup is newest when it runs, not
        // one chosen when it was pushed, so the notification goes first and the settings popup
        // second.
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
    // The stack does not watch scene loads by itself. This handler connects the two, and the
    // driver outlives the load, so the zero count comes from the reset and not from a new stack.
    world.Scenes().AddSceneLoaded(
        [&stack](const engine::Scene& scene) { stack.ResetActionChangeScene(scene); });
    stack.AddButtonBackAction(MakeCallback(screen, &Screen::OnBackA));
    world.Scenes().LoadScene(0);
    world.Tick(kStep);
    EXPECT_EQ(stack.Count(), 0u);
    PressBack();
    EXPECT_TRUE(calls.empty());
}

}  // namespace
