#pragma once
// What the autoplay bot sees of the road: the runner, and every item on the road container
// turned into a planner item (lateral position, seconds until it reaches the runner, what
// touching it does). Read between frames; the item list keeps its room, so a steady run reads
// without allocating.
//
// What an object is (road item or not, which modules it carries) is looked up once per use and
// kept: again when the pool hands the object out anew, when its list of components changes or
// one of the kept ones is destroyed. What the modules hold (values, motion, markers passed) is
// read every time.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "autoplay/autoplay_planner.h"
#include "engine/core/object.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine
namespace Harbix::Gildrun {
class BoxSpawner;
class DancingRoad;
class DoubleQuestion;
class RailingBehaviour;
class RandomQuestion;
class RichManRun;
class RoadItem;
class SawBehaviour;
class SingleQuestion;
class ThiefBehaviour;
}  // namespace Harbix::Gildrun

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

    // Objects looked up anew so far (each new object and each new use counts once).
    std::size_t Classifications() const { return m_classifications; }

  private:
    // The modules of one object, as its components say; null where it has none.
    struct Parts {
        Harbix::Gildrun::RoadItem* tag = nullptr;
        engine::Collider* volume = nullptr;
        Harbix::Gildrun::SawBehaviour* saw = nullptr;
        Harbix::Gildrun::RailingBehaviour* railing = nullptr;
        Harbix::Gildrun::DancingRoad* floor = nullptr;
        Harbix::Gildrun::SingleQuestion* single = nullptr;
        Harbix::Gildrun::DoubleQuestion* gate = nullptr;
        Harbix::Gildrun::RandomQuestion* casino = nullptr;
        Harbix::Gildrun::RichManRun* richMan = nullptr;
        Harbix::Gildrun::ThiefBehaviour* thief = nullptr;
        // A floor module under one of its children: found anew each time, since it depends on
        // which children are active.
        bool floorBelow = false;
    };
    // The same, kept by object slot; weak, so a module gone since is noticed.
    struct Known {
        std::uint32_t generation = 0;
        std::uint32_t uses = 0;
        std::size_t components = 0;
        engine::Handle<Harbix::Gildrun::RoadItem> tag;
        engine::Handle<engine::Collider> volume;
        engine::Handle<Harbix::Gildrun::SawBehaviour> saw;
        engine::Handle<Harbix::Gildrun::RailingBehaviour> railing;
        engine::Handle<Harbix::Gildrun::DancingRoad> floor;
        engine::Handle<Harbix::Gildrun::SingleQuestion> single;
        engine::Handle<Harbix::Gildrun::DoubleQuestion> gate;
        engine::Handle<Harbix::Gildrun::RandomQuestion> casino;
        engine::Handle<Harbix::Gildrun::RichManRun> richMan;
        engine::Handle<Harbix::Gildrun::ThiefBehaviour> thief;
        bool floorBelow = false;
    };

    static Parts Classify(const engine::GameObject& object);
    // The object's parts, from what is kept when it still holds; false for an object that is
    // not a road item.
    bool Lookup(const engine::GameObject& object, Parts& parts);
    void ReadRunner(const engine::GameObject& runner);
    void ReadItem(const engine::GameObject& object);
    void Add(const PlanItem& item);

    Runner m_runner;
    std::vector<PlanItem> m_items;
    std::vector<Known> m_known;
    std::size_t m_classifications = 0;
    bool m_warnedFull = false;
};

}  // namespace gildrun::autoplay
