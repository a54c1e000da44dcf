// What the world keeps per object instead of recomputing it. Each check compares the kept answer
// with the one worked out from scratch.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Handle;
using engine::World;

TEST(HierarchyStateTest, the_object_list_stays_exact_over_rounds_of_destroying_and_creating) {
    World world;
    std::vector<Handle<GameObject>> alive;
    std::vector<Handle<GameObject>> gone;
    int created = 0;
    auto create = [&](int n) {
        for (int i = 0; i < n; ++i) {
            GameObject* o = GameObject::Create("o" + std::to_string(created++));
            if (i % 3 == 0) GameObject::Create("child", o);  // destroyed with its parent
            alive.emplace_back(o);
        }
    };
    create(40);
    world.Tick(1.0f / 60);
    for (int round = 0; round < 5; ++round) {
        // Every other survivor goes, from both ends of the list, then new ones arrive.
        std::vector<Handle<GameObject>> kept;
        for (std::size_t i = 0; i < alive.size(); ++i) {
            if ((i + static_cast<std::size_t>(round)) % 2 == 0) {
                if (round % 2 == 0)
                    GameObject::Destroy(alive[i].Get());
                else
                    world.DestroyImmediate(alive[i].Get());
                gone.push_back(alive[i]);
            } else {
                kept.push_back(alive[i]);
            }
        }
        alive = kept;
        create(15);
        world.Tick(1.0f / 60);

        for (const auto& h : gone) EXPECT_EQ(h.Get(), nullptr) << "round " << round;
        std::set<const GameObject*> roots;
        for (const auto& o : world.Objects()) {
            ASSERT_NE(o, nullptr);
            if (!o->transform().Parent()) roots.insert(o.get());
        }
        std::set<const GameObject*> expected;
        for (const auto& h : alive) expected.insert(h.Get());
        EXPECT_EQ(roots, expected) << "round " << round;
    }
}

}  // namespace
