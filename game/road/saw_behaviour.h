#pragma once
// The saw ("Modul_Saw"): touching it ends the run unless the player revives. A moving saw slides
// sideways between its note's bounds over a rail that stays on the road.
//
// A saw that stopped the run is disarmed for the rest of it (greyed, its spin and warning off),
// and no saw stops the run during the runner's grace after a continue (HazardGrace). While it
// is on its way to the runner a warning pulses above and before it.
//
// Template wiring: a TriggerBase on the saw's object, wired with WireContacts.
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/road/template_pose.h"

namespace Harbix::Gildrun {

class SpinObject;
class TriggerBase;

class SawBehaviour : public engine::Component {
  public:
    // Units per second; the sign is the current direction.
    float m_moveSpeed = 1.7f;
    engine::Handle<engine::GameObject> m_objDisplay;
    // A child of the saw on the template; its width is set by Setup.
    engine::Handle<engine::SpriteRenderer> m_railOfSaw;
    bool m_canMove = false;
    // x: left bound, y: right bound, in the road's local x.
    glm::vec2 m_minAndMaxRange{0.0f, 0.0f};

    // Set by the template, all optional: the blade's spin, the warning (shown while the saw is
    // between kWarningNearZ and kWarningFarZ ahead of the runner; its sign pulses in size, its
    // stripe on the road in alpha) and the renderers greyed when the saw is disarmed.
    engine::Handle<SpinObject> m_spin;
    engine::Handle<engine::GameObject> m_warning;
    engine::Handle<engine::GameObject> m_warningSign;
    engine::Handle<engine::MeshRenderer> m_warningStripe;
    std::vector<engine::Handle<engine::MeshRenderer>> m_dangerLooks;

    // World z, the runner standing at 0.
    static constexpr float kWarningFarZ = 60.0f;
    static constexpr float kWarningNearZ = 3.0f;
    static constexpr float kWarningPulseHz = 3.0f;
    static constexpr glm::vec4 kDisarmedColor{0.42f, 0.42f, 0.45f, 1.0f};

    // Saws above this local y were laid at swing height and show no rail.
    static constexpr float kRailMaxHeight = 1.0f;
    // The rail reaches this far past the bounds, in total.
    static constexpr float kRailExtraWidth = 2.0f;

    // Called by the spawner after placing the saw at (posDraged, y, z) on the road.
    void Setup(bool canMove, glm::vec2 rangeLimit, float posDraged);
    // Contact: the run pauses and the runner dies, unless the saw is disarmed or the runner's
    // grace protects it. The saw that pauses a playing run is disarmed.
    void OntriggerSaw();
    bool IsDisarmed() const { return m_isDisarmed; }

    // Adds OntriggerSaw to the trigger's contact actions.
    static void WireContacts(TriggerBase& trigger, SawBehaviour& saw);

    void Awake() override;
    void Update() override;
    std::string_view TypeName() const override { return "SawBehaviour"; }

  private:
    void CaptureRail();
    void CaptureLooks();
    void SetDisarmed(bool disarmed);
    void UpdateWarning();

    TemplatePose m_railPose;
    // The danger looks' template colours, in m_dangerLooks' order.
    std::vector<glm::vec4> m_dangerColors;
    bool m_isDisarmed = false;
    bool m_warningShown = true;
    float m_warningClock = 0.0f;
};

}  // namespace Harbix::Gildrun
