#pragma once
// The game's looks in one place: colours and shapes of the road's items, the runner's looks, pets
// and wings, as the renderer draws them (flat, friendly low-poly colours).
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/mesh_renderer.h"
#include "game/rules/gameplay_enums.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace Harbix::Gildrun::SceneLooks {

inline constexpr glm::vec4 kMoney{0.30f, 0.78f, 0.36f, 1.0f};
inline constexpr glm::vec4 kGain{0.98f, 0.80f, 0.22f, 1.0f};
inline constexpr glm::vec4 kLoss{0.90f, 0.30f, 0.28f, 1.0f};
inline constexpr glm::vec4 kSaw{0.93f, 0.27f, 0.10f, 1.0f};
// Hazard marking: the saw's edge and teeth, its warning sign.
inline constexpr glm::vec4 kHazardYellow{1.0f, 0.84f, 0.05f, 1.0f};
inline constexpr glm::vec4 kHazardDark{0.10f, 0.09f, 0.08f, 1.0f};
inline constexpr glm::vec4 kHazardStripe{0.95f, 0.12f, 0.10f, 0.6f};
inline constexpr glm::vec4 kRail{0.35f, 0.36f, 0.40f, 1.0f};
inline constexpr glm::vec4 kThief{0.20f, 0.20f, 0.26f, 1.0f};
inline constexpr glm::vec4 kSprings{0.30f, 0.60f, 0.95f, 1.0f};
inline constexpr glm::vec4 kRailing{0.95f, 0.55f, 0.15f, 1.0f};
inline constexpr glm::vec4 kSwingSeat{0.62f, 0.42f, 0.25f, 1.0f};
inline constexpr glm::vec4 kRope{0.85f, 0.78f, 0.60f, 1.0f};
inline constexpr glm::vec4 kDanceFloor{0.80f, 0.40f, 0.95f, 1.0f};
inline constexpr glm::vec4 kDirtyFloor{0.45f, 0.33f, 0.20f, 1.0f};
inline constexpr glm::vec4 kRichMan{0.95f, 0.85f, 0.40f, 1.0f};
inline constexpr glm::vec4 kTutorial{1.0f, 0.85f, 0.2f, 0.85f};
inline constexpr glm::vec4 kShadow{0.0f, 0.0f, 0.0f, 0.3f};
inline constexpr glm::vec4 kLaneLine{0.95f, 0.95f, 0.90f, 1.0f};
inline constexpr glm::vec4 kCurb{0.96f, 0.45f, 0.45f, 1.0f};
inline constexpr glm::vec4 kFinish{0.98f, 0.82f, 0.30f, 1.0f};
// The road reaches a little past the outer lanes (x = -3 and 3).
inline constexpr float kRoadWidth = 8.4f;

// Light and depth: the sky's gradient, the fog that fades the far road into the sky's horizon,
// the gentle rim light on lit meshes and the soft shadows under the runner and the road's items.
inline constexpr glm::vec3 kSkyTop{0.26f, 0.50f, 0.88f};
inline constexpr glm::vec3 kSkyHorizon{0.84f, 0.89f, 0.96f};
inline constexpr float kSkyTopElevation = 0.5f;  // the sine of the height where it is deepest
inline constexpr float kFogStart = 26.0f;        // view depth, world units
inline constexpr float kFogEnd = 90.0f;
inline constexpr glm::vec3 kRimColor{1.0f, 0.96f, 0.88f};
inline constexpr float kRim = 0.22f;
inline constexpr float kShadowOpacity = 0.4f;
inline constexpr float kRunnerShadowRadius = 0.62f;
// The radius of the soft shadow under a road item of this kind; 0: none (gates, floors, pads
// and rails lie on the road or span it).
float ShadowRadius(SoundType kind);

// A road plate's colour by its pool name ("Road_Purple", ...).
glm::vec4 RoadColor(std::string_view plateName);

struct Prop {
    engine::MeshKind mesh;
    glm::vec3 size;
    glm::vec4 color;
};
// The look of a collectable or prop kind.
Prop PropLook(SoundType kind);
// Gate panels: greens for gains, reds for losses, a shade per theme.
glm::vec4 GateColor(bool gains, std::size_t theme);
// The runner in a wealth look (0 Broke .. 3 Billionnaire), or one of the newer gameplay's ten.
glm::vec4 LookColor(std::size_t look);
glm::vec3 LookSize(std::size_t look);

// Creates the animator's parameters now (booleans false, triggers unset), so their first use in
// a run allocates nothing.
void PrimeAnimator(engine::Animator& animator, std::initializer_list<std::string_view> bools,
                   std::initializer_list<std::string_view> triggers);

// A child of parent (null: a root) drawn as mesh at local position.
engine::GameObject* Mesh(engine::GameObject* parent, std::string name, engine::MeshKind mesh,
                         glm::vec3 size, glm::vec4 color, glm::vec3 localPosition);
// Pets and wings, made from the parts the shop draws them with (game/profile/skin_shapes.h): the
// pet at catalogue position `index` with its walk cycle, the wings of AvatarID `index` flapping.
inline constexpr float kPetScale = 1.3f;
engine::GameObject* Pet(engine::GameObject* parent, std::string_view name, std::size_t index);
engine::GameObject* Wing(engine::GameObject* parent, std::string_view name, std::size_t index);
// Where the wings sit on a look of that size (its origin in its middle): high on the back, just
// behind it. The one place to move them.
glm::vec3 WingMount(glm::vec3 lookSize);

}  // namespace Harbix::Gildrun::SceneLooks
