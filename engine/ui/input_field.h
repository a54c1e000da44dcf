#pragma once
// A one-line text entry. A click focuses it; while focused it appends the platform's typed text
// (Input::FrameText), Backspace removes the last character and Return ends the edit, as does a
// press anywhere else. It shows its text in `textComponent` with a blinking caret, and
// `placeholder` only while the text is empty and it is not focused.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/input/pointer_click_handler.h"
#include "engine/ui/text.h"

namespace engine::ui {

class InputField : public Component, public PointerClickHandler {
  public:
    Handle<Text> textComponent;
    Handle<Text> placeholder;
    std::size_t characterLimit = 0;  // characters; 0: no limit
    float caretBlinkPeriod = 1.0f;   // seconds for one on-off cycle
    bool interactable = true;
    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onEndEdit;

    const std::string& GetText() const { return m_text; }
    // Cut to characterLimit; notifies onValueChanged when it changes.
    void SetText(std::string_view text);

    bool IsFocused() const { return m_focused; }
    bool CaretVisible() const;
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick() override {
        if (interactable) ActivateInputField();
    }
    void Update() override;
    void OnEnable() override { Refresh(); }
    void OnDisable() override;
    std::string_view TypeName() const override { return "InputField"; }

  private:
    // Appends what fits under the limit, in whole characters; true when something was added.
    bool Append(std::string_view typed);
    bool RemoveLastCharacter();
    void Refresh();

    std::string m_text;
    bool m_focused = false;
    float m_caretTime = 0.0f;
    bool m_shownCaret = false;
};

}  // namespace engine::ui
