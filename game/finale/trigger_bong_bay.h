#pragma once
// A balloon of the throw finale, armed once the weapon is on its way: only the thrown weapon (a
// collider tagged "Weapon") pops it. The pop bursts the balloon, shows its number on the road
// plate under it and lights the plate.
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/core/object.h"
#include "game/road/trigger_base.h"

namespace engine {
class MeshRenderer;
class ParticleEffect;
}  // namespace engine

namespace Harbix::Gildrun {

class TriggerBongBay : public TriggerBase {
  public:
    // The balloon's visible body, hidden by the pop.
    engine::Handle<engine::GameObject> m_BongBay;
    engine::Handle<engine::ParticleEffect> m_particalVoBong;
    // The plate's lit colour, and the plate's renderer that takes it.
    glm::vec4 m_materialRoad{1.0f};
    engine::Handle<engine::MeshRenderer> m_meshRenderer;
    // The plate's number display.
    engine::Handle<engine::GameObject> m_number;
    int m_intNumber = 0;

    using TriggerBase::SetUp;
    void SetUp(engine::GameObject* bongbay, engine::ParticleEffect* particleVoBong,
               const glm::vec4& material, engine::MeshRenderer* meshRenderer,
               engine::GameObject* gobjNumber, int number);

    // The contact handler: a weapon pops the balloon, anything else is ignored.
    void OnTriggerEnter(engine::Collider& other) override;
    void Pop();
    std::string_view TypeName() const override { return "TriggerBongBay"; }
};

}  // namespace Harbix::Gildrun
