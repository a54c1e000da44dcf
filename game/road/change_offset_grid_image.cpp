/*
 * Adds a frame-time step, scaled by the game's play speed, to a running texture offset and writes
 * it to whichever of the two targets is set.
 */
#include "game/road/change_offset_grid_image.h"

#include "engine/core/time.h"
#include "game/rules/gildrun_config.h"

namespace Harbix::Gildrun {

void ChangeOffsetGridImage::Start() {
    // The mesh wins when both targets are set, so the image takes over the mesh's offset at the
    // first update.
    if (const engine::MeshRenderer* grid = m_bgGrid.Get()) {
        m_offsetValue = grid->textureOffset;
    } else if (const engine::ui::Image* image = m_bgGrid_Ui.Get()) {
        m_offsetValue = image->textureOffset;
    }
}

void ChangeOffsetGridImage::Update() {
    m_offsetValue.y += engine::Time::DeltaTime() * m_speed * GildrunConfig::GamePlaySpeed;
    if (engine::MeshRenderer* grid = m_bgGrid.Get()) grid->textureOffset = m_offsetValue;
    if (engine::ui::Image* image = m_bgGrid_Ui.Get()) image->textureOffset = m_offsetValue;
}

}  // namespace Harbix::Gildrun
