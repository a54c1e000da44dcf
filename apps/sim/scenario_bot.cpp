/*
 * Decides after each frame whether the autoplay bot steers or lifts its finger, and binds the bot
 * anew when the active main game scene has a different handle.
 */
#include "apps/sim/scenario_bot.h"

#include "apps/sim/session.h"
#include "engine/core/world.h"
#include "game/rules/gameplay_enums.h"
#include "game/rules/main_game_state.h"
#include "game/rules/scene_id.h"
#include "game/run/box_spawner.h"

namespace gildrun::sim {

ScenarioBot::ScenarioBot(Session& session, float skill, std::uint64_t seed)
    : m_session(session), m_bot(skill, seed) {}

ScenarioBot::~ScenarioBot() {
    m_bot.Lift();
}

void ScenarioBot::AfterFrame() {
    using Harbix::Gildrun::GameState;
    engine::World& world = m_session.GetWorld();
    const engine::Scene& scene = world.Scenes().ActiveScene();
    if (scene.buildIndex != Harbix::Gildrun::SceneID::MainGame) {
        m_bot.Lift();
        // Forgetting the handle makes the next main game scene go through the search and Bind
        // again.
        m_sceneHandle = 0;
        return;
    }
    if (scene.handle != m_sceneHandle) {
        m_spawner = world.FindObjectOfType<Harbix::Gildrun::BoxSpawner>();
        if (!m_spawner) return;  // the scene's objects come with its first frame
        // Recorded only once a spawner is found; until then the handles keep differing, so the
        // next frame searches again.
        m_sceneHandle = scene.handle;
        m_bot.Bind(world);
    }
    const Harbix::Gildrun::BoxSpawner* spawner = m_spawner.Get();
    if (spawner && Harbix::Gildrun::MainGameState::MainGamePlayState == GameState::Playing) {
        m_bot.Step(*spawner, m_session.Host().Step());
    } else {
        m_bot.Lift();
    }
}

}  // namespace gildrun::sim
