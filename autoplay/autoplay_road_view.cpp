/*
 * Each Read turns the live road into a flat list of planner items. The runner is measured first,
 * because every item's time and reach is worked out against the runner's place and size. Each road
 * object then goes through ReadItem, which asks Lookup for its modules, drops what cannot be
 * touched or lies outside the time window, and adds one item, or one per marker for a floor.
 * Lookup saves repeated component searches by keeping the answer per object slot and calling
 * Classify again once that answer no longer holds.
 */
#include "autoplay/autoplay_road_view.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "game/road/dancing_road.h"
#include "game/road/double_question.h"
#include "game/road/railing_behaviour.h"
#include "game/road/random_question.h"
#include "game/road/rich_man_run.h"
#include "game/road/saw_behaviour.h"
#include "game/road/single_question.h"
#include "game/road/thief_behaviour.h"
#include "game/road/track_tuning.h"
#include "game/rules/gildrun_config.h"
#include "game/run/box_spawner.h"
#include "game/scenes/road_item.h"

namespace gildrun::autoplay {
namespace {

using Harbix::Gildrun::GildrunConfig;

// Dividing a distance along z by this gives seconds until contact.
constexpr float kRoadSpeed = GildrunConfig::RoadSpeed * GildrunConfig::GamePlaySpeed;
// A floor marker counts in the frame it passes the runner.
constexpr float kMarkerHalfSeconds = 1.0f / 60.0f;

// One use of a pooled object: its id with its place on the road, which is fixed for the use.
std::uint32_t ItemId(const engine::GameObject& object, int part) {
    const engine::ObjectId id = object.Id();
    // Rounding to quarter units hides small float differences: z 12.3 gives 49.2, kept as 49.
    const auto z = static_cast<std::int64_t>(std::lround(object.transform().LocalPosition().z * 4));
    // Unsigned arithmetic wraps by definition, so large products and a negative z are fine here.
    std::uint64_t h = id.index * 0x9e3779b97f4a7c15ull;
    h ^= (static_cast<std::uint64_t>(id.generation) << 32) + static_cast<std::uint64_t>(z) +
         static_cast<std::uint64_t>(part) * 0x632be59bd9b4e019ull;
    h *= 0xbf58476d1ce4e5b9ull;
    // Folds the high half into the low one, so the bits lost by narrowing still count. Two items
    // can in principle share an id.
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

// A contact volume that can be touched now; null when it is missing or switched off.
const engine::Collider* Enabled(const engine::Collider* collider) {
    return collider && collider->Enabled() ? collider : nullptr;
}

// The object's contact volume, if it can be touched now.
const engine::Collider* Volume(const engine::GameObject& object) {
    return Enabled(object.GetComponent<engine::Collider>());
}

// The kept module into `out`; false when it is gone or on its way out since it was kept.
template <class T>
bool Resolve(const engine::Handle<T>& kept, T*& out) {
    // An empty handle records that the object had no such module, which is a valid answer. A set
    // handle whose target is gone returns false and makes Lookup classify again.
    if (kept.Id().IsNull()) {
        out = nullptr;
        return true;
    }
    T* live = kept.Get();
    if (!live || live->IsDestroyed()) return false;
    out = live;
    return true;
}

// World x of the parent, or 0 for an object without one. It shifts limits given relative to the
// parent into the world x used by the items.
float ParentX(const engine::GameObject& object) {
    const engine::Transform* parent = object.transform().Parent();
    return parent ? parent->Position().x : 0.0f;
}

}  // namespace

AutoplayRoadView::AutoplayRoadView() {
    // Add stops at kMaxItems, so the vector never has to grow past this.
    m_items.reserve(kMaxItems);
}

AutoplayRoadView::Parts AutoplayRoadView::Classify(const engine::GameObject& object) {
    using namespace Harbix::Gildrun;
    Parts p;
    p.tag = object.GetComponent<RoadItem>();
    // Without the tag the other searches are skipped and their fields stay null.
    if (!p.tag) return p;
    p.volume = object.GetComponent<engine::Collider>();
    p.saw = object.GetComponent<SawBehaviour>();
    p.railing = object.GetComponent<RailingBehaviour>();
    p.floor = object.GetComponent<DancingRoad>();
    // Only the fact is kept, not the pointer; ReadItem searches the children again at each read.
    if (!p.floor) p.floorBelow = object.GetComponentInChildren<DancingRoad>(true) != nullptr;
    p.single = object.GetComponent<SingleQuestion>();
    p.gate = object.GetComponent<DoubleQuestion>();
    p.casino = object.GetComponent<RandomQuestion>();
    p.richMan = object.GetComponent<RichManRun>();
    p.thief = object.GetComponent<ThiefBehaviour>();
    return p;
}

bool AutoplayRoadView::Lookup(const engine::GameObject& object, Parts& parts) {
    const engine::ObjectId id = object.Id();
    // Slots index the table directly. Growth at least doubles: with 8 entries, index 8 gives 16
    // and index 40 gives 41.
    if (id.index >= m_known.size()) {
        m_known.resize(std::max<std::size_t>(id.index + 1, m_known.size() * 2));
    }
    Known& k = m_known[id.index];
    // The generation tells a new object in a reused slot from the one that was kept.
    if (k.generation == id.generation && k.components == object.Components().size() &&
        Resolve(k.tag, parts.tag)) {
        // An object known not to be a road item is answered here, before its absent tag could be
        // asked for its uses.
        if (!parts.tag) return false;
        if (parts.tag->Uses() == k.uses && Resolve(k.volume, parts.volume) &&
            Resolve(k.saw, parts.saw) && Resolve(k.railing, parts.railing) &&
            Resolve(k.floor, parts.floor) && Resolve(k.single, parts.single) &&
            Resolve(k.gate, parts.gate) && Resolve(k.casino, parts.casino) &&
            Resolve(k.richMan, parts.richMan) && Resolve(k.thief, parts.thief)) {
            parts.floorBelow = k.floorBelow;
            return true;
        }
    }
    // A failed check above may have left parts half filled, so the whole struct is replaced.
    parts = Classify(object);
    ++m_classifications;
    // Objects that are not road items are kept too, with a null tag, so the next read rejects them
    // without a search.
    k = Known{.generation = id.generation,
              .uses = parts.tag ? parts.tag->Uses() : 0,
              .components = object.Components().size(),
              .tag = parts.tag,
              .volume = parts.volume,
              .saw = parts.saw,
              .railing = parts.railing,
              .floor = parts.floor,
              .single = parts.single,
              .gate = parts.gate,
              .casino = parts.casino,
              .richMan = parts.richMan,
              .thief = parts.thief,
              .floorBelow = parts.floorBelow};
    return parts.tag != nullptr;
}

void AutoplayRoadView::Add(const PlanItem& item) {
    // Past the cap, items are dropped in the order the road is walked, not by distance.
    if (m_items.size() < kMaxItems) {
        m_items.push_back(item);
        return;
    }
    if (!m_warnedFull) {
        engine::Log::Warning("gildrun-sim: more than " + std::to_string(kMaxItems) +
                             " items ahead; the bot plans with the first ones only");
        m_warnedFull = true;
    }
}

void AutoplayRoadView::ReadRunner(const engine::GameObject& runner) {
    m_runner.x = runner.transform().Position().x;
    m_runner.z = runner.transform().Position().z;
    // The runner's collider is disabled until steering first starts, so it is read either way.
    if (const auto* body = runner.GetComponentInChildren<engine::Collider>(true)) {
        const engine::WorldShape shape = body->ComputeWorldShape();
        const glm::vec3 extent = shape.BoundsExtent();
        // Without a collider the half sizes keep their earlier values, 0.5 at the start.
        m_runner.halfWidth = extent.x;
        m_runner.halfDepth = extent.z;
        // Item times run from centre to centre of the volumes, so z comes from the volume while x
        // stays the transform's.
        m_runner.z = shape.center.z;
    }
}

bool AutoplayRoadView::Read(const Harbix::Gildrun::BoxSpawner& spawner) {
    // Emptied before the runner check, so a failed read leaves no items of the last one behind.
    m_items.clear();
    const engine::GameObject* runner = spawner.m_playerPosition.Get();
    if (!runner) return false;
    ReadRunner(*runner);
    // The road container rather than the spawner's list: a rich man's drops are put on the road
    // without passing through the spawner.
    if (const engine::GameObject* road = spawner.m_parentRoad.Get()) {
        for (const engine::Transform* child : road->transform().Children()) {
            ReadItem(child->gameObject());
        }
    } else {
        for (const auto& handle : spawner.m_listBoxSpawned) {
            if (const engine::GameObject* item = handle.Get()) ReadItem(*item);
        }
    }
    return true;
}

void AutoplayRoadView::ReadItem(const engine::GameObject& object) {
    using namespace Harbix::Gildrun;
    if (!object.ActiveInHierarchy()) return;
    Parts parts;
    if (!Lookup(object, parts)) return;
    // The kept collider may have been switched off since, so its state is checked at each read.
    const engine::Collider* volume = Enabled(parts.volume);
    if (!volume) return;
    const engine::WorldShape shape = volume->ComputeWorldShape();
    const glm::vec3 extent = shape.BoundsExtent();

    PlanItem item;
    item.id = ItemId(object, 0);
    item.x = shape.center.x;
    // A gap of 20 units at a speed of 10 gives 2 s; a centre behind the runner gives a negative
    // time.
    item.seconds = (shape.center.z - m_runner.z) / kRoadSpeed;
    // Half depths of 0.5 each at a speed of 10 give 0.1 s, so that contact lasts from 1.9 s to 2.1
    // s.
    item.halfDepthSeconds = (extent.z + m_runner.halfDepth) / kRoadSpeed;
    item.reach = extent.x + m_runner.halfWidth;
    // Both edges count: with a half depth of 0.1 s, an item at -0.05 s is kept and one at -0.2 s
    // is dropped.
    if (item.seconds + item.halfDepthSeconds < 0.0f ||
        item.seconds - item.halfDepthSeconds > kReadAhead) {
        return;
    }

    // The first match wins: saw, railing, floor, then whatever carries a value.
    if (const SawBehaviour* saw = parts.saw) {
        item.kind = PlanItemKind::Saw;
        if (saw->m_canMove) {
            const float roadX = ParentX(object);
            item.speed = saw->m_moveSpeed;
            // The range is relative to the parent: -2 to 2 under a parent at x 1 becomes -1 to 3.
            item.minX = saw->m_minAndMaxRange.x + roadX;
            item.maxX = saw->m_minAndMaxRange.y + roadX;
        }
        Add(item);
        return;
    }
    if (parts.railing) {
        item.kind = PlanItemKind::Railing;
        // Across the road a railing goes by its own position and a fixed half width, without the
        // runner's width; its times still come from the collider.
        item.x = object.transform().Position().x;
        item.reach = RailingBehaviour::kHalfWidth;
        Add(item);
        return;
    }
    const DancingRoad* floor =
        parts.floorBelow ? object.GetComponentInChildren<DancingRoad>() : parts.floor;
    if (floor) {
        // Each marker still ahead is worth its share while the runner is on the floor.
        const engine::Collider* floorVolume =
            parts.floorBelow ? Volume(floor->gameObject()) : Enabled(parts.volume);
        // When the floor has no usable volume of its own, the shape of the object stands in.
        const engine::WorldShape floorShape =
            floorVolume ? floorVolume->ComputeWorldShape() : shape;
        const int share = floor->m_isAdd ? floor->ShareValue() : -floor->ShareValue();
        const int count = static_cast<int>(floor->m_positionLocation.size());
        // Starts at the current marker, never below 0: with 5 markers and m_currrentID 2, markers
        // 2, 3 and 4 are added. A share of 0 adds none.
        for (int i = std::max(0, floor->m_currrentID); i < count && share != 0; ++i) {
            const engine::GameObject* marker =
                floor->m_positionLocation[static_cast<std::size_t>(i)].Get();
            if (!marker) continue;
            PlanItem mark = item;
            mark.kind = PlanItemKind::Floor;
            // Part 0 is the object itself, so markers count from 1 and each gets its own part.
            mark.id = ItemId(object, i + 1);
            mark.x = floorShape.center.x;
            mark.reach = floorShape.BoundsExtent().x + m_runner.halfWidth;
            mark.seconds = (marker->transform().Position().z - m_runner.z) / kRoadSpeed;
            mark.halfDepthSeconds = kMarkerHalfSeconds;
            mark.value = share;
            if (mark.seconds >= 0.0f) Add(mark);
        }
        // A floor ends here even with no marker left, so it is not also read as a value item.
        return;
    }

    // Values add up when one object carries several of these modules.
    int value = 0;
    if (const SingleQuestion* single = parts.single) value += single->m_questionValue;
    if (const DoubleQuestion* gate = parts.gate) value += gate->m_value;
    if (const RandomQuestion* casino = parts.casino) value += casino->m_rewardValue;
    if (const RichManRun* richMan = parts.richMan) {
        // Touching him makes him drop the money he carries along the road ahead.
        if (!richMan->m_isStarted) {
            // Carrying 3 at a value of 5 counts 15; carrying 0 still counts as one. Once started
            // he adds nothing.
            value += std::max(1, richMan->m_currentMoneyCount) *
                     TrackTuning::QuestionValue(Harbix::SoundType::Monney);
        }
    }
    // Also drops road items with none of these modules, and a thief whose value is 0.
    if (value == 0) return;
    item.value = value;
    if (const ThiefBehaviour* thief = parts.thief) {
        item.kind = PlanItemKind::Thief;
        if (thief->m_canMove) {
            item.speed = thief->m_moveSpeed;
            // Unlike a saw, which brings its own range, a thief moves between the road's common
            // limits.
            item.minX = GildrunConfig::LeftPosLimit + ParentX(object);
            item.maxX = GildrunConfig::RightPosLimit + ParentX(object);
        }
    }
    Add(item);
}

}  // namespace gildrun::autoplay
