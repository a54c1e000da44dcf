#include "game/run/beat_looks.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <glm/common.hpp>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/rules/gildrun_config.h"
#include "game/run/beat_clock.h"
#include "game/run/map_loader_controller.h"

namespace Harbix::Gildrun {
namespace {

// A flashing light grows this much taller at its peak.
constexpr float kLightGrowth = 1.4f;
// The finish brightens towards white by this share at a downbeat's peak.
constexpr float kFinishGlow = 0.6f;
// The arch's pulse once the song is over, against the run's.
constexpr float kAfterglow = 0.7f;

// The finish line and the arch's posts and banner, by their names in the end piece.
bool IsFinishPart(std::string_view name) {
    return name == "Line" || name == "Post" || name == "Banner";
}

}  // namespace

void BeatLooks::AddLight(engine::MeshRenderer* light, float x) {
    if (!light) return;
    int& slots = x < 0.0f ? m_slotsLeft : m_slotsRight;
    Light entry;
    entry.renderer = light;
    entry.x = x;
    entry.slot = static_cast<float>(slots++);
    entry.baseHeight = light->size.y;
    m_lights.push_back(entry);
}

void BeatLooks::Start() {
    if (engine::GameObject* score = m_score.Get()) m_scoreScale = score->transform().LocalScale();
}

void BeatLooks::LateUpdate() {
    const BeatClock* clock = m_clock.Get();
    const MapLoaderController* loader = m_mapLoader.Get();
    if (!clock || !loader) return;
    const BeatSample& beat = clock->Current();
    const float strength = beat.strength;

    if (engine::Camera* camera = m_camera.Get()) {
        camera->drawZoom = 1.0f + kCameraZoom * strength;
    }
    if (engine::GameObject* score = m_score.Get()) {
        score->transform().SetLocalScale(m_scoreScale * (1.0f + kScoreGrowth * strength));
    }
    DriveLights(strength, beat.downbeat, loader->RoadSpeed * loader->TimeCurrentRoad);
    if (m_finishCount == 0) FindFinish();
    // Past the road's end the arch keeps the run's beat going while the finale plays.
    float finish = strength;
    if (loader->m_isGameEnded) {
        if (!m_afterEnd) {
            m_afterEnd = true;
            m_afterClock = loader->TimeCurrentRoad;
        }
        m_afterClock += engine::Time::DeltaTime();
        finish = kAfterglow * clock->AtRoadClock(m_afterClock).strength;
    }
    DriveFinish(finish);
}

void BeatLooks::DriveLights(float strength, bool downbeat, float roadTravel) {
    const int perSide = std::max(m_slotsLeft, m_slotsRight);
    if (perSide == 0) return;
    const float span = kLightSpacing * static_cast<float>(perSide);
    const float shift = std::fmod(roadTravel, span);
    const glm::vec4 flash = downbeat ? kLightDownbeat : kLightBeat;
    // Strength tops out at 1 on a downbeat and at the off-beat share between them; both reach
    // their full colour.
    const float amount =
        std::clamp(downbeat ? strength : strength / BeatGrid::kOffbeatStrength, 0.0f, 1.0f);
    const glm::vec4 color = glm::mix(kLightRest, flash, amount);
    for (const Light& light : m_lights) {
        engine::MeshRenderer* renderer = light.renderer.Get();
        if (!renderer) continue;
        // Slots scroll towards the runner and wrap to the far end.
        float along = light.slot * kLightSpacing - shift;
        if (along < 0.0f) along += span;
        engine::Transform& t = renderer->transform();
        glm::vec3 position = t.LocalPosition();
        position.x = light.x;
        position.z = m_runnerZ + kLightsBehind + along;
        t.SetLocalPosition(position);
        renderer->color = color;
        renderer->size.y = light.baseHeight * (1.0f + kLightGrowth * strength);
    }
}

void BeatLooks::FindFinish() {
    const MapLoaderController* loader = m_mapLoader.Get();
    engine::GameObject* piece = loader ? loader->trans.Get() : nullptr;
    if (!piece || piece == m_finishPiece.Get()) return;
    m_finishPiece = piece;
    // Once per run, when the end piece is made: a walk over its parts.
    struct Walk {
        BeatLooks& self;
        void Visit(engine::Transform& node) {
            if (self.m_finishCount >= kMaxFinishParts) return;
            if (IsFinishPart(node.gameObject().Name())) {
                if (auto* renderer = node.gameObject().GetComponent<engine::MeshRenderer>()) {
                    self.m_finish[static_cast<std::size_t>(self.m_finishCount++)] = {
                        renderer, renderer->color};
                }
            }
            for (engine::Transform* child : node.Children()) Visit(*child);
        }
    };
    Walk{*this}.Visit(piece->transform());
}

void BeatLooks::DriveFinish(float strength) {
    if (m_finishCount == 0 || strength == m_lastStrength) return;
    m_lastStrength = strength;
    for (int i = 0; i < m_finishCount; ++i) {
        FinishPart& part = m_finish[static_cast<std::size_t>(i)];
        engine::MeshRenderer* renderer = part.renderer.Get();
        if (!renderer) continue;
        glm::vec4 color = glm::mix(part.color, glm::vec4(1.0f), kFinishGlow * strength);
        color.a = part.color.a;
        renderer->color = color;
    }
}

}  // namespace Harbix::Gildrun
