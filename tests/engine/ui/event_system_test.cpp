/*
 * Feeds pointer and touch events into a small UI scene and checks which object gets the click, the
 * drag or the pressed look. Each injected event is followed by a world tick, and the results are
 * read afterwards from components that count their callbacks. Positions are in screen pixels while
 * object sizes are in canvas units; on the 540 x 960 screen two units make one pixel, so a
 * 200-unit button is 100 pixels wide. Objects created later under the same canvas lie on top, so
 * creation order decides what a press meets first.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/pointer_click_handler.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_handlers.h"
#include "tests/engine/ui/ui_test_support.h"
#include "tests/support/allocation_counter.h"

namespace {

using namespace engine;
using namespace engine::ui;
using ui_test::kStep;

// Counts clicks and does nothing else, so a test can tell a missing click from a doubled one.
struct Clicks : Component, PointerClickHandler {
    int count = 0;
    void OnPointerClick() override { ++count; }
};

// Records one drag from start to finish. The deltas are summed, so the total does not depend on
// how many moves the drag was split into; the argument of the end callback is ignored.
struct Dragged : Component, DragHandler {
    int begins = 0, ends = 0;
    glm::vec2 total{0.0f};
    void OnBeginDrag() override { ++begins; }
    void OnDrag(glm::vec2 delta) override { total += delta; }
    void OnEndDrag(glm::vec2) override { ++ends; }
};

class EventSystemTest : public ui_test::UiTest {
  protected:
    // Returns the click counter rather than the picture; tests reach the object through
    // gameObject(). The size is in canvas units.
    Clicks* ClickablePicture(GameObject* parent, const char* name, glm::vec3 local,
                             glm::vec2 size) {
        return Picture(parent, name, local, size)->gameObject().AddComponent<Clicks>();
    }
    // Ticks after each event, so press, move and release fall in three separate frames. The move
    // is sent even when both points are equal, which must not turn the tap into a drag.
    void Tap(glm::vec2 at, glm::vec2 releaseAt) {
        Input::InjectPointer(PointerAction::Down, at);
        world.Tick(kStep);
        Input::InjectPointer(PointerAction::Move, releaseAt);
        world.Tick(kStep);
        Input::InjectPointer(PointerAction::Up, releaseAt);
        world.Tick(kStep);
    }
    // Aims at the object's position on the screen, not at the object itself: whatever lies on top
    // there receives the tap.
    void Tap(const GameObject& object) {
        const glm::vec2 at = ScreenPositionOf(object);
        Tap(at, at);
    }
    // Goes through the touch path with an explicit finger number, and without a move between press
    // and lift.
    void TapWithFinger(int finger, glm::vec2 at) {
        Input::InjectTouch(finger, TouchPhase::Began, at);
        world.Tick(kStep);
        Input::InjectTouch(finger, TouchPhase::Ended, at);
        world.Tick(kStep);
    }
};

// Under reaches 75 pixels from the shared centre and Over 50, so a point 60 pixels to the side
// touches Under alone.
TEST_F(EventSystemTest, a_tap_clicks_the_topmost_target_and_bubbles_up_from_labels) {
    Clicks* under = ClickablePicture(canvasObject, "Under", {}, {300, 300});
    Clicks* over = ClickablePicture(canvasObject, "Over", {}, {200, 200});
    auto* caption = Plain(&over->gameObject(), "Caption")->AddComponent<Text>();
    caption->text = "Play";

    // The hit is the caption, which has no click handler of its own; the tap below therefore has
    // to climb to its parent, Over, to be counted.
    EXPECT_EQ(HitTest(world, {540, 960}, ScreenPositionOf(over->gameObject())),
              &caption->gameObject());
    Tap(caption->gameObject());
    EXPECT_EQ(over->count, 1);
    EXPECT_EQ(under->count, 0);

    // Outside the top one but inside the one below.
    Tap(ScreenPositionOf(under->gameObject()) + glm::vec2(60, 0),
        ScreenPositionOf(under->gameObject()) + glm::vec2(60, 0));
    EXPECT_EQ(under->count, 1);
    EXPECT_EQ(over->count, 1);

    // A later canvas draws on top and takes the tap, even with an empty click target.
    GameObject* overlay = GameObject::Create("Overlay");
    overlay->AddComponent<Canvas>()->sortingOrder = 5;
    // The blocker has no click handler, yet it must swallow the tap: Over stays at 1 below. It is
    // larger than the screen even at half a pixel per unit.
    Picture(overlay, "Blocker", {}, {2000, 4000});
    Tap(over->gameObject());
    EXPECT_EQ(over->count, 1);
}

// Three pictures of the same size are stacked with Back at the bottom, so Back gets the tap only
// if both of those above it are skipped.
TEST_F(EventSystemTest, inactive_and_non_target_objects_let_taps_through) {
    Clicks* back = ClickablePicture(canvasObject, "Back", {}, {300, 300});
    Clicks* hidden = ClickablePicture(canvasObject, "Hidden", {}, {300, 300});
    hidden->gameObject().SetActive(false);
    // Clearing raycastTarget is what lets the tap through. A visible picture that keeps it set
    // stops the tap even without a handler, as the blocker in the test above does.
    Picture(canvasObject, "Glass", {}, {300, 300})->raycastTarget = false;
    Tap(back->gameObject());
    EXPECT_EQ(back->count, 1);
    EXPECT_EQ(hidden->count, 0);
}

TEST_F(EventSystemTest, dragging_away_cancels_the_click) {
    Clicks* button = ClickablePicture(canvasObject, "Button", {}, {400, 400});
    const glm::vec2 at = ScreenPositionOf(button->gameObject());
    Tap(at, at + glm::vec2(4, 0));  // a wobble within the threshold still taps
    EXPECT_EQ(button->count, 1);
    // The button reaches 100 pixels from its centre, so the release at 40 is still on it. The
    // distance moved alone has to cancel the click.
    Tap(at, at + glm::vec2(40, 0));  // still on the button, but a drag
    EXPECT_EQ(button->count, 1);
    // Released over another object.
    ClickablePicture(canvasObject, "Other", {0, 600, 0}, {100, 100});
    // No move is sent here: the release itself carries the new position. Other sits 600 units up,
    // which is the 300 pixels added to the release, so the finger lifts exactly on its centre.
    Input::InjectPointer(PointerAction::Down, at);
    world.Tick(kStep);
    Input::InjectPointer(PointerAction::Up, at + glm::vec2(0, 300));
    world.Tick(kStep);
    EXPECT_EQ(button->count, 1);
}

TEST_F(EventSystemTest, drags_go_to_the_nearest_drag_handler_in_canvas_units) {
    auto* list =
        Picture(canvasObject, "List", {}, {600, 600})->gameObject().AddComponent<Dragged>();
    // The row takes clicks but not drags, so a drag that starts on it has to pass up to the list.
    Clicks* row = ClickablePicture(&list->gameObject(), "Row", {}, {100, 100});
    const glm::vec2 at = ScreenPositionOf(row->gameObject());
    Input::InjectPointer(PointerAction::Down, at);
    world.Tick(kStep);
    // The row reaches only 25 pixels from its centre, so the finger has already left it but is
    // still over the list. The first 30 pixels must be part of the total, along with the 20 of the
    // next move.
    Input::InjectPointer(PointerAction::Move, at + glm::vec2(0, 30));
    world.Tick(kStep);
    Input::InjectPointer(PointerAction::Move, at + glm::vec2(0, 50));
    world.Tick(kStep);
    Input::InjectPointer(PointerAction::Up, at + glm::vec2(0, 50));
    world.Tick(kStep);
    EXPECT_EQ(list->begins, 1);
    EXPECT_EQ(list->ends, 1);
    EXPECT_EQ(list->total, glm::vec2(0, 100));  // 50 pixels at half a pixel per unit
    EXPECT_EQ(row->count, 0);
}

// Button and click counter share one object, so a single tap must reach both, and a button that is
// not interactable must hold the click back from the counter as well as from its own listeners.
TEST_F(EventSystemTest, buttons_look_pressed_while_held_and_block_when_not_interactable) {
    auto* image = Picture(canvasObject, "Play", {}, {200, 200});
    auto* button = image->gameObject().AddComponent<Button>();
    auto* game = image->gameObject().AddComponent<Clicks>();  // the game's own button
    int engineClicks = 0;
    button->AddListener([&] { ++engineClicks; });

    Input::InjectPointer(PointerAction::Down, ScreenPositionOf(image->gameObject()));
    world.Tick(kStep);
    EXPECT_TRUE(button->IsPressed());
    Input::InjectPointer(PointerAction::Up, ScreenPositionOf(image->gameObject()));
    world.Tick(kStep);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(engineClicks, 1);
    EXPECT_EQ(game->count, 1);

    button->interactable = false;
    Tap(image->gameObject());
    EXPECT_EQ(engineClicks, 1);
    EXPECT_EQ(game->count, 1);
}

TEST_F(EventSystemTest, other_fingers_tap_too) {
    Clicks* button = ClickablePicture(canvasObject, "Button", {}, {200, 200});
    TapWithFinger(0, ScreenPositionOf(button->gameObject()));
    TapWithFinger(3, ScreenPositionOf(button->gameObject()));
    EXPECT_EQ(button->count, 2);
}

// The window's order of events for a thumb that steers the run and lifts over a popup that
// opened meanwhile: finger 0 down, moves, then whatever happens on screen, then the lift.
TEST_F(EventSystemTest, a_finger_already_down_never_taps_what_appeared_or_woke_under_it) {
    // One way for the target to change during a touch. The callback has to leave the popup open
    // and the button interactable, because the fresh tap at the end of each round must count.
    struct Case {
        const char* name;
        // Called with the button's popup and the button, between the press and the lift.
        void (*whileHeld)(GameObject& popup, Button& button);
        bool startsOnButton;  // the press began on the button (else on the road beside it)
        bool startsHidden;    // the popup was closed when the press began
        bool startsLocked;    // the button was not interactable when the press began
        bool canceled;        // the touch is taken away (focus lost) rather than lifted
    };
    const Case cases[] = {
        {"popup opens under a finger held on the road",
         [](GameObject& popup, Button&) { popup.SetActive(true); }, false, true, false, false},
        {"popup closes and opens again under a finger held on its button",
         [](GameObject& popup, Button&) {
             popup.SetActive(false);
             popup.SetActive(true);
         },
         true, false, false, false},
        {"button turns interactable under the finger",
         [](GameObject&, Button& button) { button.interactable = true; }, true, false, true, false},
        {"the touch is cancelled over the button", [](GameObject&, Button&) {}, true, false, false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* popup = Plain(canvasObject, "PopUp");
        auto* image = Picture(popup, "ButtonClose", {0, -660, 0}, {360, 120});
        auto* button = image->gameObject().AddComponent<Button>();
        auto* game = image->gameObject().AddComponent<Clicks>();
        const glm::vec2 onButton = ScreenPositionOf(image->gameObject());
        button->interactable = !c.startsLocked;
        if (c.startsHidden) popup->SetActive(false);

        // The button is 60 pixels high, so a start 200 pixels above it lies well outside.
        const glm::vec2 start = c.startsOnButton ? onButton : onButton + glm::vec2(0, 200);
        Input::InjectTouch(0, TouchPhase::Began, start);
        world.Tick(kStep);
        // Three pixels is less than the 4-pixel wobble that still taps in the drag test, so a
        // missing click cannot be put down to a drag.
        Input::InjectTouch(0, TouchPhase::Moved, start + glm::vec2(3, 0));
        world.Tick(kStep);
        c.whileHeld(*popup, *button);
        world.Tick(kStep);
        // A press that began on the road slides onto the button after the popup has opened, so the
        // lift happens right over it.
        if (!c.startsOnButton) {
            Input::InjectTouch(0, TouchPhase::Moved, onButton);
            world.Tick(kStep);
        }
        Input::InjectTouch(0, c.canceled ? TouchPhase::Canceled : TouchPhase::Ended, onButton);
        world.Tick(kStep);
        // The extra tick gives a late click a frame in which to show up before the count is
        // checked.
        world.Tick(kStep);
        EXPECT_EQ(game->count, 0);
        EXPECT_FALSE(button->IsPressed());

        // A fresh press on the same button does tap it.
        TapWithFinger(0, onButton);
        EXPECT_EQ(game->count, 1);
        // The next round puts its popup in the same place, so this one has to be gone by then or
        // it could take part in the hit tests.
        GameObject::Destroy(popup);
        world.Tick(kStep);
    }
}

// Ten click targets give the hit test something to walk through; the finger rests at the screen
// centre, on the first of them.
TEST_F(EventSystemTest, holding_a_finger_still_allocates_nothing) {
    for (int i = 0; i < 10; ++i) ClickablePicture(canvasObject, "B", {0, i * 100.0f, 0}, {90, 90});
    Input::InjectPointer(PointerAction::Down, {270, 480});
    world.Tick(kStep);
    world.Tick(kStep);
    // Starts after two ticks, so whatever the press and the first held frame allocate is left out
    // of the count.
    AllocationScope scope;
    for (int i = 0; i < 5; ++i) world.Tick(kStep);
    EXPECT_EQ(scope.Count(), 0);
}

}  // namespace
