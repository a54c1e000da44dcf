// Component queries answer from per-class caches instead of dynamic_cast. These tests hold every
// query to what dynamic_cast says, for base classes, interfaces, classes whose Component part is
// not at their start, virtual bases, and across destruction and memory reuse.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::World;

// Puts known mixes of small component classes on game objects and compares each typed lookup with
// a plain walk over the same components. ByDynamicCast does that walk and gives the expected list,
// and ExpectQueriesMatchDynamicCast holds both the single and the collecting query to it for one
// type. The tests run this check or compare exact pointers, so a right class with a wrong pointer
// offset fails too. GameObject::Create takes no world, so the fixture's World has to be alive
// before a test creates its first object.
class Clickable {  // an interface outside the Component tree
  public:
    virtual ~Clickable() = default;
    virtual int Click() = 0;
};
class Tagged {  // shared as a virtual base
  public:
    virtual ~Tagged() = default;
    int tag = 5;
};

class Plain : public Component {};
class Shape : public Component {
  public:
    int sides = 0;
};
class Box : public Shape {
  public:
    Box() { sides = 4; }
};
// The bases come in the opposite order to Button: here the interface lies behind the Component
// part, so it is the cast to Clickable that has to move the pointer.
class ClickBox : public Box, public Clickable {
  public:
    int Click() override { return 1; }
};
// The Component part sits after the interface, so casts must move the pointer.
class Button : public Clickable, public Shape {
  public:
    int Click() override { return 2; }
};
// Where a virtual base sits depends on the complete class, so the way from Component to Tagged
// found for TaggedShape can't be reused for TaggedButton.
class TaggedShape : public Shape, public virtual Tagged {};
class TaggedButton : public Button, public virtual Tagged {};

template <class T>
std::vector<T*> ByDynamicCast(const GameObject& object) {
    std::vector<T*> out;
    for (const auto& c : object.Components()) {
        // A component whose destruction was requested stays in the list until a tick removes it,
        // so the class test alone would expect too much.
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
    }
    return out;
}

template <class T>
void ExpectQueriesMatchDynamicCast(const std::vector<GameObject*>& objects, const char* type) {
    for (GameObject* object : objects) {
        const std::vector<T*> expected = ByDynamicCast<T>(*object);
        std::vector<T*> all;
        object->GetComponents<T>(all);
        // The pointers are already converted to T*, and the order counts as well: components must
        // come back in the order the object lists them.
        EXPECT_EQ(all, expected) << type << " on " << object->Name();
        EXPECT_EQ(object->GetComponent<T>(), expected.empty() ? nullptr : expected.front())
            << type << " on " << object->Name();
    }
}

void ExpectAllQueriesMatchDynamicCast(const std::vector<GameObject*>& objects) {
    ExpectQueriesMatchDynamicCast<Component>(objects, "Component");
    ExpectQueriesMatchDynamicCast<Plain>(objects, "Plain");
    ExpectQueriesMatchDynamicCast<Shape>(objects, "Shape");
    ExpectQueriesMatchDynamicCast<const Shape>(objects, "const Shape");
    ExpectQueriesMatchDynamicCast<Box>(objects, "Box");
    ExpectQueriesMatchDynamicCast<ClickBox>(objects, "ClickBox");
    ExpectQueriesMatchDynamicCast<Button>(objects, "Button");
    ExpectQueriesMatchDynamicCast<Clickable>(objects, "Clickable");
    ExpectQueriesMatchDynamicCast<Tagged>(objects, "Tagged");
    ExpectQueriesMatchDynamicCast<TaggedShape>(objects, "TaggedShape");
    ExpectQueriesMatchDynamicCast<TaggedButton>(objects, "TaggedButton");
}

class ComponentQueryTest : public ::testing::Test {
  protected:
    World world;
};

