/*
 * Builds each kind of mesh at a given size and checks its geometry without a GL context. A table
 * of cases drives two parameterised tests, one for vertex counts, normals and bounds, the other
 * for triangle winding. Separate tests cover the facing of flat meshes, the tube of a capsule and
 * sizes of zero. Meshes are expected to be centred on the origin.
 */
#include "engine/render/mesh_factory.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace engine {
namespace {

struct MeshCase {
    const char* name;
    MeshKind kind;
    glm::vec3 size;
    std::size_t vertices;
    bool closed;  // convex and closed around the origin
};

constexpr int S = MeshFactory::kSegments;
constexpr int R = MeshFactory::kRings;

const MeshCase kCases[] = {
    {"box", MeshKind::Box, {2.6f, 2.2f, 0.1f}, 24, true},
    {"cylinder", MeshKind::Cylinder, {1.1f, 0.15f, 1.1f}, 2 * (S + 1) + 2 * (S + 2), true},
    {"sphere", MeshKind::Sphere, {0.5f, 0.5f, 0.5f}, (R + 1) * (S + 1), true},
    {"flattened_sphere", MeshKind::Sphere, {2.0f, 0.5f, 1.0f}, (R + 1) * (S + 1), true},
    {"capsule", MeshKind::Capsule, {0.9f, 2.0f, 0.9f}, (R + 2) * (S + 1), true},
    {"short_capsule_is_a_sphere", MeshKind::Capsule, {1.0f, 0.6f, 1.0f}, (R + 1) * (S + 1), true},
    {"plane", MeshKind::Plane, {3.0f, 0.02f, 40.0f}, 4, false},
    {"quad", MeshKind::Quad, {2.0f, 0.3f, 0.0f}, 4, false},
};

class MeshFactoryTest : public ::testing::TestWithParam<MeshCase> {};

TEST_P(MeshFactoryTest, vertices_normals_and_bounds_fit_the_requested_size) {
    const MeshCase& c = GetParam();
    const MeshData mesh = MeshFactory::Build(c.kind, c.size);
    EXPECT_EQ(mesh.vertices.size(), c.vertices);
    for (const MeshVertex& v : mesh.vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        EXPECT_GE(v.uv.x, 0.0f);
        EXPECT_LE(v.uv.x, 1.0f);
    }
    glm::vec3 expected = c.size * 0.5f;
    // A plane ignores the thickness it is given: for a height of 0.02 the bounds must be 0 and not
    // 0.01.
    if (c.kind == MeshKind::Plane) expected.y = 0.0f;
    if (c.kind == MeshKind::Quad) expected.z = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(mesh.boundsMax[axis], expected[axis], 1e-3f) << "axis " << axis;
        EXPECT_NEAR(mesh.boundsMin[axis], -expected[axis], 1e-3f) << "axis " << axis;
    }
}

TEST_P(MeshFactoryTest, triangles_wind_outwards_with_their_normals) {
    const MeshCase& c = GetParam();
    const MeshData mesh = MeshFactory::Build(c.kind, c.size);
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        // Indices are checked before use, because operator[] on the vertex list does not check
        // them.
        ASSERT_LT(mesh.indices[i], mesh.vertices.size());
        ASSERT_LT(mesh.indices[i + 1], mesh.vertices.size());
        ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& d = mesh.vertices[mesh.indices[i + 2]];
        const glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
        // The cross product points to the side from which the corners run counter-clockwise. The
        // strict comparison also rejects triangles without area, such as collapsed ones at the
        // pole of a sphere.
        ASSERT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0.0f) << "triangle " << i / 3;
        if (c.closed) {
            // On a convex body around the origin the centroid itself points outwards. This catches
            // a mesh whose winding and normals are both reversed, which the check above would
            // accept.
            const glm::vec3 centroid = (a.position + b.position + d.position) / 3.0f;
            ASSERT_GT(glm::dot(face, centroid), 0.0f) << "triangle " << i / 3 << " faces inwards";
        }
    }
}

// The case name becomes the suffix of the test name, so names must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, MeshFactoryTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeshFactory, flat_meshes_face_up_and_towards_the_camera) {
    for (const MeshVertex& v : MeshFactory::Build(MeshKind::Plane, glm::vec3(1.0f)).vertices) {
        EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
    }
    for (const MeshVertex& v : MeshFactory::Build(MeshKind::Quad, glm::vec3(1.0f)).vertices) {
        // Cameras look along +z when unrotated, so a normal of -z faces them.
        EXPECT_EQ(v.normal, glm::vec3(0, 0, -1));
    }
}

TEST(MeshFactory, a_capsule_keeps_a_straight_tube_between_round_caps) {
    // With height 3 and radius 0.5 the caps start at y = 1.5 - 0.5 = 1 and -1. Only the two rings
    // that bound the tube lie in that range, which gives 2 * (S + 1) vertices.
    const MeshData mesh = MeshFactory::Build(MeshKind::Capsule, {1.0f, 3.0f, 1.0f});
    int tube = 0;
    for (const MeshVertex& v : mesh.vertices) {
        // Between the caps (|y| <= 1) the surface is a cylinder of radius 0.5.
        if (std::fabs(v.position.y) <= 1.0f + 1e-4f) {
            ++tube;
            EXPECT_NEAR(glm::length(glm::vec2(v.position.x, v.position.z)), 0.5f, 1e-4f);
            EXPECT_NEAR(v.normal.y, 0.0f, 1e-4f);
        }
    }
    EXPECT_EQ(tube, 2 * (S + 1));
}

TEST(MeshFactory, a_zero_size_still_builds_finite_normals) {
    // Normalising a zero-length vector would give NaN, and EXPECT_NEAR fails on NaN. Plane and
    // quad are left out, as their normals are fixed directions.
    for (MeshKind kind : {MeshKind::Box, MeshKind::Cylinder, MeshKind::Sphere, MeshKind::Capsule}) {
        const MeshData mesh = MeshFactory::Build(kind, glm::vec3(0.0f));
        for (const MeshVertex& v : mesh.vertices) {
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
        }
    }
}

}  // namespace
}  // namespace engine
