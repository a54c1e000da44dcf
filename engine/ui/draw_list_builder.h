#pragma once
// Fills the frame's UI draw list: every active root canvas in draw order, each Image and Text
// of its active objects with its screen rectangle and clip. Reuses the list's storage, so a
// steady frame allocates nothing.
#include <glm/vec2.hpp>

#include "engine/core/world.h"
#include "engine/ui/draw_list.h"

namespace engine::ui {

void BuildDrawList(const World& world, glm::vec2 screenSize, DrawList& out);

}  // namespace engine::ui