TEST_F(ComponentQueryTest, every_query_agrees_with_dynamic_cast_first_time_and_cached) {
    struct Mix {
        const char* name;
        void (*add)(GameObject&);
    };
    // Two mixes hold the same classes in opposite order, because a ClickBox is also a Box: in
    // box_clickbox the first Box is the plain one, in clickbox_box it is the ClickBox.
    const Mix mixes[] = {
        {"empty", [](GameObject&) {}},
        {"plain", [](GameObject& o) { o.AddComponent<Plain>(); }},
        {"plain_box",
         [](GameObject& o) {
             o.AddComponent<Plain>();
             o.AddComponent<Box>();
         }},
        {"box_clickbox",
         [](GameObject& o) {
             o.AddComponent<Box>();
             o.AddComponent<ClickBox>();
         }},
        {"clickbox_box",
         [](GameObject& o) {
             o.AddComponent<ClickBox>();
             o.AddComponent<Box>();
         }},
        {"button_shape",
         [](GameObject& o) {
             o.AddComponent<Button>();
             o.AddComponent<Shape>();
         }},
        {"tagged",
         [](GameObject& o) {
             o.AddComponent<TaggedShape>();
             o.AddComponent<TaggedButton>();
         }},
        {"everything",
         [](GameObject& o) {
             o.AddComponent<Plain>();
             o.AddComponent<TaggedButton>();
             o.AddComponent<Box>();
             o.AddComponent<Button>();
             o.AddComponent<ClickBox>();
             o.AddComponent<TaggedShape>();
         }},
    };
    std::vector<GameObject*> objects;
    for (const Mix& mix : mixes) {
        objects.push_back(GameObject::Create(mix.name));
        mix.add(*objects.back());
    }
    ExpectAllQueriesMatchDynamicCast(objects);  // fills the caches
    ExpectAllQueriesMatchDynamicCast(objects);  // answers from them

    // The adjusted pointers are usable as what they claim to be.
    GameObject* everything = objects.back();
    // The first Clickable here is the TaggedButton, which inherits Click from Button and so
    // returns 2.
    EXPECT_EQ(everything->GetComponent<Clickable>()->Click(), 2);
    EXPECT_EQ(everything->GetComponent<Tagged>()->tag, 5);
    EXPECT_EQ(everything->GetComponent<ClickBox>()->Click(), 1);
    EXPECT_EQ(everything->GetComponent<Box>()->sides, 4);
    std::vector<Clickable*> clickables;
    everything->GetComponents<Clickable>(clickables);
    int clicks = 0;
    // Each result becomes one decimal digit, so the number keeps the order: TaggedButton, Button
    // and ClickBox give 2, then 22, then 221.
    for (Clickable* c : clickables) clicks = clicks * 10 + c->Click();
    EXPECT_EQ(clicks, 221);
}

TEST_F(ComponentQueryTest, destroyed_components_drop_out_before_and_after_the_flush) {
    GameObject* go = GameObject::Create("go");
    auto* box = go->AddComponent<Box>();
    auto* clickBox = go->AddComponent<ClickBox>();
    EXPECT_EQ(go->GetComponent<Shape>(), box);
    GameObject::Destroy(box);
    EXPECT_EQ(go->GetComponent<Shape>(), clickBox);  // still attached, already left out
    world.Tick(1.0f / 60);
    EXPECT_EQ(go->GetComponent<Shape>(), clickBox);
    GameObject::Destroy(clickBox);
    // The ClickBox is still attached at this point, so null shows that interface queries skip a
    // doomed component too.
    EXPECT_EQ(go->GetComponent<Clickable>(), nullptr);
    world.Tick(1.0f / 60);
    EXPECT_EQ(go->GetComponent<Shape>(), nullptr);
    EXPECT_TRUE(go->Components().empty());
}

TEST_F(ComponentQueryTest, answers_follow_the_class_not_the_address) {
    // New components of other classes reuse the freed memory of old ones.
    for (int round = 0; round < 20; ++round) {
        GameObject* go = GameObject::Create("go");
        // Even rounds add a Plain, odd rounds a ClickBox, so an address reused from the round
        // before now holds another class. The casts give both branches one type, which the
        // conditional operator needs.
        Component* added = round % 2 ? static_cast<Component*>(go->AddComponent<ClickBox>())
                                     : static_cast<Component*>(go->AddComponent<Plain>());
        ExpectAllQueriesMatchDynamicCast({go});
        EXPECT_EQ(go->GetComponent<Clickable>() != nullptr, round % 2 == 1);
        EXPECT_EQ(go->GetComponent<Component>(), added);
        // Destroying at once, without waiting for a tick, frees the memory before the next round
        // allocates.
        world.DestroyImmediate(go);
    }
}

