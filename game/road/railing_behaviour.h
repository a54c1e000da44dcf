#pragma once
// The railing ("Modul_Railing"): a barrier the runner cannot cross sideways while beside it.
// Entering and leaving post "onplayerhitrailing" with the RailingComponent beside it, filled in
// with the railing's lateral extent.
//
// Template wiring: WireContacts(railing) puts the handlers on its own contact actions.
#include <string_view>

#include "engine/core/object.h"
#include "game/road/trigger_base.h"

namespace Harbix::Gildrun {

class RailingComponent;

class RailingBehaviour : public TriggerBase {
  public:
    // Half the railing's width in world x.
    static constexpr float kHalfWidth = 0.7f;

    void OnPlayerInRailing();
    void OnPlayerOutRailing();

    static void WireContacts(RailingBehaviour& railing);

    void Awake() override;
    std::string_view TypeName() const override { return "RailingBehaviour"; }

  private:
    void PostHit(bool isIn);

    engine::Handle<RailingComponent> m_component;
};

}  // namespace Harbix::Gildrun
