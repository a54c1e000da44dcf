/*
 * Lays markers along the parent road and turns the runner's progress past them into score events.
 * SetUp resets the state and builds the layout, the trigger callbacks switch between the on-floor
 * and off-floor modes, and Update does the counting. m_currrentID is the cursor both modes advance
 * through m_positionLocation, the current layout, while m_markers owns the objects across reuses.
 */
#include "game/road/dancing_road.h"

#include <limits>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/rules/event_in_game_config.h"

namespace Harbix::Gildrun {
namespace {

// The floor begins this far before the note's position.
constexpr float kFloorStartOffset = 3.0f;

}  // namespace

void DancingRoad::SetUp(int value, int step, float zPos) {
    Value = value;
    Step = step;
    // The limit must be applied before SetUpList runs, because both the marker spacing and
    // ShareValue divide by Step.
    if (Step > TrackTuning::MaxFloorSteps) {
        engine::Log::Warning("DancingRoad '" + gameObject().Name() + "': step " +
                             std::to_string(step) + " is more than " +
                             std::to_string(TrackTuning::MaxFloorSteps) + "; using that");
        Step = TrackTuning::MaxFloorSteps;
    }
    m_currrentID = 0;
    m_isStarted = false;
    m_isCancer = true;
    // Without a runner, Update's off-floor branch skips nothing, so the cursor stays at 0 until
    // the floor is first touched.
    m_tranPlayer.Reset();
    if (engine::ParticleEffect* effect = m_effectOnPlayerTrigger.Get()) effect->Stop();
    SetUpList(zPos);
}

void DancingRoad::SetUpList(float zPos) {
    m_positionLocation.clear();
    // Leaves before the division by Step further down; the list is already empty, so Update finds
    // nothing to count.
    if (Step <= 0) {
        engine::Log::Warning("DancingRoad '" + gameObject().Name() + "': step " +
                             std::to_string(Step) + " gives no markers; the floor counts nothing");
        m_countListPositon = 0;
        return;
    }
    engine::Transform* road = transform().Parent();
    if (!road) {
        engine::Log::Warning("DancingRoad '" + gameObject().Name() +
                             "' is not on a road; its markers stand still");
    }
    m_positionLocation.reserve(static_cast<std::size_t>(Step));
    for (int i = 1; i <= Step; ++i) {
        engine::GameObject* marker = nullptr;
        const std::size_t slot = static_cast<std::size_t>(i - 1);
        // m_markers can be longer than Step after an earlier, larger layout; the surplus objects
        // stay alive but are not in m_positionLocation.
        if (slot < m_markers.size()) marker = m_markers[slot].Get();
        if (!marker) {
            marker =
                engine::GameObject::Create("DanceMarker", road ? &road->gameObject() : nullptr);
            if (slot < m_markers.size()) {
                // A marker that was destroyed is replaced in its own slot, so slot order keeps
                // matching marker order.
                m_markers[slot] = marker;
            } else {
                m_markers.emplace_back(marker);
            }
        } else if (marker->transform().Parent() != road) {
            marker->transform().SetParent(road, false);
        }
        // Markers split the floor evenly, with the last one at its far end. With a length of 12,
        // Step 4 and zPos 10, the floor begins at 7 and the markers stand at 10, 13, 16 and 19.
        marker->transform().SetLocalPosition(
            {0.0f, 0.0f,
             zPos - kFloorStartOffset +
                 m_lengthRoad / static_cast<float>(Step) * static_cast<float>(i)});
        m_positionLocation.emplace_back(marker);
    }
    m_countListPositon = static_cast<int>(m_positionLocation.size());
}

// The cursor is left alone, so a runner who steps off and comes back continues with the markers
// not yet passed.
void DancingRoad::OnTriggerPlayer(engine::GameObject* player) {
    // No haptic pulse: the floor is walked over, not hit.
    m_isStarted = true;
    m_isCancer = false;
    m_tranPlayer = player;
    if (engine::ParticleEffect* effect = m_effectOnPlayerTrigger.Get()) effect->Play();
}

// m_tranPlayer is kept on purpose: Update needs the runner's position to skip markers passed while
// off the floor.
void DancingRoad::CancelTrigger(engine::GameObject* /*player*/) {
    m_isStarted = false;
    m_isCancer = true;
    if (engine::ParticleEffect* effect = m_effectOnPlayerTrigger.Get()) effect->Stop();
}

float DancingRoad::MarkerZ(int i) const {
    const engine::GameObject* marker = m_positionLocation[static_cast<std::size_t>(i)].Get();
    return marker ? marker->transform().Position().z : std::numeric_limits<float>::infinity();
}

void DancingRoad::Update() {
    const engine::GameObject* runner = m_tranPlayer.Get();
    const int count = static_cast<int>(m_positionLocation.size());
    if (!m_isStarted) {
        // Passed while off the floor: that share is lost.
        if (runner && m_currrentID < count &&
            MarkerZ(m_currrentID) <= runner->transform().Position().z) {
            ++m_currrentID;
        }
        return;
    }
    if (m_isCancer || !runner) return;

    const float runnerZ = runner->transform().Position().z;
    for (int i = m_currrentID; i < count; ++i) {
        if (MarkerZ(i) > runnerZ) continue;
        if (m_isAdd) {
            PostEvent(this, EventInGameConfig::OnUpdateScore, ShareValue());
        } else {
            // The share is an integer quotient and its remainder is dropped: Value 10 over Step 4
            // posts -2 for a marker, -8 for all four.
            PostEvent(this, EventInGameConfig::OnUpdateScore, -ShareValue());
            PostEvent(this, EventInGameConfig::OnPlayerStartDirty);
        }
        ++m_currrentID;
        // One share per update: when a long frame passes several markers, the rest are posted on
        // the following frames while the runner is still on the floor.
        return;
    }
}

// The markers are children of the road, not of this floor, so they do not go with it and are
// destroyed here. m_markers is walked because the current layout may hold fewer.
void DancingRoad::OnDestroy() {
    if (!engine::World::CurrentOrNull()) return;
    for (const auto& marker : m_markers) {
        if (engine::GameObject* go = marker.Get()) engine::GameObject::Destroy(go);
    }
}

}  // namespace Harbix::Gildrun
