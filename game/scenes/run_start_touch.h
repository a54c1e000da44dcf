#pragma once
// Stands in for the runner's steering until it exists: once the greeting allows it (the first
// two scene starts, or the upgrade popup closed) every new press posts the steering touch that
// starts the run.
#include <string_view>

#include "engine/core/component.h"

namespace Harbix::Gildrun {

class RunStartTouch : public engine::Component {
  public:
    bool m_canStart = false;

    void OnOpenLevel1() { m_canStart = true; }
    void OnClosePopUpUpgrade() { m_canStart = true; }

    std::string_view TypeName() const override { return "RunStartTouch"; }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace Harbix::Gildrun
