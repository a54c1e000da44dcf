#pragma once
// What the autoplay bot sees of the road: the runner, and every item on the road container
// turned into a planner item (lateral position, seconds until it reaches the runner, what
// touching it does). Read between frames; the item list keeps its room, so a steady run reads
// without allocating.
#include <cstddef>
#include <span>
#include <vector>

#include "autoplay/autoplay_planner.h"

namespace engine {
class GameObject;
}
namespace Harbix::Gildrun {
class BoxSpawner;
}

namespace gildrun::autoplay {

class AutoplayRoadView {
  public:
    // More than a road ever holds within the planner's look-ahead.
    static constexpr std::size_t kMaxItems = 256;
    // Items further than this (in seconds) are left out.
    static constexpr float kReadAhead = AutoplayPlanner::kMaxLookAhead + 0.5f;

    struct Runner {
        float x = 0.0f;
        float z = 0.0f;
        float halfWidth = 0.5f;
        float halfDepth = 0.5f;
    };

    AutoplayRoadView();

    // False (the items emptied) when the spawner has no runner.
    bool Read(const Harbix::Gildrun::BoxSpawner& spawner);

    const Runner& GetRunner() const { return m_runner; }
    std::span<const PlanItem> Items() const { return m_items; }

  private:
    void ReadRunner(const engine::GameObject& runner);
    void ReadItem(const engine::GameObject& object);
    void Add(const PlanItem& item);

    Runner m_runner;
    std::vector<PlanItem> m_items;
    bool m_warnedFull = false;
};

}  // namespace gildrun::autoplay
