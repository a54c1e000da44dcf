/*
 * Bounces the runner's body when the springs' start event arrives, with a two-part tween up to the
 * height marker and down again. The listener lives from OnEnable to OnDisable, so a disabled
 * runner ignores springs. m_bounce and m_groundY last between events, which lets a new bounce
 * replace a running one and still know where the ground is.
 */
#include "game/road/springs_controller.h"

#include "engine/anim/tweens.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/rules/event_in_game_config.h"

namespace Harbix::Gildrun {

void SpringsController::OnEnable() {
    RegisterListener(this, EventInGameConfig::OnStartElastic,
                     MakeCallback(this, &SpringsController::OnPlayerStartElastic));
}

void SpringsController::OnDisable() {
    RemoveListener(this, EventInGameConfig::OnStartElastic,
                   MakeCallback(this, &SpringsController::OnPlayerStartElastic));
}

void SpringsController::OnPlayerStartElastic() {
    engine::GameObject* body = m_objectPlayer.Get();
    engine::GameObject* height = m_heightPlayer.Get();
    if (!body || !height) {
        engine::Log::Warning("SpringsController '" + gameObject().Name() +
                             "' has no body or height marker; no bounce");
        return;
    }
    // Springs met mid-bounce bounce again from where the body is, but it still lands on the
    // ground rather than at the mid-air height.
    if (m_bounce.IsActive()) {
        m_bounce.Kill();
    } else {
        m_groundY = body->transform().LocalPosition().y;
    }
    // With the ground at 0 and the marker at 2.5, springs met at height 1 move the body from 1 to
    // 2.5 and then down to 0.
    const float top = height->transform().LocalPosition().y;
    m_bounce = engine::Tweens::CreateSequence(this);
    m_bounce
        .Append(engine::Tweens::LocalMoveY(body, top, m_jumpSpeed).SetEase(engine::Ease::OutSine))
        .Append(
            engine::Tweens::LocalMoveY(body, m_groundY, m_jumpSpeed).SetEase(engine::Ease::InSine));
}

}  // namespace Harbix::Gildrun
