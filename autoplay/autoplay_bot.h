#pragma once
// The autoplay player of one run: between frames it reads the road, asks the planner where the
// runner should be and moves its finger there. It steers through touches only, with the
// steering gain of the remote configuration, through the camera the steering itself uses.
#include <cstdint>

#include "autoplay/autoplay_finger.h"
#include "autoplay/autoplay_planner.h"
#include "autoplay/autoplay_road_view.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
class World;
}  // namespace engine
namespace Harbix::Gildrun {
class BoxSpawner;
class PlayerController;
}  // namespace Harbix::Gildrun

namespace gildrun::autoplay {

class AutoplayBot {
  public:
    AutoplayBot(float skill, std::uint64_t seed);

    // Once the run's scene has started: finds the camera the steering reads touches through.
    void Bind(engine::World& world);
    // Between two frames of a run that is playing.
    void Step(const Harbix::Gildrun::BoxSpawner& spawner, float frameSeconds);
    // The finger leaves the screen (a popup, the end of the run).
    void Lift() { m_finger.Lift(); }

    const AutoplayFinger& Finger() const { return m_finger; }

  private:
    AutoplayPlanner m_planner;
    AutoplayRoadView m_view;
    AutoplayFinger m_finger;
    engine::Handle<engine::Camera> m_camera;
    // The steering, read for where it last took the finger.
    engine::Handle<Harbix::Gildrun::PlayerController> m_steering;
    bool m_reportedNoCamera = false;
};

}  // namespace gildrun::autoplay
