// What the world keeps per object instead of recomputing it: whether the object is active in the
// hierarchy, and where the world's object list holds it. Each check compares the kept answer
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

bool WalkedActive(const GameObject& object) {
    for (const engine::Transform* t = &object.transform(); t; t = t->Parent()) {
        if (!t->gameObject().ActiveSelf()) return false;
    }
    return true;
}

void ExpectActiveStatesExact(const World& world, const std::string& after) {
    for (const auto& o : world.Objects()) {
        if (!o) continue;
        EXPECT_EQ(o->ActiveInHierarchy(), WalkedActive(*o)) << o->Name() << " after " << after;
    }
}

// root
//   a
//     b
//       c
//     d
//   e
// f (a second root)
struct Tree {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* b = GameObject::Create("b", a);
    GameObject* c = GameObject::Create("c", b);
    GameObject* d = GameObject::Create("d", a);
    GameObject* e = GameObject::Create("e", root);
    GameObject* f = GameObject::Create("f");
};

TEST(HierarchyStateTest, active_in_hierarchy_follows_every_change_of_state_or_parent) {
    World world;
    Tree t;
    struct Step {
        const char* what;
        void (*apply)(Tree&);
    };
    const Step steps[] = {
        {"deactivate a", [](Tree& t) { t.a->SetActive(false); }},
        {"deactivate b under inactive a", [](Tree& t) { t.b->SetActive(false); }},
        {"reactivate a, b stays off", [](Tree& t) { t.a->SetActive(true); }},
        {"move c (under off b) to f",
         [](Tree& t) { t.c->transform().SetParent(&t.f->transform()); }},
        {"deactivate f", [](Tree& t) { t.f->SetActive(false); }},
        {"move b subtree under off f",
         [](Tree& t) { t.b->transform().SetParent(&t.f->transform()); }},
        {"b on under off f", [](Tree& t) { t.b->SetActive(true); }},
        {"f on again", [](Tree& t) { t.f->SetActive(true); }},
        {"c becomes a root", [](Tree& t) { t.c->transform().SetParent(nullptr); }},
        {"deactivate root", [](Tree& t) { t.root->SetActive(false); }},
        {"f under off root", [](Tree& t) { t.f->transform().SetParent(&t.d->transform()); }},
        {"root on", [](Tree& t) { t.root->SetActive(true); }},
        {"destroy a at once", [](Tree& t) { World::Current().DestroyImmediate(t.a); }},
    };
    ExpectActiveStatesExact(world, "building");
    for (const Step& step : steps) {
        step.apply(t);
        ExpectActiveStatesExact(world, step.what);
    }
}

// Changes the state of other objects from inside its hooks, and records what it saw there.
class Meddler : public Component {
  public:
    GameObject* toggle = nullptr;
    GameObject* moveUnder = nullptr;
    Handle<GameObject> watched;  // the world may destroy it first when it goes
    std::vector<bool> seen;
    void OnEnable() override {
        GameObject* w = watched.Get();
        if (!w) return;
        toggle->SetActive(!toggle->ActiveSelf());
        w->transform().SetParent(&moveUnder->transform());
        seen.push_back(w->ActiveInHierarchy() == WalkedActive(*w));
    }
    void OnDisable() override {
        if (GameObject* w = watched.Get())
            seen.push_back(w->ActiveInHierarchy() == WalkedActive(*w));
    }
};

TEST(HierarchyStateTest, hooks_that_change_the_tree_see_and_leave_exact_states) {
    World world;
    Tree t;
    t.e->SetActive(false);
    Meddler* meddler;
    {
        World::BuildScope scope;  // its hooks wait for the fields
        meddler = t.b->AddComponent<Meddler>();
        meddler->toggle = t.e;
        meddler->moveUnder = t.e;
        meddler->watched = t.f;
    }  // OnEnable: e on, f under e
    EXPECT_TRUE(t.f->ActiveInHierarchy());
    ExpectActiveStatesExact(world, "the first OnEnable");
    t.a->SetActive(false);  // OnDisable of b's meddler
    ExpectActiveStatesExact(world, "deactivating a");
    t.a->SetActive(true);  // OnEnable again: e off, f (under e) off with it
    ExpectActiveStatesExact(world, "reactivating a");
    EXPECT_FALSE(t.f->ActiveInHierarchy());
    ASSERT_EQ(meddler->seen.size(), 3u);
    for (bool exact : meddler->seen) EXPECT_TRUE(exact);
}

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
