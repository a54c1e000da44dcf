#pragma once
// An on/off switch: a click flips it, `graphic` (the check mark) is shown only while it is on,
// and onValueChanged hears every change made by a click or SetIsOn.
#include <functional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/input/pointer_click_handler.h"

namespace engine::ui {

class Toggle : public Component, public PointerClickHandler {
  public:
    Handle<GameObject> graphic;
    std::function<void(bool)> onValueChanged;
    bool interactable = true;

    bool IsOn() const { return m_isOn; }
    void SetIsOn(bool on);
    // For builders and code restoring a saved state.
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick() override {
        if (interactable) SetIsOn(!m_isOn);
    }
    void OnEnable() override { ShowGraphic(); }
    std::string_view TypeName() const override { return "Toggle"; }

  private:
    void ShowGraphic();
    bool m_isOn = false;
};

}  // namespace engine::ui
