#pragma once
// Carries the runner onto a zip line's seat and back, and tells the spawner where the zip line
// hangs. While seated, the seat is a child of this module, so it stays with the runner while the
// road moves on.
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/anim/tween.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/player/player_module_base.h"

namespace Harbix::Gildrun {

class PlayerSwingController : public PlayerModuleBase {
  public:
    float m_jumpInSpeed = 0.5f;   // seconds onto the seat
    float m_jumpOutSpeed = 0.5f;  // seconds back down
    engine::Handle<engine::GameObject> m_zipLinePos;
    engine::Handle<engine::GameObject> m_objectPlayer;  // the runner's body
    // Local position of the body when the module was activated.
    glm::vec3 m_firstPosOfPlayer{0.0f};
    engine::Handle<engine::GameObject> m_parentRoad;
    engine::Handle<engine::GameObject> m_effectSwing;
    engine::Handle<engine::GameObject> m_playerShadow;
    engine::Handle<engine::GameObject> m_objectSwing;  // the seat carried now, if any

    // Records where the body rests.
    void Init();
    // World position of the zip line's anchor (this module's position when none is set).
    glm::vec3 GetZipLinePos() const;
    void OnPlayerInSwing(SwingComponnent* component) override;
    void OnPlayerOutSwing() override;

    std::string_view TypeName() const override { return "PlayerSwingController"; }
    void OnEnable() override;

  private:
    void TakeSeat(engine::GameObject* seat);
    void ReleaseSeat();

    engine::Tween m_bodyTween;
    mutable bool m_reportedNoZipLine = false;
};

}  // namespace Harbix::Gildrun
