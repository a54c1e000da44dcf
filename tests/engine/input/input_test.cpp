/*
 * Feeds touches, keys, pointer actions and text into Input and checks what game code can read
 * after each Tick. Injected events wait until the next frame's input step, which turns them into
 * state that holds for that frame. The tests therefore alternate between injecting, ticking and
 * reading. When a press and its release arrive together, they are spread over two frames so that
 * code polling once per frame sees both.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace {

using namespace engine;

constexpr float kStep = 1.0f / 60.0f;
using Phases = std::vector<TouchPhase>;

class InputTest : public ::testing::Test {
  protected:
    // The result is unused; the call makes sure the input system exists before a test's first
    // injection or tick.
    InputTest() { world.System<Input>(); }

    // Lists the phases in touch index order. Comparing the whole list also checks the number of
    // touches, so a stray extra finger fails the test.
    std::vector<TouchPhase> CurrentPhases() const {
        std::vector<TouchPhase> out;
        for (int i = 0; i < Input::TouchCount(); ++i) out.push_back(Input::GetTouch(i).phase);
        return out;
    }

    World world;
};

TEST_F(InputTest, a_touch_goes_through_its_phases_one_frame_at_a_time) {
    Input::InjectTouch(0, TouchPhase::Began, {10, 20});
    world.Tick(kStep);
    EXPECT_EQ(CurrentPhases(), Phases{TouchPhase::Began});
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(10, 20));

    world.Tick(kStep);
    EXPECT_EQ(CurrentPhases(), Phases{TouchPhase::Stationary});

    Input::InjectTouch(0, TouchPhase::Moved, {15, 20});
    Input::InjectTouch(0, TouchPhase::Moved, {18, 24});
    world.Tick(kStep);
    EXPECT_EQ(CurrentPhases(), Phases{TouchPhase::Moved});
    // The delta runs from the previous frame's position: (18,24) minus (10,20) is (8,4), while the
    // last move alone would give (3,4).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(8, 4));  // both moves of the frame

    world.Tick(kStep);
    EXPECT_EQ(CurrentPhases(), Phases{TouchPhase::Stationary});
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0, 0));

    Input::InjectTouch(0, TouchPhase::Ended, {18, 24});
    world.Tick(kStep);
    EXPECT_EQ(CurrentPhases(), Phases{TouchPhase::Ended});
    // A finished touch is still listed in the frame that reports Ended, and leaves the list one
    // tick later.
    world.Tick(kStep);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, a_tap_inside_one_frame_still_shows_began_then_ended) {
    Input::InjectTouch(3, TouchPhase::Began, {5, 5});
    // The release is queued behind the press of the same finger and held over to the second tick.
    // If both were applied at once, a reader would never see Began.
    Input::InjectTouch(3, TouchPhase::Ended, {5, 5});
    Input::InjectKey(Key::Back, true);
    Input::InjectKey(Key::Back, false);
    world.Tick(kStep);
    EXPECT_EQ(CurrentPhases(), Phases{TouchPhase::Began});
    EXPECT_TRUE(Input::GetKeyDown(Key::Back));
    EXPECT_FALSE(Input::GetKeyUp(Key::Back));
    world.Tick(kStep);
    EXPECT_EQ(CurrentPhases(), Phases{TouchPhase::Ended});
    EXPECT_FALSE(Input::GetKeyDown(Key::Back));
    EXPECT_TRUE(Input::GetKeyUp(Key::Back));
    world.Tick(kStep);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetKeyUp(Key::Back));
}

struct Recorder : Component {
    std::vector<int> counts;
    bool inject = false;
    void Update() override {
        // The count is taken before injecting. The first Update therefore sees only finger 0, and
        // finger 1 shows up in the second, which gives {1, 2}.
        counts.push_back(Input::TouchCount());
        if (inject) Input::InjectTouch(1, TouchPhase::Began, {1, 1});
        inject = false;
    }
};

TEST_F(InputTest, events_injected_during_a_frame_appear_in_the_next_one) {
    auto* recorder = GameObject::Create("Recorder")->AddComponent<Recorder>();
    Input::InjectTouch(0, TouchPhase::Began, {1, 1});
    EXPECT_EQ(Input::TouchCount(), 0);  // not before the frame's input step
    recorder->inject = true;
    world.Tick(kStep);
    world.Tick(kStep);
    EXPECT_EQ(recorder->counts, (std::vector<int>{1, 2}));
}

TEST_F(InputTest, the_back_key_is_down_for_one_frame_and_held_until_released) {
    Input::InjectKey(Key::Back, true);
    world.Tick(kStep);
    EXPECT_TRUE(Input::GetKeyDown(Key::Back));
    EXPECT_TRUE(Input::GetKey(Key::Back));
    Input::InjectKey(Key::Back, true);  // auto-repeat does not press it again
    world.Tick(kStep);
    EXPECT_FALSE(Input::GetKeyDown(Key::Back));
    EXPECT_TRUE(Input::GetKey(Key::Back));
    Input::InjectKey(Key::Back, false);
    world.Tick(kStep);
    EXPECT_TRUE(Input::GetKeyUp(Key::Back));
    EXPECT_FALSE(Input::GetKey(Key::Back));
}

TEST_F(InputTest, finger_zero_drives_the_pointer_and_other_fingers_do_not) {
    Input::InjectTouch(1, TouchPhase::Began, {50, 50});
    world.Tick(kStep);
    EXPECT_FALSE(Input::GetMouseButton(0));

    Input::InjectTouch(0, TouchPhase::Began, {100, 200});
    world.Tick(kStep);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(100, 200));

    Input::InjectTouch(0, TouchPhase::Moved, {120, 210});
    world.Tick(kStep);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(120, 210));

    Input::InjectTouch(0, TouchPhase::Ended, {130, 210});
    world.Tick(kStep);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // Finger 1 has not been lifted, so the released button shows that button 0 follows finger 0
    // alone.
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(130, 210));
    EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST_F(InputTest, a_mouse_click_inside_one_frame_is_down_then_up) {
    Input::InjectPointer(PointerAction::Move, {7, 8});
    Input::InjectPointer(PointerAction::Down, {7, 8});
    // The release has its own x value so that the test can tell when its position applies: (7,8)
    // holds for the first frame, and (9,8) arrives together with the button going up.
    Input::InjectPointer(PointerAction::Up, {9, 8});
    world.Tick(kStep);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(7, 8));
    world.Tick(kStep);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(9, 8));
    EXPECT_EQ(Input::TouchCount(), 0);  // the mouse makes no touches
}

TEST_F(InputTest, fingers_beyond_ten_and_strays_are_ignored) {
    // Finger ids run from 0 to kMaxTouches, one more than fits. The last one gets no slot, so the
    // highest touch still has id kMaxTouches - 1.
    for (int f = 0; f < Input::kMaxTouches + 1; ++f) {
        Input::InjectTouch(f, TouchPhase::Began, {static_cast<float>(f), 0});
    }
    Input::InjectTouch(42, TouchPhase::Moved, {1, 1});  // never went down
    world.Tick(kStep);
    ASSERT_EQ(Input::TouchCount(), Input::kMaxTouches);
    EXPECT_EQ(Input::GetTouch(Input::kMaxTouches - 1).fingerId, Input::kMaxTouches - 1);
    EXPECT_EQ(Input::GetTouch(Input::kMaxTouches).fingerId, -1);  // out of range: a default
}

TEST_F(InputTest, typed_text_is_seen_by_the_next_frame_only) {
    Input::InjectText("h");
    Input::InjectText("\xC3\xA9llo");  // a two-byte character stays whole
    EXPECT_EQ(Input::FrameText(), "");
    world.Tick(kStep);
    // Pieces injected before the same tick are joined in the order they came.
    EXPECT_EQ(Input::FrameText(), "h\xC3\xA9llo");
    world.Tick(kStep);
    EXPECT_EQ(Input::FrameText(), "");
}

TEST_F(InputTest, text_that_does_not_fit_a_frame_is_dropped_whole) {
    // One byte of room is left. The two-byte character does not fit and is dropped instead of
    // being cut in half, and the oversized text after it is dropped as well.
    const std::string almostFull(Input::kMaxFrameText - 1, 'a');
    Input::InjectText(almostFull);
    Input::InjectText("\xC3\xA9");  // would split across the limit
    Input::InjectText(std::string(Input::kMaxFrameText + 1, 'b'));
    world.Tick(kStep);
    EXPECT_EQ(Input::FrameText(), almostFull);
    // A later short text arrives alone, so dropped text is not carried over into the next frame.
    Input::InjectText("z");
    world.Tick(kStep);
    EXPECT_EQ(Input::FrameText(), "z");
}

// Uses no fixture, because the first injection has to happen while no World exists.
TEST(InputWithoutWorld, reads_are_neutral_and_injections_are_dropped) {
    Input::InjectTouch(0, TouchPhase::Began, {1, 1});
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetKeyDown(Key::Back));
    World world;  // nothing injected: no input system yet
    // The touch injected earlier was not saved up for a world created later, so the count stays at
    // zero.
    world.Tick(kStep);
    EXPECT_EQ(Input::TouchCount(), 0);
}

}  // namespace
