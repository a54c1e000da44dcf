/*
 * Turns CPU mesh data into GL buffers and keeps the results for reuse. Get reduces a request to a
 * kind and, for capsules, a rounded height-to-width step, then searches the entries and builds and
 * uploads a mesh only on a miss. Entries are not evicted, so the step's upper limit also bounds
 * how many capsules can pile up.
 */
#include "engine/render/gpu_mesh_cache.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/mesh_factory.h"

namespace engine {
namespace {

constexpr float kRatioStep = 0.1f;
constexpr int kMaxRatioStep = 100;

}  // namespace

// The vertex array records the attribute layout and the index buffer, so a draw only has to bind
// the vertex array.
GpuMesh UploadMesh(const MeshData& data, glm::vec3 builtSize) {
    GpuMesh mesh;
    mesh.builtSize = builtSize;
    mesh.vertexArray = GlName(GlName::Kind::VertexArray);
    mesh.vertices = GlName(GlName::Kind::Buffer);
    mesh.indices = GlName(GlName::Kind::Buffer);
    glBindVertexArray(mesh.vertexArray.Id());
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices.Id());
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // This binding is stored in the bound vertex array, so it must come after glBindVertexArray.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.Id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    // Meshes have no vertex colour: attribute 3 stays a constant the pass sets to white.
    glDisableVertexAttribArray(3);
    // Unbound so that a later index buffer binding cannot change this mesh.
    glBindVertexArray(0);
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    return mesh;
}

// The reference points into a vector: a later Get that adds a mesh can invalidate it, so don't
// hold it across calls.
const GpuMesh& GpuMeshCache::Get(MeshKind kind, glm::vec3 size) {
    int ratioStep = 0;
    if (kind == MeshKind::Capsule) {
        const float width = std::max(std::max(std::fabs(size.x), std::fabs(size.z)), 1e-4f);
        // A capsule of size (1, 2.04, 1) has ratio 2.04, which rounds to step 20 and is built at
        // (1, 2, 1); scaling by size / builtSize then stretches it by 1.02 in y.
        const float ratio = std::fabs(size.y) / width;
        ratioStep = std::clamp(static_cast<int>(std::lround(ratio / kRatioStep)), 1, kMaxRatioStep);
    }
    for (const Entry& e : m_meshes) {
        if (e.kind == kind && e.ratioStep == ratioStep) return e.mesh;
    }
    const glm::vec3 built =
        kind == MeshKind::Capsule ? glm::vec3(1.0f, kRatioStep * ratioStep, 1.0f) : glm::vec3(1.0f);
    m_meshes.push_back({kind, ratioStep, UploadMesh(MeshFactory::Build(kind, built), built)});
    return m_meshes.back().mesh;
}

}  // namespace engine
