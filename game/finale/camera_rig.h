#pragma once
// A small camera rig for the staircase: it keeps its object turned towards a watched target
// (smoothly) and can play a framing path, a move from where it is to a path target over a set
// time. When a path ends it calls m_onPathEnd once. Off until enabled; runs after the tweens.
#include <functional>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/ease.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace Harbix::Gildrun {

class FinaleCameraRig : public engine::Component {
  public:
    // What the rig watches, and where on it (offset in world units).
    engine::Handle<engine::GameObject> m_lookAt;
    glm::vec3 m_lookOffset{0.0f};
    float m_lookSharpness = 5.0f;
    // Where a framing path goes; read every frame, so a moving target is followed.
    engine::Handle<engine::GameObject> m_pathTarget;
    float m_pathDuration = 3.0f;
    engine::Ease m_pathEase = engine::Ease::InOutSine;
    std::function<void()> m_onPathEnd;

    // Starts a framing path from the current pose.
    void Play();
    bool IsPlaying() const { return m_playing; }

    std::string_view TypeName() const override { return "FinaleCameraRig"; }
    void LateUpdate() override;

  private:
    void Watch(float dt);

    glm::vec3 m_pathStart{0.0f};
    float m_pathTime = 0.0f;
    bool m_playing = false;
};

}  // namespace Harbix::Gildrun
