#pragma once
// Shows the runner's grace after a continue (HazardGrace): the body's renderers blink while it
// lasts and are all back on when it ends. The blink follows the grace's road clock, so it stands
// still while the run is paused. Sits on the runner; `m_body` is the part that blinks (the
// shadow stays, so the runner is never lost on the road).
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"

namespace Harbix::Gildrun {

class GraceBlink : public engine::Component {
  public:
    // Blinks per second of road clock; each is half hidden, half shown.
    static constexpr float kBlinksPerSecond = 6.0f;

    engine::Handle<engine::GameObject> m_body;

    // Whether the body shows at `graceLeft` seconds of grace left (always when none is left).
    static bool ShownAt(float graceLeft);
    bool IsBlinking() const { return m_blinking; }

    void Update() override;
    std::string_view TypeName() const override { return "GraceBlink"; }

  private:
    void Show(bool shown);

    // The body's renderers that were on when the grace began; the list keeps its room.
    std::vector<engine::MeshRenderer*> m_found;
    std::vector<engine::Handle<engine::MeshRenderer>> m_renderers;
    bool m_blinking = false;
    bool m_shown = true;
};

}  // namespace Harbix::Gildrun
