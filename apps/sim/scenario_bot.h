#pragma once
// The autoplay bot at a scenario's disposal: once switched on it steers the runner after every
// frame in which a run is playing, through the main game scene of the moment (a reloaded scene,
// the next level, a replay, is picked up by itself). Outside a playing run its finger stays off
// the screen, so the scenario's own taps answer the popups.
#include <cstdint>

#include "autoplay/autoplay_bot.h"
#include "engine/core/object.h"

namespace Harbix::Gildrun {
class BoxSpawner;
}

namespace gildrun::sim {

class Session;

class ScenarioBot {
  public:
    ScenarioBot(Session& session, float skill, std::uint64_t seed);
    ~ScenarioBot();
    ScenarioBot(const ScenarioBot&) = delete;
    ScenarioBot& operator=(const ScenarioBot&) = delete;

    void AfterFrame();

  private:
    Session& m_session;
    autoplay::AutoplayBot m_bot;
    int m_sceneHandle = 0;
    engine::Handle<Harbix::Gildrun::BoxSpawner> m_spawner;
};

}  // namespace gildrun::sim
