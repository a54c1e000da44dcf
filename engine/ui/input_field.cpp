/*
 * Edits one string, m_text, while the field has focus and mirrors it into the shown text with a
 * blinking caret. SetText and Update both add characters through Append, which applies the limit
 * and drops control characters. Refresh alone writes to the text and placeholder objects, so
 * SetText, Update and the two focus methods call it after a change.
 */
#include "engine/ui/input_field.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"

namespace engine::ui {
namespace {

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

std::size_t CharacterCount(std::string_view s) {
    std::size_t n = 0;
    for (const char c : s) n += IsContinuation(c) ? 0 : 1;
    return n;
}

}  // namespace

void InputField::SetText(std::string_view text) {
    const std::string before = m_text;
    m_text.clear();
    Append(text);
    if (m_text != before && onValueChanged) onValueChanged(m_text);
    Refresh();
}

bool InputField::Append(std::string_view typed) {
    std::size_t count = CharacterCount(m_text);
    std::size_t end = 0;
    while (end < typed.size()) {
        // A character is its lead byte plus the continuation bytes after it, so "é" (C3 A9) is
        // copied as two bytes but counted once.
        std::size_t next = end + 1;
        while (next < typed.size() && IsContinuation(typed[next])) ++next;
        const unsigned char lead = static_cast<unsigned char>(typed[end]);
        const bool control = lead < 0x20u || lead == 0x7Fu;  // typed text is one line
        if (!control) {
            // Stops at the first character over the limit: with a limit of 5 and "abc" held,
            // typing "defg" adds "de".
            if (characterLimit > 0 && count >= characterLimit) break;
            m_text.append(typed.substr(end, next - end));
            ++count;
        }
        end = next;
    }
    return end > 0;
}

bool InputField::RemoveLastCharacter() {
    if (m_text.empty()) return false;
    // Steps back from the last byte to a lead byte: "aé" has 3 bytes, cut goes from 2 to 1, and
    // "a" remains.
    std::size_t cut = m_text.size() - 1;
    while (cut > 0 && IsContinuation(m_text[cut])) --cut;
    m_text.erase(cut);
    return true;
}

void InputField::ActivateInputField() {
    if (m_focused) return;
    m_focused = true;
    m_caretTime = 0.0f;
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!m_focused) return;
    m_focused = false;
    Refresh();
    // Called last, so the handler finds the field already unfocused, and deactivating it again
    // from there does nothing.
    if (onEndEdit) onEndEdit(m_text);
}

// Drops the focus without calling onEndEdit; OnEnable redraws the field later.
void InputField::OnDisable() {
    m_focused = false;
    m_shownCaret = false;
}

bool InputField::CaretVisible() const {
    if (!m_focused) return false;
    // A zero or negative period falls back to one second, since fmod by zero gives NaN.
    const float period = caretBlinkPeriod > 0.0f ? caretBlinkPeriod : 1.0f;
    return std::fmod(m_caretTime, period) < 0.5f * period;
}

void InputField::Update() {
    if (!m_focused) return;
    if (const EventSystem* events = World::Current().FindSystem<EventSystem>();
        events && events->PressBeganThisFrame() &&
        events->PressTargetThisFrame() != &gameObject()) {
        DeactivateInputField();
        return;
    }
    bool changed = false;
    if (const std::string_view typed = Input::FrameText(); !typed.empty()) {
        // Comparing sizes shows whether anything was kept; a lone control character leaves the
        // size as it was.
        const std::size_t before = m_text.size();
        Append(typed);
        changed = m_text.size() != before;
    }
    // The removal stands left of || so that it runs even when typed text has already set changed.
    if (Input::GetKeyDown(Key::Backspace)) changed = RemoveLastCharacter() || changed;
    if (changed) {
        m_caretTime = 0.0f;  // the caret stays lit while typing
        if (onValueChanged) onValueChanged(m_text);
    } else {
        m_caretTime += Time::UnscaledDeltaTime();
    }
    // Checked after the typed text, so characters arriving in the same frame still reach
    // onEndEdit.
    if (Input::GetKeyDown(Key::Return)) {
        DeactivateInputField();
        return;
    }
    if (changed || CaretVisible() != m_shownCaret) Refresh();
}

void InputField::Refresh() {
    m_shownCaret = CaretVisible();
    if (Text* shown = textComponent.Get()) {
        // assign keeps the string's storage, so blinking does not allocate.
        shown->text.assign(m_text);
        if (m_shownCaret) shown->text.push_back('|');
    }
    if (Text* hint = placeholder.Get()) {
        const bool show = m_text.empty() && !m_focused;
        if (hint->Enabled() != show) hint->SetEnabled(show);
    }
}

}  // namespace engine::ui
