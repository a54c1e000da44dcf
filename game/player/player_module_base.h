#pragma once
// A module of the runner (looks, swing, score, movement). The player manager calls these on its
// modules in list order; each does nothing unless a module overrides it.
#include "engine/core/component.h"

namespace Harbix::Gildrun {

class SwingComponnent;

class PlayerModuleBase : public engine::Component {
  public:
    virtual void UpdateManual() {}
    virtual void InvokeAction() {}
    virtual void StartMove() {}
    // The swing's component, or null if it died before the post reached the runner.
    virtual void OnPlayerInSwing(SwingComponnent* /*component*/) {}
    virtual void OnPlayerOutSwing() {}
    virtual void OnPlayerChangeScore(int /*value*/) {}
};

}  // namespace Harbix::Gildrun
