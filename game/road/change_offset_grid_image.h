#pragma once
// Scrolls a background texture along y at a steady speed, on a 3D grid, a UI grid, or both.
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "game/road/track_tuning.h"

namespace Harbix::Gildrun {

class ChangeOffsetGridImage : public engine::Component {
  public:
    engine::Handle<engine::MeshRenderer> m_bgGrid;  // optional
    engine::Handle<engine::ui::Image> m_bgGrid_Ui;  // optional
    float m_speed = TrackTuning::GridScrollSpeed;   // texture units per second
    glm::vec2 m_offsetValue{0.0f};

    void Start() override;
    void Update() override;
    std::string_view TypeName() const override { return "ChangeOffsetGridImage"; }
};

}  // namespace Harbix::Gildrun
