#pragma once
// The swing ("Modul_Swing"): touching it seats the runner on a zip line for the note's
// duration. While ridden the swing hangs under the spawner (which does not scroll) and its end
// trigger rides the road, reaching the runner when the note ends.
//
// Template wiring: a TriggerBase on the swing's object and one on the end trigger (a child of
// the swing), wired with WireContacts.
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/road/template_pose.h"

namespace engine {
class Transform;
}

namespace Harbix::Gildrun {

class LookAt2D;
class SwingComponnent;
class TriggerBase;

class SwingBehaviour : public engine::Component {
  public:
    engine::Handle<LookAt2D> m_objectLookAt;
    engine::Handle<SwingComponnent> m_swingComponent;
    engine::Handle<engine::GameObject> m_trigerEndSwing;
    // World position of the zip line.
    glm::vec3 m_zipLine{0.0f};
    // The spawner's transform: holds the swing while it is ridden.
    engine::Handle<engine::GameObject> m_temporarySwingPos;

    // Called by the spawner: the zip line's world position, the note's length in seconds and
    // the spawner's transform. Puts back whatever an earlier ride moved.
    void SetupSwing(const glm::vec3& target, float timeEndSwing, engine::Transform* newPos);
    // Contact with the swing.
    void OnPlayerInSwing();
    // Contact with the end trigger.
    void OnPlayerOutSwing();

    static void WireContacts(TriggerBase& swingTrigger, TriggerBase& endTrigger,
                             SwingBehaviour& swing);

    bool IsRidden() const { return m_isRidden; }

    void Awake() override;
    std::string_view TypeName() const override { return "SwingBehaviour"; }

  private:
    void CaptureParts();
    void CapturePart(TemplatePose& pose, engine::GameObject* part);

    TemplatePose m_endTriggerPose;
    TemplatePose m_lookAtPose;
    TemplatePose m_seatPose;
    // From getting on until the next set-up; a second entry must not move the end trigger
    // off the road.
    bool m_isRidden = false;
};

}  // namespace Harbix::Gildrun
