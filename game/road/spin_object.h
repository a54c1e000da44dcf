#pragma once
// Turns its object every frame: props at the common spin speed, or a custom spin (the finale
// weapon) that is off until switched on.
#include <string_view>

#include "engine/core/component.h"

namespace Harbix::Gildrun {

class SpinObject : public engine::Component {
  public:
    // Degrees per frame of a custom spin.
    float m_xAngle = 0.0f;
    float m_yAngle = 0.0f;
    bool m_isCustomSpin = false;
    bool m_isSpin = true;

    void SetSpin(bool value) { m_isSpin = value; }

    void Start() override;
    void Update() override;
    std::string_view TypeName() const override { return "SpinObject"; }
};

}  // namespace Harbix::Gildrun
