/*
 * Lifts and fades a touched object with two tweens, then switches its mesh to casting only a
 * shadow. Start records the untouched height, colour and shadow mode, and OnEnable puts them back
 * on later activations. OnDisable ends both tweens, so they cannot write over the restored state.
 */
#include "game/road/fly_to_disapear.h"

#include "engine/anim/tweens.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace Harbix::Gildrun {
namespace {

// The fade moves the colour towards white as well as the alpha towards 0: opaque red is (1, 0.5,
// 0.5, 0.5) halfway.
const glm::vec4 kFaded{1.0f, 1.0f, 1.0f, 0.0f};

}  // namespace

void FlyToDisapear::Start() {
    m_meshObject = gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
    m_restY = transform().LocalPosition().y;
    if (const engine::MeshRenderer* mesh = m_meshObject.Get()) {
        m_restColor = mesh->color;
        m_restShadow = mesh->shadowCastingMode;
    }
    m_hasLook = true;
}

void FlyToDisapear::OnEnable() {
    // Before Start has recorded a look, restoring would apply the member defaults: height 0 and
    // plain white.
    if (!m_hasLook) return;
    glm::vec3 p = transform().LocalPosition();
    // Only the height is put back; x and z keep the object's current placement.
    p.y = m_restY;
    transform().SetLocalPosition(p);
    if (engine::MeshRenderer* mesh = m_meshObject.Get()) {
        mesh->color = m_restColor;
        mesh->shadowCastingMode = m_restShadow;
    }
}

void FlyToDisapear::OnDisable() {
    // Tweens outlive deactivation; a copy back in the pool must not keep fading.
    m_moveTween.Kill();
    m_fadeTween.Kill();
}

void FlyToDisapear::OnTriggerPlayer(engine::GameObject* player) {
    TriggerBase::OnTriggerPlayer(player);
    m_moveTween = engine::Tweens::LocalMoveY(&gameObject(), kFlyHeight, kFlyTime);
    engine::MeshRenderer* mesh = m_meshObject.Get();
    // The rise has already begun, so an object without a mesh still moves but does not fade.
    if (!mesh) {
        engine::Log::Warning("FlyToDisapear '" + gameObject().Name() + "' has no mesh to fade");
        return;
    }
    const glm::vec4 from = mesh->color;
    // The callbacks hold a handle instead of the raw pointer, because the mesh may be destroyed
    // while the tween runs.
    const engine::Handle<engine::MeshRenderer> target(mesh);
    m_fadeTween = engine::Tweens::Value(
                      0.0f, 1.0f, kFlyTime,
                      [target, from](float t) {
                          if (engine::MeshRenderer* m = target.Get()) {
                              m->color = from + (kFaded - from) * t;
                          }
                      },
                      mesh)
                      .OnComplete([target] {
                          if (engine::MeshRenderer* m = target.Get()) {
                              m->shadowCastingMode = engine::ShadowCastingMode::ShadowsOnly;
                          }
                      });
}

}  // namespace Harbix::Gildrun
