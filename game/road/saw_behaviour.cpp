/*
 * Runs a saw from placement to contact. Awake records the template's rail pose and colours, Setup
 * re-arms the saw and lays its rail for each use, and Update drives the warning and the sideways
 * slide. Contact comes in through an action on the trigger and may disarm the saw. m_isDisarmed
 * ties these together: it decides the colours, the spin, the warning and whether a touch counts.
 */
#include "game/road/saw_behaviour.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/road/spin_object.h"
#include "game/road/trigger_base.h"
#include "game/rules/event_in_game_config.h"
#include "game/rules/gameplay_enums.h"
#include "game/rules/hazard_grace.h"
#include "game/rules/main_game_state.h"

namespace Harbix::Gildrun {

namespace {
constexpr float kTwoPi = 6.2831853f;
}  // namespace

void SawBehaviour::Awake() {
    CaptureRail();
    CaptureLooks();
}

void SawBehaviour::CaptureLooks() {
    // Equal sizes mean the colours are already held. Without this check a call on a disarmed saw
    // would record the grey as its template colour.
    if (m_dangerColors.size() == m_dangerLooks.size()) return;
    m_dangerColors.clear();
    for (const engine::Handle<engine::MeshRenderer>& look : m_dangerLooks) {
        const engine::MeshRenderer* renderer = look.Get();
        // A missing renderer still gets an entry, white, so that both lists keep the same indices.
        m_dangerColors.push_back(renderer ? renderer->color : glm::vec4(1.0f));
    }
}

void SawBehaviour::SetDisarmed(bool disarmed) {
    m_isDisarmed = disarmed;
    // Must come before the repaint below, which reads m_dangerColors[i] and would otherwise
    // overwrite colours not yet recorded.
    CaptureLooks();
    for (std::size_t i = 0; i < m_dangerLooks.size(); ++i) {
        if (engine::MeshRenderer* renderer = m_dangerLooks[i].Get()) {
            renderer->color = disarmed ? kDisarmedColor : m_dangerColors[i];
        }
    }
    if (SpinObject* spin = m_spin.Get()) spin->SetEnabled(!disarmed);
    // Applied at once, so a disarmed saw loses its warning without waiting for the next Update.
    UpdateWarning();
}

void SawBehaviour::UpdateWarning() {
    engine::GameObject* warning = m_warning.Get();
    if (!warning) return;
    const float z = transform().Position().z;
    const bool show = !m_isDisarmed && z > kWarningNearZ && z < kWarningFarZ;
    // The object is switched just when the state flips. m_warningShown starts out true, so the
    // first call for a saw out of range hides a warning the template left visible.
    if (show != m_warningShown) {
        m_warningShown = show;
        m_warningClock = 0.0f;
        warning->SetActive(show);
    }
    if (!show) return;
    // Unscaled: the warning keeps pulsing in slow motion.
    m_warningClock += engine::Time::UnscaledDeltaTime();
    // The wave runs from 0 to 1, giving the sign a scale of 0.85 to 1.15 and the stripe an alpha
    // of 0.35 to 0.8. At 3 pulses a second the first peak comes 1/12 s after the warning appears.
    const float wave = 0.5f + 0.5f * std::sin(kTwoPi * kWarningPulseHz * m_warningClock);
    if (engine::GameObject* sign = m_warningSign.Get()) {
        sign->transform().SetLocalScale(glm::vec3(0.85f + 0.3f * wave));
    }
    if (engine::MeshRenderer* stripe = m_warningStripe.Get()) {
        stripe->color.a = 0.35f + 0.45f * wave;
    }
}

void SawBehaviour::CaptureRail() {
    if (m_railPose.IsCaptured()) return;
    engine::SpriteRenderer* rail = m_railOfSaw.Get();
    if (!rail) return;
    // Setup resizes, moves, hides and reparents the rail's object, which would do all that to the
    // saw itself. Clearing the handle makes Setup leave early from then on.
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
    SetDisarmed(false);
    // The stripe lies on the road; a saw laid at swing height has none under it.
    if (engine::MeshRenderer* stripe = m_warningStripe.Get()) {
        stripe->gameObject().SetActive(transform().LocalPosition().y <= kRailMaxHeight);
    }

    CaptureRail();
    engine::SpriteRenderer* rail = m_railOfSaw.Get();
    if (!rail) return;
    // An earlier use may have left the rail on the road.
    m_railPose.Restore();
    rail->size.x = (rangeLimit.y - rangeLimit.x) + kRailExtraWidth;
    engine::Transform& railTransform = rail->transform();
    // The rail is still a child of the saw, so the middle of the range is taken relative to
    // posDraged. Bounds -2 and 4 with the saw at 3 give a centre of 1, hence a local x of -2, and
    // a width of 6 + 2 = 8.
    railTransform.SetLocalPosition(
        {(rangeLimit.x + rangeLimit.y) * 0.5f - posDraged, railTransform.LocalPosition().y, 0.0f});

    const bool atSwingHeight = transform().LocalPosition().y > kRailMaxHeight;
    rail->gameObject().SetActive(canMove && !atSwingHeight);
    if (!canMove) return;
    // The saw slides; its rail stays where it is on the road.
    railTransform.SetParent(transform().Parent(), true);
}

void SawBehaviour::Update() {
    UpdateWarning();
    if (!m_canMove) return;
    engine::Transform& t = transform();
    glm::vec3 local = t.LocalPosition();
    // Turns back only if it is past a bound and still heading outward. Without the sign test, a
    // saw that is still outside after a short frame would flip again each frame and get stuck
    // there.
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
    if (MainGameState::MainGamePlayState == GameState::Playing) SetDisarmed(true);
    PostEvent(this, EventInGameConfig::OnGamePause);
    PostEvent(this, EventInGameConfig::OnPlayerDie, true);
}

void SawBehaviour::WireContacts(TriggerBase& trigger, SawBehaviour& saw) {
    // The action holds a handle because the trigger's list may outlive the saw. Each call adds
    // another action, so a trigger should be wired once per saw.
    trigger.m_eventOnTrigerPlayer.push_back([target = engine::Handle<SawBehaviour>(&saw)] {
        if (SawBehaviour* s = target.Get()) s->OntriggerSaw();
    });
}

}  // namespace Harbix::Gildrun
