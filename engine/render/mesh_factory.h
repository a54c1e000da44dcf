#pragma once
// The generated low-poly meshes, built on the CPU: centred on the origin and spanning `size`
// (Plane: in XZ facing +y; Quad: in XY facing -z, towards a camera looking along +z). Triangles
// wind so that (b - a) x (c - a) points out of the surface.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/mesh_renderer.h"

namespace engine {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
};

class MeshFactory {
  public:
    // Round meshes use this many segments around their axis.
    static constexpr int kSegments = 16;
    static constexpr int kRings = 8;

    static MeshData Build(MeshKind kind, glm::vec3 size);
};

}  // namespace engine
