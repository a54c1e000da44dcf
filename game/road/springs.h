#pragma once
// The springs ("Modul_Jump"): touching them bounces the runner (the runner's SpringsController
// does the bounce) and compresses them while the runner is on them.
//
// Template wiring: a TriggerBase on the springs' object, wired with WireContacts.
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Harbix::Gildrun {

class TriggerBase;

class Springs : public engine::Component {
  public:
    // Drives the bool "trigger".
    engine::Handle<engine::Animator> m_animElastic;

    void OnPlayerStartElastic();
    void OnPlayerEndElastic();

    // Contact runs OnPlayerStartElastic; leaving runs OnPlayerEndElastic (the trigger's exit
    // action is replaced).
    static void WireContacts(TriggerBase& trigger, Springs& springs);

    std::string_view TypeName() const override { return "Springs"; }

  private:
    void SetAnimation(bool on);
};

}  // namespace Harbix::Gildrun
