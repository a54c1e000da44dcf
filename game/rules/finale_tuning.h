#pragma once
// Where the finale happens and how it feels. The finale's choreography names fixed positions in
// a frame whose road surface lies 6 units lower and whose runner stands 29.68 units further back
// than ours; ToScene brings such a position into our scene (road surface y 0, runner at z 0).
// Each finale piece keeps its own section below.
#include <glm/vec3.hpp>

namespace Harbix::Gildrun::FinaleTuning {

inline constexpr glm::vec3 kSceneOffset{0.0f, 6.0f, 29.68f};

constexpr glm::vec3 ToScene(const glm::vec3& finalePosition) {
    return finalePosition + kSceneOffset;
}
constexpr float ToSceneZ(float finaleZ) {
    return finaleZ + kSceneOffset.z;
}

// The end road, once the runner is on it, is taken off the scrolling road (re-parented to the
// scene root, keeping its world position) and eased to this world z: the runner stands a little
// way onto it.
inline constexpr float kEndRoadRestZ = -6.0f;

// Balloon row: enough balloons that the furthest throw of a low strength level still lands among
// them (a force index reaches 33 + 2 x strength, and strength adds balloons only above level 3).
// The template's first balloon and plate sit this far along the end road (local z,
// from its origin), each next one kBalloonSpacing further; balloons float kBalloonHeight above
// the road surface.
inline constexpr int kTemplateBalloons = 40;
inline constexpr float kFirstBalloonLocalZ = 14.0f;
inline constexpr float kBalloonSpacing = 9.66f;
inline constexpr float kBalloonHeight = 1.6f;

// World z of balloon i once the end road is at rest.
constexpr float BalloonWorldZ(int i) {
    return kEndRoadRestZ + kFirstBalloonLocalZ + kBalloonSpacing * static_cast<float>(i);
}

}  // namespace Harbix::Gildrun::FinaleTuning
