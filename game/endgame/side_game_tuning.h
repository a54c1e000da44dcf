#pragma once
// The throw popup's feel: how far each force entry throws, the needle's travel and bands, and
// the weapon-level popup's counting. Distances are road z in the finale's frame (FinaleTuning).
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/animation_curve.h"
#include "game/rules/finale_tuning.h"

namespace Harbix::Gildrun::SideGameTuning {

// Needle end angles (degrees about z); the band table below is built on them.
inline constexpr float kNeedleLimit = 43.5f;
inline constexpr float kBandWidth = 3.0f;
inline constexpr int kTopLevel = 15;
// Degrees of needle per percent of power shown under it.
inline constexpr float kDegreesPerPercent = 0.43f;

inline constexpr float kNeedleSpeed = 10.0f;
inline constexpr float kBaseThrowTime = 10.0f;
inline constexpr float kTimeAutoPick = 1.0f;

// Force entries the template carries, and how many the activation guarantees past 2 x strength.
inline constexpr int kBaseForceEntries = 34;
inline constexpr int kForceEntriesNeeded = 34;
inline constexpr int kForceEntriesGrown = 39;
// A strength level read from the preference store beyond this is taken as this: the list of
// distances grows with it.
inline constexpr int kMaxBaseStrength = 1000;

// A throw of entry i lands this far past balloon i, so it pops balloon i and no further one.
inline constexpr float kLandPastBalloon = 2.0f;

// Entry i: the flight ends at FinaleTuning::ToSceneZ(entry), just past balloon i at rest.
constexpr float ForceDefaultEntry(int i) {
    return FinaleTuning::BalloonWorldZ(i) + kLandPastBalloon - FinaleTuning::kSceneOffset.z;
}

inline std::vector<float> ForceDefaults() {
    std::vector<float> forces;
    forces.reserve(kBaseForceEntries);
    for (int i = 0; i < kBaseForceEntries; ++i) forces.push_back(ForceDefaultEntry(i));
    return forces;
}

// The throw: the real duration is m_time x force / kThrowTimeDivisor + kThrowTimeBase.
inline constexpr float kThrowTimeDivisor = 356.74f;
inline constexpr float kThrowTimeBase = 2.0f;
inline constexpr float kCameraLeadTime = 2.1f;
inline constexpr float kReleaseDelay = 0.5f;
inline constexpr float kFlightShortening = 0.1f;
inline constexpr float kSettleTime = 2.0f;
inline constexpr float kCameraResetHold = 3.5f;
// In the finale's frame: the weapon leaves the runner's hand here (x kept) and lands at
// (0, kLandY, force).
inline constexpr float kReleaseY = -3.8f;
inline constexpr float kReleaseZ = -29.68f;
inline constexpr float kLandY = -6.0f;
inline constexpr glm::vec3 kReleaseEuler{90.0f, 0.0f, 90.0f};
inline constexpr glm::vec3 kBrokeTorque{700.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 kSpinChildEuler{-90.0f, 0.0f, 0.0f};

// The flight eases out gently: quick off the hand, slowing as it comes down the road.
inline engine::AnimationCurve FlightEase() {
    return engine::AnimationCurve{engine::Keyframe{0.0f, 0.0f, 1.6f, 1.6f},
                                  engine::Keyframe{1.0f, 1.0f, 0.4f, 0.4f}};
}

// The weapon-level popup: the counter's top and the marks it passes on the way.
inline constexpr int kWeaponCountTop = 190;
inline constexpr int kWeaponCountLose = 50;
inline constexpr int kWeaponClassDecent = 100;
inline constexpr int kMaxMoneyFlights = 140;
inline constexpr int kMoneyImages = 30;
inline constexpr float kMoneyFlightTime = 0.4f;
inline constexpr float kShadowFadeTime = 0.3f;
inline constexpr int kTickMarks[3] = {50, 70, 140};

}  // namespace Harbix::Gildrun::SideGameTuning
