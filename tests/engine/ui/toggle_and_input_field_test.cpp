/*
 * Exercises a toggle and a one-line text field with injected taps, keys and text, each event
 * followed by a tick. The text field tests extend the shared widget fixture with a box and two
 * text children, one for the typed text and one for the hint. A tap gives the field focus, and
 * Return or a press elsewhere ends the edit and reports the text. Stored and displayed text are
 * checked apart, because the displayed one also carries the blinking caret.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {

using namespace engine;
using namespace engine::ui;
using ui_test::kStep;

class WidgetTest : public ui_test::UiTest {
  protected:
    void Tap(const GameObject& object) {
        const glm::vec2 at = ScreenPositionOf(object);
        Input::InjectPointer(PointerAction::Down, at);
        world.Tick(kStep);
        Input::InjectPointer(PointerAction::Up, at);
        world.Tick(kStep);
    }
    void Press(Key key) {
        Input::InjectKey(key, true);
        world.Tick(kStep);
        Input::InjectKey(key, false);
        world.Tick(kStep);
    }
    void Type(std::string_view text) {
        Input::InjectText(text);
        world.Tick(kStep);
    }
};

TEST_F(WidgetTest, a_toggle_flips_on_tap_and_shows_its_mark_only_when_on) {
    auto* box = Picture(canvasObject, "Sound", {}, {100, 100});
    auto* toggle = box->gameObject().AddComponent<Toggle>();
    GameObject* mark = &Picture(&box->gameObject(), "Check", {}, {60, 60})->gameObject();
    // The mark covers the middle of the box, where the tap lands; taken out of hit testing, it
    // leaves the box as the direct hit.
    mark->GetComponent<Image>()->raycastTarget = false;
    std::vector<bool> heard;
    toggle->graphic = mark;
    toggle->onValueChanged = [&](bool on) { heard.push_back(on); };
    // Hides the mark at once without calling the listener, so heard starts with the first tap.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(mark->ActiveSelf());

    Tap(box->gameObject());
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(mark->ActiveSelf());
    Tap(box->gameObject());
    EXPECT_FALSE(toggle->IsOn());
    toggle->SetIsOn(false);  // no change, no call
    toggle->interactable = false;
    Tap(box->gameObject());
    EXPECT_FALSE(toggle->IsOn());
    // Only the first two taps are heard: setting the same value and tapping while not interactable
    // add nothing.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

class InputFieldTest : public WidgetTest {
  protected:
    InputFieldTest() {
        auto* box = Picture(canvasObject, "Name", {}, {600, 100});
        field = box->gameObject().AddComponent<InputField>();
        shown = Plain(&box->gameObject(), "Text")->AddComponent<Text>();
        hint = Plain(&box->gameObject(), "Placeholder")->AddComponent<Text>();
        hint->text = "Your name";
        field->textComponent = shown;
        field->placeholder = hint;
        field->onEndEdit = [this](const std::string& text) { ended.push_back(text); };
        // Its centre is 300 pixels above the field's, which gives the tests a place to press
        // outside the field.
        Picture(canvasObject, "Elsewhere", {0, 600, 0}, {100, 100});
        world.Tick(kStep);
    }
    InputField* field = nullptr;
    Text* shown = nullptr;
    Text* hint = nullptr;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, typing_goes_in_only_while_focused) {
    Type("ignored");
    EXPECT_EQ(field->GetText(), "");
    EXPECT_TRUE(hint->Enabled());

    Tap(field->gameObject());
    EXPECT_TRUE(field->IsFocused());
    EXPECT_FALSE(hint->Enabled());
    Type("Zoë");
    Type("!\n");  // a line break is not part of a one-line field
    EXPECT_EQ(field->GetText(), "Zoë!");
    Press(Key::Backspace);
    Press(Key::Backspace);  // the two-byte ë goes whole
    EXPECT_EQ(field->GetText(), "Zo");
    Press(Key::Return);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(shown->text, "Zo");
    EXPECT_EQ(ended, std::vector<std::string>{"Zo"});
}

TEST_F(InputFieldTest, the_caret_blinks_and_a_press_elsewhere_ends_the_edit) {
    Tap(field->gameObject());
    Type("ab");
    EXPECT_EQ(shown->text, "ab|");
    // 36 ticks are 0.6 seconds and must end while the caret is hidden, so a changed blink period
    // needs a new count here.
    for (int i = 0; i < 36; ++i) world.Tick(kStep);  // past half a blink period
    EXPECT_EQ(shown->text, "ab");
    Tap(*world.Find("Canvas/Elsewhere"));
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"ab"});
}

TEST_F(InputFieldTest, the_character_limit_counts_characters) {
    field->characterLimit = 3;
    field->SetText("ééééé");
    // Each of these characters takes two bytes, so the three that are kept are six bytes long. The
    // excess is cut off and the rest is still accepted.
    EXPECT_EQ(field->GetText(), "ééé");
    Tap(field->gameObject());
    Type("x");
    EXPECT_EQ(field->GetText(), "ééé");
}

}  // namespace
