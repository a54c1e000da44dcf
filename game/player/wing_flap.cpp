#include "game/player/wing_flap.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace Harbix::Gildrun {

void WingFlap::Update() {
    constexpr float kTurn = 6.2831853f;
    m_phase = std::fmod(m_phase + engine::Time::DeltaTime() * m_beatsPerSecond, 1.0f);
    const float angle = m_rest + m_amplitude * std::sin(m_phase * kTurn);
    // Positive about y turns the right wing's tip backwards, towards the camera.
    if (engine::GameObject* right = m_right.Get())
        right->transform().SetLocalEulerAngles({0.0f, angle, 0.0f});
    if (engine::GameObject* left = m_left.Get())
        left->transform().SetLocalEulerAngles({0.0f, -angle, 0.0f});
}

}  // namespace Harbix::Gildrun
