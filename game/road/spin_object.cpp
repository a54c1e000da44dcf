#include "game/road/spin_object.h"

#include "engine/core/transform.h"
#include "game/rules/gildrun_config.h"

namespace Harbix::Gildrun {

void SpinObject::Start() {
    // A custom spin waits for its cue (SetSpin or the throw).
    if (m_isCustomSpin) m_isSpin = false;
}

void SpinObject::Update() {
    if (!m_isCustomSpin) {
        transform().Rotate({0.0f, GildrunConfig::ObjectRotationSpeed, 0.0f}, engine::Space::Self);
    } else if (m_isSpin) {
        transform().Rotate({m_xAngle, m_yAngle, 0.0f}, engine::Space::Self);
    }
}

}  // namespace Harbix::Gildrun
