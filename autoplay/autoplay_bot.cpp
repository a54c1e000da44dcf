/*
 * Turns what the spawner has on the road into a touch: the road view supplies the runner's x and
 * the items, the planner answers with a target x, and the finger is steered by both. Bind comes
 * first, since Step reaches the camera and the steering only through the handles it stores.
 */
#include "autoplay/autoplay_bot.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/content/remote_config.h"
#include "game/player/player_controller.h"
#include "game/rules/gildrun_config.h"
#include "game/run/box_spawner.h"

namespace gildrun::autoplay {

AutoplayBot::AutoplayBot(float skill, std::uint64_t seed)
    : m_planner(skill, seed, Harbix::Gildrun::GildrunConfig::LeftPosLimit,
                Harbix::Gildrun::GildrunConfig::RightPosLimit) {}

void AutoplayBot::Bind(engine::World& world) {
    engine::Camera* camera = nullptr;
    auto* steering = world.FindObjectOfType<Harbix::Gildrun::PlayerController>();
    if (steering) camera = steering->m_mainCamera.Get();
    m_steering = steering;
    // Covers a world without steering as well as steering that has no camera set.
    if (!camera) camera = engine::Camera::Main();
    m_camera = camera;
    m_reportedNoCamera = false;
}

void AutoplayBot::Step(const Harbix::Gildrun::BoxSpawner& spawner, float frameSeconds) {
    if (!m_view.Read(spawner)) return;
    const float runnerX = m_view.GetRunner().x;
    const float targetX = m_planner.Plan(runnerX, m_view.Items(), frameSeconds);
    const engine::Camera* camera = m_camera.Get();
    if (!camera) {
        // A target equal to the runner's x needs no touch, so a bot at skill 0 raises no warning.
        if (targetX != runnerX && !m_reportedNoCamera) {
            engine::Log::Warning("gildrun-sim: the main game scene has no camera to steer through");
            m_reportedNoCamera = true;
        }
        return;
    }
    // Left empty when the steering is gone, which makes the finger fall back on its own record.
    std::optional<float> reference;
    if (const auto* steering = m_steering.Get()) reference = steering->m_lastPosCursor;
    m_finger.Steer(*camera, Harbix::Gildrun::RemoteConfig::Current().PlayerMoveSpeed, runnerX,
                   targetX, reference);
}

}  // namespace gildrun::autoplay
