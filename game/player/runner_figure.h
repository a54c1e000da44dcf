#pragma once
// The runner's limbs, moved by hand each frame: a figure of hips, torso, head, arms and legs
// whose joints are turned from the look's animator parameters (running, seated on a zip line,
// falling) and its triggers (dance, throw, walk). Nothing is allocated once built.
#include <cstdint>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace Harbix::Gildrun {

enum class FigureMove : std::uint8_t { Idle, Run, Walk, Sit, Fall, Dance, Celebrate };

// Joint angles in degrees on the joints' local axes. A positive pitch turns a joint's far end
// backwards (-z) for a limb that hangs down, and forwards for the torso and head; arm raise is
// outwards, mirrored for the right arm; lift raises the hips.
struct FigurePose {
    float lift = 0.0f;
    float bodyPitch = 0.0f;  // the whole figure about its feet
    float hipsYaw = 0.0f;
    float hipsRoll = 0.0f;
    float torsoPitch = 0.0f;
    float torsoYaw = 0.0f;
    float headPitch = 0.0f;
    float headRoll = 0.0f;
    float armLPitch = 0.0f;
    float armLRaise = 0.0f;
    float armRPitch = 0.0f;
    float armRRaise = 0.0f;
    float legLPitch = 0.0f;
    float legRPitch = 0.0f;
};

// The pose of a move at a run cycle phase (radians) and at a time into the move (seconds).
FigurePose PoseFor(FigureMove move, float phase, float time);
FigurePose BlendPoses(const FigurePose& from, const FigurePose& to, float weight);

class RunnerFigure : public engine::Component {
  public:
    // Road metres per full run cycle (two steps).
    static constexpr float kStride = 5.0f;
    static constexpr float kBlendSeconds = 0.2f;

    // The parameters' source: the look's animator.
    engine::Handle<engine::Animator> m_animator;
    // At the feet; the fall tips it.
    engine::Handle<engine::GameObject> m_root;
    engine::Handle<engine::GameObject> m_hips;
    engine::Handle<engine::GameObject> m_torso;
    engine::Handle<engine::GameObject> m_head;
    engine::Handle<engine::GameObject> m_armL;
    engine::Handle<engine::GameObject> m_armR;
    engine::Handle<engine::GameObject> m_legL;
    engine::Handle<engine::GameObject> m_legR;
    // The hips' rest height in the root's space.
    float m_hipsHeight = 0.9f;

    FigureMove Move() const { return m_move; }
    const FigurePose& Pose() const { return m_pose; }

    std::string_view TypeName() const override { return "RunnerFigure"; }
    void Update() override;

  private:
    FigureMove NextMove();
    void Apply();

    FigureMove m_move = FigureMove::Idle;
    // A move a trigger started; it lasts until the runner starts moving again.
    FigureMove m_oneShot = FigureMove::Idle;
    bool m_wasMoving = false;
    float m_phase = 0.0f;
    float m_moveTime = 0.0f;
    float m_blend = 1.0f;
    FigurePose m_from;
    FigurePose m_pose;
};

}  // namespace Harbix::Gildrun
