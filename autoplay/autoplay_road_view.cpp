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

constexpr float kRoadSpeed = GildrunConfig::RoadSpeed * GildrunConfig::GamePlaySpeed;
// A floor marker counts in the frame it passes the runner.
constexpr float kMarkerHalfSeconds = 1.0f / 60.0f;

// One use of a pooled object: its id with its place on the road, which is fixed for the use.
std::uint32_t ItemId(const engine::GameObject& object, int part) {
    const engine::ObjectId id = object.Id();
    const auto z = static_cast<std::int64_t>(std::lround(object.transform().LocalPosition().z * 4));
    std::uint64_t h = id.index * 0x9e3779b97f4a7c15ull;
    h ^= (static_cast<std::uint64_t>(id.generation) << 32) + static_cast<std::uint64_t>(z) +
         static_cast<std::uint64_t>(part) * 0x632be59bd9b4e019ull;
    h *= 0xbf58476d1ce4e5b9ull;
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

// The item's contact volume, active and enabled; null when it cannot be touched.
const engine::Collider* Volume(const engine::GameObject& object) {
    const auto* collider = object.GetComponent<engine::Collider>();
    return collider && collider->Enabled() ? collider : nullptr;
}

float ParentX(const engine::GameObject& object) {
    const engine::Transform* parent = object.transform().Parent();
    return parent ? parent->Position().x : 0.0f;
}

}  // namespace

AutoplayRoadView::AutoplayRoadView() {
    m_items.reserve(kMaxItems);
}

void AutoplayRoadView::Add(const PlanItem& item) {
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
        m_runner.halfWidth = extent.x;
        m_runner.halfDepth = extent.z;
        m_runner.z = shape.center.z;
    }
}

bool AutoplayRoadView::Read(const Harbix::Gildrun::BoxSpawner& spawner) {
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
    if (!object.ActiveInHierarchy() || !object.GetComponent<RoadItem>()) return;
    const engine::Collider* volume = Volume(object);
    if (!volume) return;
    const engine::WorldShape shape = volume->ComputeWorldShape();
    const glm::vec3 extent = shape.BoundsExtent();

    PlanItem item;
    item.id = ItemId(object, 0);
    item.x = shape.center.x;
    item.seconds = (shape.center.z - m_runner.z) / kRoadSpeed;
    item.halfDepthSeconds = (extent.z + m_runner.halfDepth) / kRoadSpeed;
    item.reach = extent.x + m_runner.halfWidth;
    if (item.seconds + item.halfDepthSeconds < 0.0f ||
        item.seconds - item.halfDepthSeconds > kReadAhead) {
        return;
    }

    if (const auto* saw = object.GetComponent<SawBehaviour>()) {
        item.kind = PlanItemKind::Saw;
        if (saw->m_canMove) {
            const float roadX = ParentX(object);
            item.speed = saw->m_moveSpeed;
            item.minX = saw->m_minAndMaxRange.x + roadX;
            item.maxX = saw->m_minAndMaxRange.y + roadX;
        }
        Add(item);
        return;
    }
    if (object.GetComponent<RailingBehaviour>()) {
        item.kind = PlanItemKind::Railing;
        item.x = object.transform().Position().x;
        item.reach = RailingBehaviour::kHalfWidth;
        Add(item);
        return;
    }
    if (const auto* floor = object.GetComponentInChildren<DancingRoad>()) {
        // Each marker still ahead is worth its share while the runner is on the floor.
        const engine::Collider* floorVolume = Volume(floor->gameObject());
        const engine::WorldShape floorShape =
            floorVolume ? floorVolume->ComputeWorldShape() : shape;
        const int share = floor->m_isAdd ? floor->ShareValue() : -floor->ShareValue();
        const int count = static_cast<int>(floor->m_positionLocation.size());
        for (int i = std::max(0, floor->m_currrentID); i < count && share != 0; ++i) {
            const engine::GameObject* marker =
                floor->m_positionLocation[static_cast<std::size_t>(i)].Get();
            if (!marker) continue;
            PlanItem mark = item;
            mark.kind = PlanItemKind::Floor;
            mark.id = ItemId(object, i + 1);
            mark.x = floorShape.center.x;
            mark.reach = floorShape.BoundsExtent().x + m_runner.halfWidth;
            mark.seconds = (marker->transform().Position().z - m_runner.z) / kRoadSpeed;
            mark.halfDepthSeconds = kMarkerHalfSeconds;
            mark.value = share;
            if (mark.seconds >= 0.0f) Add(mark);
        }
        return;
    }

    int value = 0;
    if (const auto* single = object.GetComponent<SingleQuestion>())
        value += single->m_questionValue;
    if (const auto* gate = object.GetComponent<DoubleQuestion>()) value += gate->m_value;
    if (const auto* casino = object.GetComponent<RandomQuestion>()) value += casino->m_rewardValue;
    if (const auto* richMan = object.GetComponent<RichManRun>()) {
        // Touching him makes him drop the money he carries along the road ahead.
        if (!richMan->m_isStarted) {
            value += std::max(1, richMan->m_currentMoneyCount) *
                     TrackTuning::QuestionValue(Harbix::SoundType::Monney);
        }
    }
    if (value == 0) return;
    item.value = value;
    if (const auto* thief = object.GetComponent<ThiefBehaviour>()) {
        item.kind = PlanItemKind::Thief;
        if (thief->m_canMove) {
            item.speed = thief->m_moveSpeed;
            item.minX = GildrunConfig::LeftPosLimit + ParentX(object);
            item.maxX = GildrunConfig::RightPosLimit + ParentX(object);
        }
    }
    Add(item);
}

}  // namespace gildrun::autoplay
