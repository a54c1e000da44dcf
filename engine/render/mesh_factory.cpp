#include "engine/render/mesh_factory.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

class Builder {
  public:
    explicit Builder(MeshData& mesh) : m_mesh(mesh) {}

    std::uint16_t Vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        m_mesh.vertices.push_back({p, glm::normalize(n), uv});
        return static_cast<std::uint16_t>(m_mesh.vertices.size() - 1);
    }
    // Emits a, b, c wound so that the face normal agrees with the vertex normals.
    void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
        const auto& v = m_mesh.vertices;
        const glm::vec3 face =
            glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
        const glm::vec3 normal = v[a].normal + v[b].normal + v[c].normal;
        if (glm::dot(face, face) < 1e-14f) return;  // degenerate (a pole's sliver)
        if (glm::dot(face, normal) < 0.0f) std::swap(b, c);
        m_mesh.indices.insert(m_mesh.indices.end(), {a, b, c});
    }
    void Quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

  private:
    MeshData& m_mesh;
};

void BuildBox(Builder& b, glm::vec3 h) {
    // One face per axis and sign, with its own vertices so the normals stay flat.
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            const int u = (axis + 1) % 3;
            const int v = (axis + 2) % 3;
            glm::vec3 n(0.0f);
            n[axis] = sign;
            std::uint16_t corner[4];
            const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int i = 0; i < 4; ++i) {
                glm::vec3 p(0.0f);
                p[axis] = sign * h[axis];
                p[u] = (uvs[i].x * 2.0f - 1.0f) * h[u];
                p[v] = (uvs[i].y * 2.0f - 1.0f) * h[v];
                corner[i] = b.Vertex(p, n, uvs[i]);
            }
            b.Quad(corner[0], corner[1], corner[2], corner[3]);
        }
    }
}

// A disc cap of an elliptic cylinder at height y, facing up (+1) or down (-1).
void BuildCap(Builder& b, glm::vec3 h, float y, float facing) {
    const glm::vec3 n(0.0f, facing, 0.0f);
    const std::uint16_t centre = b.Vertex({0.0f, y, 0.0f}, n, {0.5f, 0.5f});
    std::uint16_t previous = 0;
    for (int i = 0; i <= MeshFactory::kSegments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / MeshFactory::kSegments;
        const float c = std::cos(a);
        const float s = std::sin(a);
        const std::uint16_t current =
            b.Vertex({c * h.x, y, s * h.z}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
        if (i > 0) b.Triangle(centre, previous, current);
        previous = current;
    }
}

// Rows of vertices around the y axis; each row is (angle from the top pole, height offset).
// Sphere and capsule share it: the capsule's equator is two rows a cylinder apart.
void BuildLathe(Builder& b, glm::vec3 radii, float halfCylinder) {
    std::vector<std::uint16_t> previousRow;
    std::vector<std::uint16_t> row;
    const int rings = MeshFactory::kRings;
    const int rows = halfCylinder > 0.0f ? rings + 2 : rings + 1;
    for (int r = 0; r < rows; ++r) {
        // With a cylinder, the equator row repeats: once at the top half, once at the bottom.
        int ring = r;
        float offset = 0.0f;
        if (halfCylinder > 0.0f) {
            const bool bottom = r > rings / 2;
            ring = bottom ? r - 1 : r;
            offset = bottom ? -halfCylinder : halfCylinder;
        }
        const float theta = kPi * static_cast<float>(ring) / rings;
        const float st = std::sin(theta);
        const float ct = std::cos(theta);
        row.clear();
        for (int i = 0; i <= MeshFactory::kSegments; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / MeshFactory::kSegments;
            const glm::vec3 unit(st * std::cos(a), ct, st * std::sin(a));
            const glm::vec3 p = unit * radii + glm::vec3(0.0f, offset, 0.0f);
            // An ellipsoid's normal: the gradient of its implicit form.
            const glm::vec3 n = unit / radii;
            const float v = 1.0f - static_cast<float>(r) / static_cast<float>(rows - 1);
            row.push_back(b.Vertex(p, n, {static_cast<float>(i) / MeshFactory::kSegments, v}));
        }
        if (!previousRow.empty()) {
            for (int i = 0; i < MeshFactory::kSegments; ++i) {
                b.Quad(previousRow[i], previousRow[i + 1], row[i + 1], row[i]);
            }
        }
        previousRow.swap(row);
    }
}

void BuildCylinder(Builder& b, glm::vec3 h) {
    std::uint16_t previousTop = 0;
    std::uint16_t previousBottom = 0;
    for (int i = 0; i <= MeshFactory::kSegments; ++i) {
        const float u = static_cast<float>(i) / MeshFactory::kSegments;
        const float a = 2.0f * kPi * u;
        const float c = std::cos(a);
        const float s = std::sin(a);
        const glm::vec3 n(c / h.x, 0.0f, s / h.z);
        const std::uint16_t top = b.Vertex({c * h.x, h.y, s * h.z}, n, {u, 1.0f});
        const std::uint16_t bottom = b.Vertex({c * h.x, -h.y, s * h.z}, n, {u, 0.0f});
        if (i > 0) b.Quad(previousBottom, bottom, top, previousTop);
        previousTop = top;
        previousBottom = bottom;
    }
    BuildCap(b, h, h.y, 1.0f);
    BuildCap(b, h, -h.y, -1.0f);
}

void BuildFlat(Builder& b, glm::vec3 h, bool plane) {
    const glm::vec3 n = plane ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, -1);
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::uint16_t corner[4];
    for (int i = 0; i < 4; ++i) {
        const float x = (uvs[i].x * 2.0f - 1.0f) * h.x;
        const glm::vec3 p = plane ? glm::vec3(x, 0.0f, (uvs[i].y * 2.0f - 1.0f) * h.z)
                                  : glm::vec3(x, (uvs[i].y * 2.0f - 1.0f) * h.y, 0.0f);
        corner[i] = b.Vertex(p, n, uvs[i]);
    }
    b.Quad(corner[0], corner[1], corner[2], corner[3]);
}

}  // namespace

MeshData MeshFactory::Build(MeshKind kind, glm::vec3 size) {
    MeshData mesh;
    // A zero extent would make a normal divide by zero; keep a sliver instead.
    const glm::vec3 h = glm::max(glm::abs(size) * 0.5f, glm::vec3(1e-4f));
    Builder b(mesh);
    switch (kind) {
        case MeshKind::Box:
            BuildBox(b, h);
            break;
        case MeshKind::Cylinder:
            BuildCylinder(b, h);
            break;
        case MeshKind::Sphere:
            BuildLathe(b, h, 0.0f);
            break;
        case MeshKind::Capsule: {
            // Caps as round as the narrower side allows; what is left of the height is the tube.
            const float capRadius = std::min(std::min(h.x, h.z), h.y);
            BuildLathe(b, {h.x, capRadius, h.z}, h.y - capRadius);
            break;
        }
        case MeshKind::Plane:
            BuildFlat(b, h, true);
            break;
        case MeshKind::Quad:
            BuildFlat(b, h, false);
            break;
    }
    if (!mesh.vertices.empty()) {
        mesh.boundsMin = mesh.boundsMax = mesh.vertices.front().position;
        for (const MeshVertex& v : mesh.vertices) {
            mesh.boundsMin = glm::min(mesh.boundsMin, v.position);
            mesh.boundsMax = glm::max(mesh.boundsMax, v.position);
        }
    }
    return mesh;
}

}  // namespace engine
