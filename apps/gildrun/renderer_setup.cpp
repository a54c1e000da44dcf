#include "apps/gildrun/renderer_setup.h"

#include "engine/core/world.h"
#include "engine/render/gles3_render_backend.h"
#include "engine/ui/draw_list_builder.h"
#include "engine/ui/event_system.h"

namespace gildrun::app {

std::unique_ptr<engine::RenderBackend> MakeRenderer(engine::World& world) {
    auto renderer = std::make_unique<engine::Gles3RenderBackend>();
    // Taps on the UI need the event system from the first frame, before any canvas asks.
    world.System<engine::ui::EventSystem>();
    renderer->SetUiBuilder(&engine::ui::BuildDrawList);
    return renderer;
}

}  // namespace gildrun::app
