#pragma once
// Takes an effect (or any object) away a while after each activation: back to the object pool,
// or destroyed when it is a plain object.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/road/track_tuning.h"

namespace Harbix::Utility {

class AutoDestructor : public engine::Component {
  public:
    bool m_isNormalObj = false;
    float m_timeDestruction = Gildrun::TrackTuning::DefaultEffectLifetime;

    void OnEnable() override;
    std::string_view TypeName() const override { return "AutoDestructor"; }

  private:
    engine::Routine IEDestruction();
};

}  // namespace Harbix::Utility
