/*
 * Animates a jointed figure by computing its angles in code. Each Update picks a move from the
 * animator's flags and triggers, advances the clocks, blends from the pose shown at the last
 * change of move towards the new move's pose, and writes the result to the joints. PoseFor and
 * BlendPoses depend on their arguments alone, so the state that lasts between frames sits in
 * RunnerFigure.
 */
#include "game/player/runner_figure.h"

#include <algorithm>
#include <cmath>

#include <glm/vec3.hpp>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/rules/gildrun_config.h"

namespace Harbix::Gildrun {
namespace {

constexpr float kTwoPi = 6.28318531f;

// An empty handle is skipped, so a figure that lacks a joint still moves the others.
void Turn(const engine::Handle<engine::GameObject>& joint, float pitch, float yaw, float roll) {
    if (engine::GameObject* object = joint.Get()) {
        object->transform().SetLocalEulerAngles({pitch, yaw, roll});
    }
}

// Legs and arms swing against each other; the arm goes with the other side's leg.
FigurePose Stride(float phase, float legSwing, float armSwing, float lean, float bounce) {
    // One sine drives the whole stride. In a run at phase pi/2 it is 1: left leg 42, right leg
    // -42, left arm -38 and no lift; at phase 0 the limbs hang level and the lift is the full
    // 0.07.
    const float s = std::sin(phase);
    FigurePose pose;
    pose.legLPitch = legSwing * s;
    pose.legRPitch = -legSwing * s;
    pose.armLPitch = -armSwing * s;
    pose.armRPitch = armSwing * s;
    pose.armLRaise = 8.0f;
    pose.armRRaise = 8.0f;
    pose.torsoPitch = lean;
    // Torso and hips twist in opposite directions, by at most 0.15 * 42 = 6.3 degrees in a run.
    pose.torsoYaw = -0.15f * legSwing * s;
    pose.hipsYaw = 0.15f * legSwing * s;
    // Highest as the legs pass each other, twice a cycle.
    pose.lift = bounce * (1.0f - std::abs(s));
    return pose;
}

}  // namespace

// Run and Walk read the phase; Idle, Dance and Celebrate read the time; Sit and Fall are fixed
// poses that ignore both.
FigurePose PoseFor(FigureMove move, float phase, float time) {
    FigurePose pose;
    switch (move) {
        case FigureMove::Run:
            return Stride(phase, 42.0f, 38.0f, 12.0f, 0.07f);
        case FigureMove::Walk:
            return Stride(phase, 24.0f, 20.0f, 3.0f, 0.03f);
        case FigureMove::Idle: {
            // 2.2 is in radians per second, so one breath takes about 2.9 seconds.
            const float breath = std::sin(time * 2.2f);
            pose.torsoPitch = 2.0f * breath;
            pose.headPitch = -2.0f * breath;
            pose.armLRaise = 6.0f + 2.0f * breath;
            pose.armRRaise = 6.0f + 2.0f * breath;
            return pose;
        }
        case FigureMove::Sit:
            // Seated under the zip line, hands up on the bar.
            pose.legLPitch = -80.0f;
            pose.legRPitch = -80.0f;
            pose.armLPitch = -165.0f;
            pose.armRPitch = -165.0f;
            pose.armLRaise = 10.0f;
            pose.armRRaise = 10.0f;
            pose.lift = -0.3f;
            return pose;
        case FigureMove::Fall: {
            // Tipped onto its back, arms flung out, then still.
            pose.bodyPitch = -80.0f;
            pose.headPitch = 15.0f;
            pose.armLRaise = 75.0f;
            pose.armRRaise = 75.0f;
            pose.armLPitch = -20.0f;
            pose.armRPitch = -20.0f;
            pose.legLPitch = -25.0f;
            pose.legRPitch = -10.0f;
            return pose;
        }
        case FigureMove::Dance: {
            // The sway runs at 1.1 cycles a second and the step at twice that. The lift uses the
            // step's absolute value, which gives four small bobs per sway.
            const float beat = std::sin(time * kTwoPi * 1.1f);
            const float step = std::sin(time * kTwoPi * 2.2f);
            pose.hipsRoll = 10.0f * beat;
            pose.hipsYaw = 15.0f * beat;
            pose.torsoYaw = -10.0f * beat;
            pose.headRoll = -8.0f * beat;
            pose.armLRaise = 120.0f + 40.0f * beat;
            pose.armRRaise = 120.0f - 40.0f * beat;
            pose.armLPitch = -20.0f;
            pose.armRPitch = -20.0f;
            // The clamps let one leg move at a time: a beat of 1 puts the left leg at -25 and
            // leaves the right at 0, a beat of -1 does the reverse.
            pose.legLPitch = -25.0f * std::max(0.0f, beat);
            pose.legRPitch = 25.0f * std::min(0.0f, beat);
            pose.lift = 0.05f * std::abs(step);
            return pose;
        }
        case FigureMove::Celebrate: {
            // A quick throw with the weapon hand, then both arms up and little jumps.
            constexpr float kThrow = 0.4f;
            // The throw ramps linearly: at 0.2 s t is 0.5, so the arm is at -85 and the torso at
            // 6.
            if (time < kThrow) {
                const float t = time / kThrow;
                pose.armLPitch = -170.0f * t;
                pose.torsoPitch = 12.0f * t;
                pose.legLPitch = -15.0f * t;
                pose.armRRaise = 15.0f;
                return pose;
            }
            // Taking off the throw's time starts the hops from the ground. The absolute value
            // makes two hops of each cycle, 1.8 a second.
            const float hop = std::abs(std::sin((time - kThrow) * kTwoPi * 0.9f));
            pose.armLRaise = 150.0f;
            pose.armRRaise = 150.0f;
            pose.armLPitch = -15.0f;
            pose.armRPitch = -15.0f;
            pose.torsoPitch = -8.0f;
            pose.headPitch = -12.0f;
            pose.legLPitch = -12.0f * hop;
            pose.legRPitch = -12.0f * hop;
            pose.lift = 0.25f * hop;
            return pose;
        }
    }
    return pose;
}

FigurePose BlendPoses(const FigurePose& from, const FigurePose& to, float weight) {
    // Clamping keeps the result between the two poses. With a weight of 0.25, an angle going from
    // 0 to 40 gives 10.
    const float w = std::clamp(weight, 0.0f, 1.0f);
    auto mix = [w](float a, float b) { return a + (b - a) * w; };
    FigurePose pose;
    pose.lift = mix(from.lift, to.lift);
    pose.bodyPitch = mix(from.bodyPitch, to.bodyPitch);
    pose.hipsYaw = mix(from.hipsYaw, to.hipsYaw);
    pose.hipsRoll = mix(from.hipsRoll, to.hipsRoll);
    pose.torsoPitch = mix(from.torsoPitch, to.torsoPitch);
    pose.torsoYaw = mix(from.torsoYaw, to.torsoYaw);
    pose.headPitch = mix(from.headPitch, to.headPitch);
    pose.headRoll = mix(from.headRoll, to.headRoll);
    pose.armLPitch = mix(from.armLPitch, to.armLPitch);
    pose.armLRaise = mix(from.armLRaise, to.armLRaise);
    pose.armRPitch = mix(from.armRPitch, to.armRPitch);
    pose.armRRaise = mix(from.armRRaise, to.armRRaise);
    pose.legLPitch = mix(from.legLPitch, to.legLPitch);
    pose.legRPitch = mix(from.legRPitch, to.legRPitch);
    return pose;
}

// Priority runs from falling through sitting and a triggered move to running or idling. If several
// triggers are set in one frame, the last one tested wins: walk over throw over dance.
FigureMove RunnerFigure::NextMove() {
    engine::Animator* animator = m_animator.Get();
    if (!animator) return FigureMove::Idle;
    // The finale's triggers are consumed here: the figure is their only reader.
    if (animator->ConsumeTrigger(GildrunConfig::AnimPlayerDance)) m_oneShot = FigureMove::Dance;
    // Not an else branch: a trigger that loses must still be consumed, or it could start its move
    // in a later frame.
    if (animator->ConsumeTrigger(GildrunConfig::AnimPlayerThrow)) {
        m_oneShot = FigureMove::Celebrate;
    }
    if (animator->ConsumeTrigger(GildrunConfig::AnimWalk)) m_oneShot = FigureMove::Walk;
    const bool moving = animator->GetBool(GildrunConfig::AnimPlayerStartMove);
    // Only the change from still to moving clears the triggered move. One triggered while the
    // runner is already moving therefore plays on, although the flag stays true.
    if (moving && !m_wasMoving) m_oneShot = FigureMove::Idle;
    m_wasMoving = moving;
    if (animator->GetBool(GildrunConfig::AnimPlayerDie)) return FigureMove::Fall;
    if (animator->GetBool(GildrunConfig::AnimPlayerSitting)) return FigureMove::Sit;
    // Idle doubles as the mark for no triggered move.
    if (m_oneShot != FigureMove::Idle) return m_oneShot;
    return moving ? FigureMove::Run : FigureMove::Idle;
}

void RunnerFigure::Update() {
    const float dt = engine::Time::DeltaTime();
    const FigureMove move = NextMove();
    if (move != m_move) {
        // A one-shot restarted by its trigger keeps its own clock from zero.
        m_from = m_pose;
        // The blend starts from the pose now on screen, even one caught halfway through an earlier
        // blend, so the joints do not jump.
        m_blend = 0.0f;
        m_moveTime = 0.0f;
        m_move = move;
    }
    m_moveTime += dt;
    // At 60 frames a second each frame adds about 0.083, so a blend is complete after about 12
    // frames.
    m_blend = std::min(1.0f, m_blend + dt / kBlendSeconds);
    const float speed = GildrunConfig::RoadSpeed * GildrunConfig::GamePlaySpeed;
    const float cycles = move == FigureMove::Walk ? 0.35f : 1.0f;
    // The phase advances in every move and is not reset on a change, so going from run to walk
    // carries on the same step. The wrap keeps it within one cycle.
    m_phase = std::fmod(m_phase + dt * kTwoPi * cycles * speed / kStride, kTwoPi);
    m_pose = BlendPoses(m_from, PoseFor(move, m_phase, m_moveTime), m_blend);
    Apply();
}

void RunnerFigure::Apply() {
    const FigurePose& p = m_pose;
    Turn(m_root, p.bodyPitch, 0.0f, 0.0f);
    if (engine::GameObject* hips = m_hips.Get()) {
        engine::Transform& t = hips->transform();
        // The height is rebuilt from the rest height each time, so lifts never add up over frames.
        t.SetLocalPosition({0.0f, m_hipsHeight + p.lift, 0.0f});
        t.SetLocalEulerAngles({0.0f, p.hipsYaw, p.hipsRoll});
    }
    Turn(m_torso, p.torsoPitch, p.torsoYaw, 0.0f);
    Turn(m_head, p.headPitch, 0.0f, p.headRoll);
    Turn(m_armL, p.armLPitch, 0.0f, p.armLRaise);
    // The raise is negated so that equal values spread both arms outwards.
    Turn(m_armR, p.armRPitch, 0.0f, -p.armRRaise);
    Turn(m_legL, p.legLPitch, 0.0f, 0.0f);
    Turn(m_legR, p.legRPitch, 0.0f, 0.0f);
}

}  // namespace Harbix::Gildrun
