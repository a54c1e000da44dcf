#include "apps/gildrun/renderer_setup.h"

#include "engine/core/world.h"
#include "engine/render/gles3_render_backend.h"
#if GILDRUN_HAVE_UI_TOOLKIT
#include "engine/ui/draw_list_builder.h"
#include "engine/ui/event_system.h"
#endif

namespace gildrun::app {

std::unique_ptr<engine::RenderBackend> MakeRenderer([[maybe_unused]] engine::World& world) {
    auto renderer = std::make_unique<engine::Gles3RenderBackend>();
#if GILDRUN_HAVE_UI_TOOLKIT
    // Taps on the UI need the event system from the first frame, before any canvas asks.
    world.System<engine::ui::EventSystem>();
    renderer->SetUiBuilder(&engine::ui::BuildDrawList);
#endif
    return renderer;
}

}  // namespace gildrun::app
