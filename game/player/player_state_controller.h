#pragma once
// The effects and sound of a change of the runner's look ("onplayerchangestate": a PlayerState
// in the classic gameplay, a gate's look 0-9 in the new one).
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/particle_effect.h"

class EventPayload;

namespace Harbix::Gildrun {

class PlayerStateController : public engine::Component {
  public:
    int m_playerState = 0;  // last look index
    engine::Handle<engine::ParticleEffect> m_fxChangePlayerState;
    engine::Handle<engine::ParticleEffect> m_fxWealthy;  // shown while the look is Wealthy

    void OnChangePlayerState(int look);

    void OnEnable() override;
    void OnDisable() override;
    std::string_view TypeName() const override { return "PlayerStateController"; }

  private:
    void OnChangePlayerStateEvent(const EventPayload& payload);
};

}  // namespace Harbix::Gildrun
