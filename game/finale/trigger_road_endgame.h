#pragma once
// The far end of the balloon road: the thrown weapon reaching it stops the camera's follow.
#include <string_view>

#include "engine/core/component.h"

namespace Harbix::Gildrun {

class TriggerRoadEndgame : public engine::Component {
  public:
    void OnTriggerEnter(engine::Collider& other) override;
    std::string_view TypeName() const override { return "TriggerRoadEndgame"; }
};

}  // namespace Harbix::Gildrun
