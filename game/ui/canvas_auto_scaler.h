#pragma once
// Picks how a canvas follows the screen's shape when it is made: tablets (height / width below
// TABLET_RATIO) match the reference width or height by m_scaleTablet, phones by m_scaleMobile.
// Sits beside the canvas's CanvasScaler; m_isManualScale leaves the scaler as it is.
#include <string_view>

#include "engine/core/component.h"

namespace Harbix::Gildrun {

class CanvasAutoScaler : public engine::Component {
  public:
    static constexpr float TABLET_RATIO = 1.6f;

    bool m_isManualScale = false;
    float m_scaleTablet = 1.0f;
    float m_scaleMobile = 0.0f;

    void DoScale();

    void Awake() override;
    std::string_view TypeName() const override { return "CanvasAutoScaler"; }
};

}  // namespace Harbix::Gildrun
