#pragma once
// What a 3D object looks like: a generated mesh with a colour (alpha for fades), lit or flat,
// with a texture offset for scrolling backgrounds. The renderer reads it; game code only sets it.
#include <cstdint>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"

namespace engine {

enum class MeshKind : std::uint8_t { Box, Cylinder, Sphere, Capsule, Plane, Quad };
enum class ShadowCastingMode : std::uint8_t { Off, On, ShadowsOnly };

class MeshRenderer : public Component {
  public:
    MeshKind mesh = MeshKind::Box;
    // Mesh size in local units before the transform's scale.
    glm::vec3 size{1.0f};
    glm::vec4 color{1.0f};
    bool lit = true;
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    glm::vec2 textureOffset{0.0f};

    std::string_view TypeName() const override { return "MeshRenderer"; }
};

}  // namespace engine
