/*
 * Checks the overlap test between boxes and spheres against a table of placed volumes. Make turns
 * each volume into a game object with a collider, the collider works out its shape in the world,
 * and the two shapes are compared. The cases share one world, but only the two shapes passed in
 * are compared, so volumes left over from earlier cases do not matter.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/world_shape.h"

namespace {

using engine::GameObject;

struct Volume {
    bool sphere;
    glm::vec3 position;
    glm::vec3 euler{0.0f};  // degrees
    glm::vec3 scale{1.0f};
    glm::vec3 size{1.0f};  // box edges, or x as the sphere radius
    glm::vec3 center{0.0f};
    // Set on the parent object, so it reaches the collider only through the hierarchy.
    float parentScale = 1.0f;
};

struct OverlapCase {
    const char* label;
    Volume a, b;
    bool overlap;
};

engine::Collider* Make(const Volume& v) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetLocalScale(glm::vec3(v.parentScale));
    GameObject* go = GameObject::Create("volume", parent);
    go->transform().SetPosition(v.position);
    go->transform().SetEulerAngles(v.euler);
    go->transform().SetLocalScale(v.scale);
    engine::Collider* c;
    if (v.sphere) {
        auto* s = go->AddComponent<engine::SphereCollider>();
        s->SetRadius(v.size.x);
        c = s;
    } else {
        auto* b = go->AddComponent<engine::BoxCollider>();
        b->SetSize(v.size);
        c = b;
    }
    c->SetCenter(v.center);
    return c;
}

TEST(WorldShapeTest, overlap_respects_position_rotation_scale_and_center) {
    // Turned 45 degrees about y, the long axis runs through (1, 0, -1). The box at (1.2, 0, -1.2)
    // is 1.7 out along it, within the half length of 2; the one at (1.2, 0, 1.2) is 1.7 off to the
    // side, beyond 0.1 + 0.71.
    const glm::vec3 longThin(4.0f, 1.0f, 0.2f);
    // A sphere at (0.8, 0.8) is 0.42 from the box corner (0.5, 0.5), inside its radius of 0.5, and
    // one at (0.9, 0.9) is 0.57 away. A unit box turned 45 degrees reaches x 0.71. The offset (1,
    // 0, 0) turned 90 degrees about y becomes (0, 0, -1), which is 0.8 from the other centre.
    const OverlapCase cases[] = {
        {"boxes just overlapping", {false, {0, 0, 0}}, {false, {0.9f, 0, 0}}, true},
        {"boxes apart", {false, {0, 0, 0}}, {false, {1.1f, 0, 0}}, false},
        {"scaled box reaches", {false, {0, 0, 0}, {}, {3, 1, 1}}, {false, {1.9f, 0, 0}}, true},
        {"rotated thin box misses across its diagonal (bounds overlap)",
         {false, {0, 0, 0}, {0, 45, 0}, {1, 1, 1}, longThin},
         {false, {1.2f, 0, 1.2f}},
         false},
        {"rotated thin box hits along its diagonal",
         {false, {0, 0, 0}, {0, 45, 0}, {1, 1, 1}, longThin},
         {false, {1.2f, 0, -1.2f}},
         true},
        {"sphere near a box corner",
         {true, {0.8f, 0.8f, 0}, {}, {1, 1, 1}, {0.5f, 0, 0}},
         {false, {0, 0, 0}},
         true},
        {"sphere just off a box corner (bounds overlap)",
         {true, {0.9f, 0.9f, 0}, {}, {1, 1, 1}, {0.5f, 0, 0}},
         {false, {0, 0, 0}},
         false},
        {"sphere meets the corner of a rotated box",
         {true, {0.85f, 0, 0}, {}, {1, 1, 1}, {0.2f, 0, 0}},
         {false, {0, 0, 0}, {0, 0, 45}},
         true},
        {"sphere misses the rotated box",
         {true, {0.95f, 0, 0}, {}, {1, 1, 1}, {0.2f, 0, 0}},
         {false, {0, 0, 0}, {0, 0, 45}},
         false},
        {"parent scale grows a sphere",
         {true, {0, 0, 0}, {}, {1, 1, 1}, {0.5f, 0, 0}, {0, 0, 0}, 2.0f},
         {true, {1.4f, 0, 0}, {}, {1, 1, 1}, {0.5f, 0, 0}},
         true},
        {"unscaled spheres apart",
         {true, {0, 0, 0}, {}, {1, 1, 1}, {0.5f, 0, 0}},
         {true, {1.4f, 0, 0}, {}, {1, 1, 1}, {0.5f, 0, 0}},
         false},
        {"center offset turns with the object",
         {true, {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0.5f, 0, 0}, {1, 0, 0}},
         {true, {0, 0, -1.8f}, {}, {1, 1, 1}, {0.5f, 0, 0}},
         true},
    };
    engine::World world;
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.label);
        const engine::WorldShape a = Make(c.a)->ComputeWorldShape();
        const engine::WorldShape b = Make(c.b)->ComputeWorldShape();
        EXPECT_EQ(engine::Overlaps(a, b), c.overlap);
        // The answer must not depend on the order of the shapes.
        EXPECT_EQ(engine::Overlaps(b, a), c.overlap);
    }
}

}  // namespace
