#pragma once
// The finale's camera work and the staircase of the new end road: durations, framings and the
// camera's template poses. Positions named in the finale's frame go through FinaleTuning.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/anim/animation_curve.h"
#include "game/rules/finale_tuning.h"

namespace Harbix::Gildrun::CinematicTuning {

// Weapon choice: scores from kWeaponFirstMin to kWeaponSecondMin - 1 take weapon 0, up to
// kWeaponThirdMin - 1 weapon 1, anything else weapon 2.
inline constexpr int kWeaponFirstMin = 50;
inline constexpr int kWeaponSecondMin = 100;
inline constexpr int kWeaponThirdMin = 150;

// Finale start: the camera closes in on the runner holding the weapon.
inline constexpr float kFinaleStartMove = 0.2f;
// Throw framing: the end road and the camera settle together, then the camera pulls back.
inline constexpr float kThrowSettle = 2.5f;
inline constexpr float kThrowPullBack = 0.5f;
inline constexpr glm::vec3 kOverviewPosition = FinaleTuning::ToScene({0.0f, 0.0f, -40.0f});
inline constexpr glm::vec3 kOverviewEuler{19.0f, 0.0f, 0.0f};
// Flight: the camera drops behind the weapon, then rides along the road kFlightTrail behind
// where it lands.
inline constexpr float kFlightLead = 0.6f;
inline constexpr glm::vec3 kFlightPosition = FinaleTuning::ToScene({0.0f, 2.1f, -35.0f});
inline constexpr glm::vec3 kWaterFlightPosition = FinaleTuning::ToScene({0.0f, -8.0f, 20.0f});
inline constexpr float kFlightTrail = 20.0f;
// The flight's duration: smoothSpeed x force / kFlightDivisor + kFlightBase.
inline constexpr float kFlightDivisor = 356.74f;
inline constexpr float kFlightBase = 3.0f;
inline constexpr float kSmoothSpeed = 0.125f;
// Weapon stop: the push that tips it over the end of the road.
inline constexpr glm::vec3 kStopPush{0.0f, 0.0f, 400.0f};
// Final framing.
inline constexpr float kResetMove = 2.0f;
// Steps framing: the camera's target sits above and behind the step reached.
inline constexpr glm::vec3 kStepsCameraOffset{0.0f, 5.0f, -15.0f};
// The closing dance hands over to the reward popups this long after it starts.
inline constexpr float kDelayShowProgess = 3.0f;

// The game camera's template poses (local to the scene root, where the camera lives).
// Finale start, while the player aims: high behind the runner and to its right, looking down the
// road, so the whole balloon row is in view and the runner stands small at the left, just above
// the aiming gauge at the bottom, at every phone shape (9:16 to 9:20, and 3:4).
inline constexpr glm::vec3 kPositionEnd{2.0f, 5.5f, -10.0f};
inline constexpr glm::vec3 kRotationEnd{23.0f, 0.0f, 0.0f};
// While the weapon is thrown and the end road settles: the same framing held.
inline constexpr glm::vec3 kPositionThrow = kPositionEnd;
inline constexpr glm::vec3 kRotationThrow = kRotationEnd;
// The flight along the road starts slow and lands softly.
inline engine::AnimationCurve FlightEase() {
    return engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
}

// The water under the road: a wide sheet riding with the camera until the throw leaves it.
inline constexpr glm::vec3 kWaterWorldPosition{0.0f, -2.0f, 40.0f};
inline constexpr glm::vec3 kWaterSize{240.0f, 0.02f, 240.0f};
inline constexpr glm::vec4 kWaterColor{0.20f, 0.55f, 0.85f, 1.0f};

// The staircase rig: the framing path takes as long as the runner's climb.
inline constexpr float kRigPathDuration = 3.0f;
// How quickly the rig turns towards what it watches (per second; higher is snappier).
inline constexpr float kRigLookSharpness = 5.0f;
// Where the rig watches on the runner: about its chest.
inline constexpr glm::vec3 kRigLookOffset{0.0f, 1.2f, 0.0f};

// Staircase.
inline constexpr int kStepCount = 30;
inline constexpr float kStepDepth = 2.0f;
inline constexpr float kStepRise = 0.3f;
inline constexpr int kBaseDistance = 10;
inline constexpr int kDistancePerLevel = 3;
// A stored distance level beyond this is taken as this, so the step numbers stay in range.
inline constexpr int kMaxDistanceLevel = 100000;
// The runner stands this far above and in front of the step it climbs to.
inline constexpr glm::vec3 kClimbOffset{0.0f, 0.75f, -0.7f};
inline constexpr float kClimbDuration = 3.0f;
// A step counts as reached once the runner is this close to its centre along z.
inline constexpr float kStepReach = 2.0f;

// The staircase on the end road: the road stops 2 s (26 units) after the end road's origin has
// reached the runner, so a first step at this local z rests just ahead of the stopped runner.
inline constexpr float kStaircaseLocalZ = 28.5f;
// The first step's origin; its tread is kClimbOffset.y above it, 0.3 above the road.
inline constexpr float kFirstStepLocalY = -0.45f;
inline constexpr glm::vec3 kStepSize{6.0f, 0.6f, 2.0f};
// Step colours when lit: from a dark bronze to bright gold along the climb.
inline constexpr glm::vec4 kStepDark{0.32f, 0.20f, 0.12f, 1.0f};
inline constexpr glm::vec4 kStepGold{1.00f, 0.84f, 0.25f, 1.0f};
inline constexpr glm::vec4 kStepUnlit{0.55f, 0.55f, 0.62f, 1.0f};

// The staircase's payoff: the counter counts each step's share down while the step pops, then the
// result grows over the step reached and confetti bursts around it.
inline constexpr float kStepCountDown = 0.25f;
inline constexpr glm::vec3 kStepPop{0.08f, 0.35f, 0.08f};
inline constexpr float kStepPopDuration = 0.35f;
// Over the runner's head and a little towards the camera, so the runner never covers it.
inline constexpr glm::vec3 kRevealOffset{0.0f, 4.5f, -0.6f};
inline constexpr float kRevealGrow = 0.45f;
inline constexpr float kConfettiFlight = 1.8f;
inline constexpr float kConfettiSpread = 3.2f;
inline constexpr float kConfettiJump = 2.2f;

}  // namespace Harbix::Gildrun::CinematicTuning
