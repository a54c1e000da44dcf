#pragma once
// A tappable object: scripted taps and the UI toolkit's hit testing reach it through
// engine::SendPointerClick, and it runs its listeners in the order they were added.
//
// A button whose action has just changed (a purchase turned "buy" into "AD" or "equip", a price
// went up) calls ActionChanged: for kSettleSeconds of unscaled time it ignores taps, so the
// second tap of a double tap never does the new thing. The same guard for a group of buttons:
//   UIButton::ActionChanged({m_buttonBuy, m_buttonAds});
#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/input/pointer_click_handler.h"

namespace Harbix::Gildrun {

class UIButton : public engine::Component, public engine::PointerClickHandler {
  public:
    using Listener = std::function<void()>;

    std::string_view TypeName() const override { return "UIButton"; }

    void AddListener(Listener listener);
    void RemoveAllListeners() { m_onClick.clear(); }
    void OnPointerClick() override;

    // Long enough to swallow a double tap, short enough that a deliberate second tap is not lost.
    static constexpr double kSettleSeconds = 0.4;
    void ActionChanged();
    // ActionChanged on the UIButton of each object that has one; missing objects are skipped.
    static void ActionChanged(std::initializer_list<engine::Handle<engine::GameObject>> objects);
    // True while taps are ignored after an ActionChanged.
    bool IsSettling() const;

    // A button that is not interactable ignores taps.
    bool m_interactable = true;

  private:
    std::vector<Listener> m_onClick;
    double m_settledAt = -1.0;  // unscaled time from which taps count again
};

}  // namespace Harbix::Gildrun
