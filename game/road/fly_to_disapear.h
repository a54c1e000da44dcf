#pragma once
// A prop that floats up and fades out when touched, leaving only its shadow. A copy taken
// again from the pool shows as it did before it was touched.
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/anim/tween.h"
#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"
#include "game/road/trigger_base.h"

namespace Harbix::Gildrun {

class FlyToDisapear : public TriggerBase {
  public:
    static constexpr float kFlyHeight = 2.5f;
    static constexpr float kFlyTime = 0.5f;

    // Found when it starts.
    engine::Handle<engine::MeshRenderer> m_meshObject;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerPlayer(engine::GameObject* player) override;
    std::string_view TypeName() const override { return "FlyToDisapear"; }

  private:
    engine::Tween m_moveTween;
    engine::Tween m_fadeTween;
    bool m_hasLook = false;
    float m_restY = 0.0f;
    glm::vec4 m_restColor{1.0f};
    engine::ShadowCastingMode m_restShadow = engine::ShadowCastingMode::On;
};

}  // namespace Harbix::Gildrun
