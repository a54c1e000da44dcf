/*
 * Builds one object that holds the beat clock and the looks it drives, then two rows of light
 * boxes along the curbs. The clock reads the map loader and the note reader, the looks read the
 * clock, and the lights are handed to the looks by AddLight. The player and the score of the
 * runner scene may be null; their fields then keep their defaults.
 */
#include "game/scenes/beat_looks_builder.h"

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/player/player_score_manager.h"
#include "game/run/beat_clock.h"
#include "game/run/beat_looks.h"
#include "game/run/map_loader_controller.h"
#include "game/scenes/runner_builder.h"
#include "game/scenes/scene_looks.h"

namespace Harbix::Gildrun {
namespace {

// A strip on top of each curb (the curbs are 0.3 wide and 0.25 high at the road's edges).
constexpr float kLightX = (SceneLooks::kRoadWidth + 0.3f) * 0.5f;
constexpr glm::vec3 kLightSize{0.24f, 0.1f, 1.8f};
// Half the strip's height above the curb's top: 0.25 + 0.05 = 0.3, so the strip rests on the curb.
constexpr float kLightY = 0.25f + kLightSize.y * 0.5f;

}  // namespace

void BuildBeatLooks(engine::GameObject* root, MapLoaderController* mapLoader, JsonReader* reader,
                    const RunnerScene& runner) {
    using engine::GameObject;
    // Made after the map loader, so that the clock reads this frame's road clock.
    GameObject* object = GameObject::Create("BeatClock", root);
    auto* clock = object->AddComponent<BeatClock>();
    clock->m_mapLoader = mapLoader;
    clock->m_jsonReader = reader;
    auto* looks = object->AddComponent<BeatLooks>();
    looks->m_clock = clock;
    looks->m_mapLoader = mapLoader;
    looks->m_camera = runner.camera;
    // Read once, here: the player must already stand at its running position along z.
    if (runner.player) looks->m_runnerZ = runner.player->transform().Position().z;
    if (runner.score) {
        if (engine::ui::Text* score = runner.score->m_currentPlayerScore.Get()) {
            looks->m_score = &score->gameObject();
        }
    }

    GameObject* lights = GameObject::Create("LaneLights", root);
    lights->transform().ReserveChildren(2 * BeatLooks::kLightsPerSide);
    for (int i = 0; i < BeatLooks::kLightsPerSide; ++i) {
        for (float side : {-1.0f, 1.0f}) {
            GameObject* light =
                SceneLooks::Mesh(lights, "Light", engine::MeshKind::Box, kLightSize,
                                 BeatLooks::kLightRest, {side * kLightX, kLightY, 0.0f});
            auto* renderer = light->GetComponent<engine::MeshRenderer>();
            // Unlit, so the colour shows as set whatever the scene's lighting.
            renderer->lit = false;
            renderer->shadowCastingMode = engine::ShadowCastingMode::Off;
            // The x passed here must match the one the mesh was placed at.
            looks->AddLight(renderer, side * kLightX);
        }
    }
}

}  // namespace Harbix::Gildrun
