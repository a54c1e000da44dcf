#pragma once
// A pressable look: tints the Image on its object while a finger holds it, greys it when not
// interactable, and runs its listeners on a click. Clicks come through engine::SendPointerClick,
// so other click handlers on the same object (the game's buttons) hear the same tap; a button
// that is not interactable stops the tap for all of them.
#include <functional>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/input/pointer_click_handler.h"

namespace engine::ui {

class Button : public Component, public PointerClickHandler {
  public:
    bool interactable = true;
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void AddListener(std::function<void()> listener) { m_onClick.push_back(std::move(listener)); }
    void RemoveAllListeners() { m_onClick.clear(); }

    bool IsPressed() const { return m_pressed; }
    // What the object's Image colour is multiplied by this frame.
    glm::vec4 Tint() const {
        if (!interactable) return disabledColor;
        return m_pressed ? pressedColor : normalColor;
    }

    void OnPointerClick() override;
    void OnDisable() override { m_pressed = false; }
    std::string_view TypeName() const override { return "Button"; }

  private:
    friend class EventSystem;
    void SetPressed(bool pressed) { m_pressed = pressed; }

    std::vector<std::function<void()>> m_onClick;
    bool m_pressed = false;
};

}  // namespace engine::ui
