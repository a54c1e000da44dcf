#pragma once
// The tutorial arrow over the first money notes: any contact takes it away. It shares the
// balloon's contact entry but answers every collider, not only the weapon.
#include <string_view>

#include "game/finale/trigger_bong_bay.h"

namespace Harbix::Gildrun {

class Trigger_Tut : public TriggerBongBay {
  public:
    void OnTriggerEnter(engine::Collider& other) override;
    std::string_view TypeName() const override { return "Trigger_Tut"; }
};

}  // namespace Harbix::Gildrun
