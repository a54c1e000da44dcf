#pragma once
// The back-key action stack that GameManager keeps: screens push what the phone's back button
// should do, the top (index 0) runs and is removed on each press. Every scene load starts with
// an empty stack (GameManager subscribes ResetActionChangeScene to the scene-loaded
// notification).
#include <cstddef>
#include <vector>

#include "engine/core/scene_manager.h"
#include "game/base/event_callback.h"

namespace Harbix::Gildrun {

class ButtonBackStack {
  public:
    using Action = EventCallback;

    void AddButtonBackAction(Action action);
    // With no action, removes the top; otherwise the first occurrence counted from the top.
    void RemoveButtonBackAction(const Action& action = {});
    void ExcuteButtonBackAction();
    void ClearButtonBackAction() { m_executionQueue.clear(); }
    // Once per frame: runs the top action if the back key went down this frame.
    void ButtonBackControl();
    void ResetActionChangeScene(const engine::Scene& scene);

    std::size_t Count() const { return m_executionQueue.size(); }
    bool Contains(const Action& action) const;
    // Puts `action` on top, taking out an earlier push of it (a popup shown again).
    void MoveToTop(Action action);

    // The stack GameManager keeps, for the layers below it (the popups); null until it is made.
    static ButtonBackStack* Installed();
    static void Install(ButtonBackStack* stack);

  private:
    std::vector<Action> m_executionQueue;  // top at index 0
};

}  // namespace Harbix::Gildrun