TEST_F(ComponentQueryTest, a_component_made_outside_a_world_object_still_casts) {
    Button loose;  // never attached, so it has no class id to key answers on
    EXPECT_EQ(loose.ComponentTypeId(), 0u);
    // The second pass would show an answer wrongly stored under id 0 by the first.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(engine::ComponentCast<Clickable>(&loose), static_cast<Clickable*>(&loose));
        // Button and Box both derive from Shape, but neither is the other.
        EXPECT_EQ(engine::ComponentCast<Box>(&loose), nullptr);
    }
}

// root ── on (Box) ── deep (Button)
//      └─ off (inactive, Box) ── under (Shape, active itself)
TEST_F(ComponentQueryTest, subtree_and_world_searches_pass_activity_down) {
    GameObject* root = GameObject::Create("root");
    GameObject* on = GameObject::Create("on", root);
    GameObject* deep = GameObject::Create("deep", on);
    GameObject* off = GameObject::Create("off", root);
    GameObject* under = GameObject::Create("under", off);
    // Only off itself is switched; under keeps its own active flag and is inactive through its
    // parent alone.
    off->SetActive(false);
    auto* onBox = on->AddComponent<Box>();
    auto* deepButton = deep->AddComponent<Button>();
    auto* offBox = off->AddComponent<Box>();
    auto* underShape = under->AddComponent<Shape>();

    struct Case {
        const char* name;
        GameObject* from;
        bool includeInactive;
        // Expected in depth-first order. A breadth-first search from root would put offBox ahead
        // of deepButton.
        std::vector<Shape*> shapes;
    };
    const Case cases[] = {
        {"active_root", root, false, {onBox, deepButton}},
        {"active_root_with_inactive", root, true, {onBox, deepButton, offBox, underShape}},
        {"inactive_parent", off, false, {}},
        {"inactive_parent_with_inactive", off, true, {offBox, underShape}},
        {"child_of_inactive_parent", under, false, {}},
        {"leaf", deep, false, {deepButton}},
    };
    for (const Case& c : cases) {
        std::vector<Shape*> shapes;
        c.from->GetComponentsInChildren<Shape>(shapes, c.includeInactive);
        EXPECT_EQ(shapes, c.shapes) << c.name;
        EXPECT_EQ(c.from->GetComponentInChildren<Shape>(c.includeInactive),
                  c.shapes.empty() ? nullptr : c.shapes.front())
            << c.name;
    }
    EXPECT_EQ(root->GetComponentInChildren<Clickable>(), deepButton);
    // The search upwards finds offBox although its object is inactive.
    EXPECT_EQ(under->GetComponentInParent<Box>(), offBox);
    EXPECT_EQ(deep->GetComponentInParent<Box>(), onBox);
    // The object itself is searched first, so deep answers with its own button.
    EXPECT_EQ(deep->GetComponentInParent<Clickable>(), deepButton);
    EXPECT_EQ(on->GetComponentInParent<Button>(), nullptr);

    EXPECT_EQ(world.FindObjectOfType<Button>(), deepButton);
    std::vector<Shape*> found;
    world.FindObjectsOfType<Shape>(found);
    EXPECT_EQ(found, (std::vector<Shape*>{onBox, deepButton}));
    found.clear();
    world.FindObjectsOfType<Shape>(found, true);
    EXPECT_EQ(found.size(), 4u);

    // Switching off back on is enough to bring under back, as its own flag never changed.
    off->SetActive(true);
    std::vector<Shape*> shapes;
    root->GetComponentsInChildren<Shape>(shapes);
    EXPECT_EQ(shapes, (std::vector<Shape*>{onBox, deepButton, offBox, underShape}));
}

}  // namespace
