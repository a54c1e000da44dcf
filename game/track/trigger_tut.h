#pragma once
// The tutorial arrow over the first money notes: any contact takes it away.
#include <string_view>

#include "game/track/trigger_base.h"

namespace Harbix::Gildrun {

class Trigger_Tut : public TriggerBase {
  public:
    void OnTriggerEnter(engine::Collider& other) override;
    std::string_view TypeName() const override { return "Trigger_Tut"; }
};

}  // namespace Harbix::Gildrun
