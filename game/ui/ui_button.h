#pragma once
// A tappable object: scripted taps and (later) the UI toolkit's hit testing reach it through
// engine::SendPointerClick, and it runs its listeners in the order they were added.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/input/pointer_click_handler.h"

namespace Harbix::Gildrun {

class UIButton : public engine::Component, public engine::PointerClickHandler {
  public:
    using Listener = std::function<void()>;

    std::string_view TypeName() const override { return "UIButton"; }

    void AddListener(Listener listener);
    void RemoveAllListeners() { m_onClick.clear(); }
    void OnPointerClick() override;

    // A button that is not interactable ignores taps.
    bool m_interactable = true;

  private:
    std::vector<Listener> m_onClick;
};

}  // namespace Harbix::Gildrun
