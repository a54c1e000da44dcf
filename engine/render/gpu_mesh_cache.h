#pragma once
// The generated meshes on the GPU, built once per kind at unit size (the model matrix scales
// them). Capsules keep their round caps, so they are cached per height-to-width ratio.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/gl_program.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

struct MeshData;

struct GpuMesh {
    GlName vertexArray;
    GlName vertices;
    GlName indices;
    GLsizei indexCount = 0;
    // The size the mesh was built at; the model matrix scales by size / builtSize.
    glm::vec3 builtSize{1.0f};
};

// Uploads a mesh in the layout every shader of the renderer reads (position, normal, uv).
// Requires a current GL context.
GpuMesh UploadMesh(const MeshData& data, glm::vec3 builtSize);

class GpuMeshCache {
  public:
    // Requires a current GL context.
    const GpuMesh& Get(MeshKind kind, glm::vec3 size);
    std::size_t Count() const { return m_meshes.size(); }

  private:
    struct Entry {
        MeshKind kind;
        int ratioStep;  // capsules only
        GpuMesh mesh;
    };
    std::vector<Entry> m_meshes;
};

}  // namespace engine
