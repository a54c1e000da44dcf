#pragma once
// The start of the throw finale, near the front of the end road: when the runner reaches it the
// fireworks go off, the runner is centred, every balloon shows its number, the song gives way to
// the end music, and half a second later (unless the run is already lost) the end road is taken
// off the scrolling road to settle in front of the runner while the game slows down.
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/base/event_payload.h"
#include "game/road/trigger_base.h"

namespace Harbix::Gildrun {

class TriggerEndGame : public TriggerBase {
  public:
    static constexpr float CENTRE_RUNNER_TIME = 0.5f;
    static constexpr float DELAY_SLOW_MOTION = 0.5f;
    static constexpr float END_ROAD_SETTLE_TIME = 8.0f;
    static constexpr float SLOW_MOTION_SCALE = 0.2f;

    // The balloon row (carries ListBallon).
    engine::Handle<engine::GameObject> m_Bongbay;
    // Firework effects, inactive until the runner arrives.
    engine::Handle<engine::GameObject> m_particle1;
    engine::Handle<engine::GameObject> m_particle2;
    // The last lost/won verdict of the result stage.
    bool isLose = false;

    // No haptic pulse here: the finale has its own show.
    void OnTriggerPlayer(engine::GameObject* player) override;
    void CheckGameLose(const EventPayload& payload);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string_view TypeName() const override { return "TriggerEndGame"; }

  private:
    engine::Routine IESlowMotion();

    // Back to normal speed if the slow motion started here is still on.
    void EndSlowMotion();

    // The finale starts once; touching the trigger again changes nothing.
    bool m_isTriggered = false;
    bool m_isSlowMotion = false;
};

}  // namespace Harbix::Gildrun
