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
        Turn({0.0f, m_propSpeed, 0.0f});
    } else if (m_isSpin) {
        Turn({m_xAngle, m_yAngle, 0.0f});
    }
}

void SpinObject::Turn(const glm::vec3& eulerDegrees) {
    // What Rotate(eulerDegrees, Space::Self) does, without converting the same angles to a
    // quaternion every frame (the conversion's trigonometry was most of a spin's cost).
    if (!m_turnKnown || eulerDegrees != m_turnEuler) {
        m_turnEuler = eulerDegrees;
        m_turn = engine::QuatFromEuler(eulerDegrees);
        m_turnKnown = true;
    }
    engine::Transform& t = transform();
    t.SetLocalRotation(t.LocalRotation() * m_turn);
}

}  // namespace Harbix::Gildrun
