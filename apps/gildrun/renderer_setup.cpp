#include "apps/gildrun/renderer_setup.h"

#include "engine/core/world.h"
#include "engine/render/gles3_render_backend.h"
#include "engine/render/scene_pass.h"
#include "engine/ui/draw_list_builder.h"
#include "engine/ui/event_system.h"
#include "game/scenes/scene_looks.h"

namespace gildrun::app {
namespace {

// The world's air from the game's looks: a sky over the road, fog that fades the far road into
// the sky's horizon, a gentle rim light.
void SetAir(engine::Gles3RenderBackend& renderer) {
    namespace Looks = Harbix::Gildrun::SceneLooks;
    engine::ScenePass::Air& air = renderer.Scene().air;
    air.sky = true;
    air.skyTop = Looks::kSkyTop;
    air.skyHorizon = Looks::kSkyHorizon;
    air.skyTopElevation = Looks::kSkyTopElevation;
    air.fogColor = Looks::kSkyHorizon;
    air.fogStart = Looks::kFogStart;
    air.fogEnd = Looks::kFogEnd;
    air.rimColor = Looks::kRimColor;
    air.rim = Looks::kRim;
}

}  // namespace

std::unique_ptr<engine::RenderBackend> MakeRenderer(engine::World& world) {
    auto renderer = std::make_unique<engine::Gles3RenderBackend>();
    SetAir(*renderer);
    // Taps on the UI need the event system from the first frame, before any canvas asks.
    world.System<engine::ui::EventSystem>();
    renderer->SetUiBuilder(&engine::ui::BuildDrawList);
    return renderer;
}

}  // namespace gildrun::app
