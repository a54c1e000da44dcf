#include "game/road/saw_behaviour.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/road/trigger_base.h"
#include "game/rules/event_in_game_config.h"
#include "game/rules/gameplay_enums.h"
#include "game/rules/hazard_grace.h"
#include "game/rules/main_game_state.h"

namespace Harbix::Gildrun {

void SawBehaviour::Awake() {
    CaptureRail();
}

void SawBehaviour::CaptureRail() {
    if (m_railPose.IsCaptured()) return;
    engine::SpriteRenderer* rail = m_railOfSaw.Get();
    if (!rail) return;
    if (&rail->gameObject() == &gameObject()) {
        engine::Log::Error("SawBehaviour '" + gameObject().Name() +
                           "': the rail must be its own child object; the saw shows none");
        m_railOfSaw.Reset();
        return;
    }
    m_railPose.Capture(&rail->gameObject());
}

void SawBehaviour::Setup(bool canMove, glm::vec2 rangeLimit, float posDraged) {
    if (rangeLimit.x > rangeLimit.y) {
        engine::Log::Warning("SawBehaviour '" + gameObject().Name() + "': range (" +
                             std::to_string(rangeLimit.x) + ", " + std::to_string(rangeLimit.y) +
                             ") is reversed; using it the right way round");
        std::swap(rangeLimit.x, rangeLimit.y);
    }
    m_minAndMaxRange = rangeLimit;
    m_canMove = canMove;
    // A pooled saw comes back armed.
    m_isDisarmed = false;

    CaptureRail();
    engine::SpriteRenderer* rail = m_railOfSaw.Get();
    if (!rail) return;
    // An earlier use may have left the rail on the road.
    m_railPose.Restore();
    rail->size.x = (rangeLimit.y - rangeLimit.x) + kRailExtraWidth;
    engine::Transform& railTransform = rail->transform();
    railTransform.SetLocalPosition(
        {(rangeLimit.x + rangeLimit.y) * 0.5f - posDraged, railTransform.LocalPosition().y, 0.0f});

    const bool atSwingHeight = transform().LocalPosition().y > kRailMaxHeight;
    rail->gameObject().SetActive(canMove && !atSwingHeight);
    if (!canMove) return;
    // The saw slides; its rail stays where it is on the road.
    railTransform.SetParent(transform().Parent(), true);
}

void SawBehaviour::Update() {
    if (!m_canMove) return;
    engine::Transform& t = transform();
    glm::vec3 local = t.LocalPosition();
    if (local.x > m_minAndMaxRange.y && m_moveSpeed > 0.0f) {
        m_moveSpeed = -m_moveSpeed;
    } else if (local.x < m_minAndMaxRange.x && m_moveSpeed < 0.0f) {
        m_moveSpeed = -m_moveSpeed;
    }
    local.x += m_moveSpeed * engine::Time::DeltaTime();
    t.SetLocalPosition(local);
}

void SawBehaviour::OntriggerSaw() {
    if (m_isDisarmed || HazardGrace::Protects()) return;
    // Only the saw that stops a playing run; a touch during a pause leaves this one armed.
    if (MainGameState::MainGamePlayState == GameState::Playing) m_isDisarmed = true;
    PostEvent(this, EventInGameConfig::OnGamePause);
    PostEvent(this, EventInGameConfig::OnPlayerDie, true);
}

void SawBehaviour::WireContacts(TriggerBase& trigger, SawBehaviour& saw) {
    trigger.m_eventOnTrigerPlayer.push_back([target = engine::Handle<SawBehaviour>(&saw)] {
        if (SawBehaviour* s = target.Get()) s->OntriggerSaw();
    });
}

}  // namespace Harbix::Gildrun
