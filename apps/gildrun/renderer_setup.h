#pragma once
// The window's renderer, plugged into the UI toolkit. Needs the window's GL context current.
#include <memory>

#include "engine/render/render_backend.h"

namespace engine {
class World;
}

namespace gildrun::app {

std::unique_ptr<engine::RenderBackend> MakeRenderer(engine::World& world);

}  // namespace gildrun::app
