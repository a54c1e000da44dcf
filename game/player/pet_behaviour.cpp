/*
 * Each frame advances the leg and tail swing and counts down a pause; when the pause runs out,
 * tweens carry the pet to the opposite side. The pause starts at zero, so the first Update after
 * the scene begins already sends it off.
 */
#include "game/player/pet_behaviour.h"

#include <cmath>
#include <utility>

#include "engine/anim/tweens.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace Harbix::Gildrun {

void PetBehaviour::Start() {
    m_firstPosition = transform().LocalPosition();
    if (m_minTimeChangePos > m_maxTimeChangePos) {
        engine::Log::Warning("PetBehaviour: pause bounds reversed; swapped");
        std::swap(m_minTimeChangePos, m_maxTimeChangePos);
    }
}

void PetBehaviour::Update() {
    Walk();
    if (m_deltaTimeChangePos > 0.0f) {
        m_deltaTimeChangePos -= engine::Time::DeltaTime();
        return;
    }
    MoveToOtherSide();
}

void PetBehaviour::Walk() {
    constexpr float kTurn = 6.2831853f;
    m_walkPhase = std::fmod(m_walkPhase + engine::Time::DeltaTime() * m_stepsPerSecond, 1.0f);
    // The phase runs from 0 to 1 per stride: at 0.25 the sine is 1 and the legs stand at the full
    // 28 degrees. Whole cycles fit into that range, so the wrap shows no jump.
    const float swing = m_legSwing * std::sin(m_walkPhase * kTurn);
    for (const auto& leg : m_legsA) {
        if (engine::GameObject* g = leg.Get())
            g->transform().SetLocalEulerAngles({swing, 0.0f, 0.0f});
    }
    for (const auto& leg : m_legsB) {
        if (engine::GameObject* g = leg.Get())
            g->transform().SetLocalEulerAngles({-swing, 0.0f, 0.0f});
    }
    // The tail wags twice a stride.
    if (engine::GameObject* tail = m_tail.Get()) {
        const float wag = 25.0f * std::sin(m_walkPhase * 2.0f * kTurn);
        tail->transform().SetLocalEulerAngles(m_tailRest + glm::vec3(0.0f, wag, 0.0f));
    }
}

void PetBehaviour::MoveToOtherSide() {
    // The pause counts from the start of the move, not its end. At the defaults, moving and
    // turning back take 0.7 + 0.35 seconds, well within the 2 second minimum.
    m_deltaTimeChangePos = engine::Random::Range(m_minTimeChangePos, m_maxTimeChangePos);
    const bool wasLeft = m_isTurnLeft;
    m_isTurnLeft = !wasLeft;
    // Turning left means heading for +x, which matches the positive yaw given below.
    m_firstPosition.x = wasLeft ? -m_rangeMovement : m_rangeMovement;

    engine::GameObject* pet = &gameObject();
    // The callback runs later, when the pet may already be gone, so it holds a handle and checks
    // it instead of keeping the raw pointer.
    engine::Handle<engine::GameObject> self(pet);
    const float turnBackTime = m_timeMoveDirection * 0.5f;
    engine::Tweens::LocalMoveX(pet, m_firstPosition.x, m_timeMoveDirection)
        .OnComplete([self, turnBackTime] {
            if (engine::GameObject* arrived = self.Get()) {
                engine::Tweens::LocalRotate(arrived, glm::vec3(0.0f), turnBackTime);
            }
        });
    engine::Tweens::LocalRotate(pet, glm::vec3(0.0f, m_isTurnLeft ? angleY : -angleY, 0.0f),
                                m_timeRotate);
}

}  // namespace Harbix::Gildrun
