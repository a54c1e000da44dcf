#pragma once
// On the runner: lifts its body to the height marker and back when it lands on springs
// ("onstartelastic"), listening while active.
#include <string_view>

#include "engine/anim/tween.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace Harbix::Gildrun {

class SpringsController : public engine::Component {
  public:
    // Seconds of each half of the bounce.
    float m_jumpSpeed = 2.0f;
    // Its local y is the top of the bounce.
    engine::Handle<engine::GameObject> m_heightPlayer;
    // The body that is lifted.
    engine::Handle<engine::GameObject> m_objectPlayer;

    void OnPlayerStartElastic();

    void OnEnable() override;
    void OnDisable() override;
    std::string_view TypeName() const override { return "SpringsController"; }

  private:
    engine::Sequence m_bounce;
    // Where the body comes back down to.
    float m_groundY = 0.0f;
};

}  // namespace Harbix::Gildrun
