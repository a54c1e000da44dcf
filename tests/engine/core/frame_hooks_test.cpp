// The world calls Update and LateUpdate from lists of the components that want them. These tests
// hold the lists to a single pass over every component in creation order, whatever enables,
// disables, destroys or creates components between frames or in the middle of one.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::World;

// Runs a world frame by frame and checks the order in which components got their Update and
// LateUpdate calls. The components append labels to two global strings through Note, and a test
// compares the strings with the expected sequence. The strings outlive a test, so each one is
// cleared right before the frames it is read for. The parameterised cases each build the same
// Scene of five components, while the later tests set up their own objects for inherited hooks,
// build scopes, dying trees and pooled items.
std::string g_updates;
std::string g_lateUpdates;

void Note(std::string& calls, const std::string& label) {
    if (!calls.empty()) calls += ' ';
    calls += label;
}

class Hooked : public Component {
  public:
    std::string label;
    std::function<void()> duringUpdate;  // run once, at this component's turn

  private:
    void Update() override {
        Note(g_updates, label);
        // The callback is moved to a local because it may destroy this component, and the function
        // must outlive the member it came from.
        if (auto run = std::move(duringUpdate)) {
            // A moved-from std::function may still hold something, so it is emptied by hand, and
            // before the call, as this component may be gone afterwards.
            duringUpdate = nullptr;
            run();
        }
    }
    void LateUpdate() override { Note(g_lateUpdates, label); }
};

// Members are initialised in the order written, so this order is the creation order the cases
// expect; moving a line changes the results.
struct Scene {
    World& world;
    // a and b share object A; d's object C is a child of c's object B.
    GameObject* A = GameObject::Create("A");
    GameObject* B = GameObject::Create("B");
    GameObject* C = GameObject::Create("C", B);
    GameObject* D = GameObject::Create("D");
    Hooked* a = Add(A, "a");
    Hooked* b = Add(A, "b");
    Hooked* c = Add(B, "c");
    Hooked* d = Add(C, "d");
    Hooked* e = Add(D, "e");

    static Hooked* Add(GameObject* object, const char* label) {
        auto* h = object->AddComponent<Hooked>();
        h->label = label;
        return h;
    }
    void Tick() { world.Tick(1.0f / 60); }
};

struct OrderCase {
    const char* name;
    std::function<void(Scene&)> before;  // may tick; only the frame after it is compared
    const char* updates;
    const char* lateUpdates;
};

class FrameHookOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(FrameHookOrderTest, calls_follow_creation_order) {
    World world;
    Scene scene{world};
    scene.Tick();  // Awake, Start
    GetParam().before(scene);
    g_updates.clear();
    g_lateUpdates.clear();
    scene.Tick();
    EXPECT_EQ(g_updates, GetParam().updates);
    EXPECT_EQ(g_lateUpdates, GetParam().lateUpdates);
}

// A duringUpdate set without a tick after it fires in the compared frame. Destroying a component
// takes it out at once, while destroying its object leaves it running until the frame ends, unless
// DestroyImmediate is used.
const OrderCase kOrderCases[] = {
    {"untouched", [](Scene&) {}, "a b c d e", "a b c d e"},
    {"disabled_component_is_left_out", [](Scene& s) { s.c->SetEnabled(false); }, "a b d e",
     "a b d e"},
    {"re_enabled_component_keeps_its_place",
     [](Scene& s) {
         s.b->SetEnabled(false);
         // The frame in between runs without b, so enabling it has to put it back between a and c,
         // not at the end.
         s.Tick();
         s.b->SetEnabled(true);
     },
     "a b c d e", "a b c d e"},
    {"reactivated_subtree_keeps_its_place",
     [](Scene& s) {
         s.B->SetActive(false);
         s.Tick();
         s.B->SetActive(true);
     },
     "a b c d e", "a b c d e"},
    {"re_enabled_older_component_goes_before_newer_ones",
     [](Scene& s) {
         // n is created while a is off. Putting a back at the end would give b c d e n a.
         s.a->SetEnabled(false);
         Scene::Add(s.D, "n");
         s.Tick();
         s.a->SetEnabled(true);
     },
     "a b c d e n", "a b c d e n"},
    {"destroy_requested_component_is_skipped_in_its_last_frame",
     [](Scene& s) { GameObject::Destroy(s.d); }, "a b c e", "a b c e"},
    {"destroyed_object_is_gone_the_frame_after",
     [](Scene& s) {
         GameObject::Destroy(s.A);
         s.Tick();
     },
     "c d e", "c d e"},
    {"update_disabling_a_later_component_skips_it",
     [](Scene& s) { s.a->duringUpdate = [&s] { s.d->SetEnabled(false); }; }, "a b c e", "a b c e"},
    {"update_disabling_an_earlier_component_leaves_its_update_done",
     [](Scene& s) { s.d->duringUpdate = [&s] { s.b->SetEnabled(false); }; }, "a b c d e",
     "a c d e"},
    {"update_enabling_a_later_component_calls_it_this_frame",
     [](Scene& s) {
         s.c->SetEnabled(false);
         // a runs before c's turn, so c can still join this pass.
         s.a->duringUpdate = [&s] { s.c->SetEnabled(true); };
     },
     "a b c d e", "a b c d e"},
    {"update_enabling_an_earlier_component_waits_for_late_update",
     [](Scene& s) {
         s.b->SetEnabled(false);
         // d runs after b's turn has passed, so b misses Update but is listed again when
         // LateUpdate starts.
         s.d->duringUpdate = [&s] { s.b->SetEnabled(true); };
     },
     "a c d e", "a b c d e"},
    {"update_activating_a_later_subtree_calls_it_this_frame",
     [](Scene& s) {
         s.B->SetActive(false);
         s.a->duringUpdate = [&s] { s.B->SetActive(true); };
     },
     "a b c d e", "a b c d e"},
    {"update_destroying_a_later_object_leaves_it_until_the_frame_ends",
     [](Scene& s) { s.a->duringUpdate = [&s] { GameObject::Destroy(s.D); }; }, "a b c d e",
     "a b c d e"},
    {"update_destroying_a_later_component_skips_it",
     [](Scene& s) { s.a->duringUpdate = [&s] { GameObject::Destroy(s.e); }; }, "a b c d",
     "a b c d"},
    {"update_destroying_a_later_object_at_once_skips_it",
     [](Scene& s) { s.b->duringUpdate = [&s] { s.world.DestroyImmediate(s.B); }; }, "a b e",
     "a b e"},
    {"update_destroying_itself_at_once_goes_on_with_the_next",
     [](Scene& s) { s.c->duringUpdate = [&s] { s.world.DestroyImmediate(s.B); }; }, "a b c e",
     "a b e"},
    {"component_added_during_update_waits_for_the_next_frame",
     [](Scene& s) { s.b->duringUpdate = [&s] { Scene::Add(s.A, "n"); }; }, "a b c d e",
     "a b c d e"},
    {"component_added_during_update_then_comes_last",
     [](Scene& s) {
         s.b->duringUpdate = [&s] { Scene::Add(s.A, "n"); };
         s.Tick();
     },
     "a b c d e n", "a b c d e n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, FrameHookOrderTest, ::testing::ValuesIn(kOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Components reach the lists whichever way their class came by its hooks.
class UpdateOnly : public Component {
  public:
    std::string label = "u";

  private:
    void Update() override { Note(g_updates, label); }
};
class LateOnly : public Component {
    void LateUpdate() override { Note(g_lateUpdates, "l"); }
};
class NoFrameHooks : public Component {
  public:
    void Start() override { Note(g_updates, "start"); }
};
class InheritsUpdate : public UpdateOnly {
  public:
    InheritsUpdate() { label = "i"; }
};
class ProtectedLate : public Component {
  protected:
    void LateUpdate() override { Note(g_lateUpdates, "p"); }
};
class InheritsProtectedLate final : public ProtectedLate {};

// These traits tell at compile time whether a class still has Component's own hook. An override
// counts when it is inherited, and when it is private or protected.
static_assert(engine::detail::InheritsDefaultUpdate<NoFrameHooks>);
static_assert(engine::detail::InheritsDefaultLateUpdate<UpdateOnly>);
static_assert(!engine::detail::InheritsDefaultUpdate<InheritsUpdate>);
static_assert(!engine::detail::InheritsDefaultLateUpdate<InheritsProtectedLate>);

TEST(FrameHookListTest, each_class_gets_the_hooks_it_or_a_base_overrides) {
    World world;
    GameObject* go = GameObject::Create("go");
    go->AddComponent<NoFrameHooks>();
    go->AddComponent<LateOnly>();
    go->AddComponent<InheritsUpdate>();
    go->AddComponent<UpdateOnly>();
    go->AddComponent<InheritsProtectedLate>();
    g_updates.clear();
    g_lateUpdates.clear();
    world.Tick(1.0f / 60);
    world.Tick(1.0f / 60);
    // Start comes once, ahead of the first Update pass; then each of the two ticks gives i before
    // u, their order of creation.
    EXPECT_EQ(g_updates, "start i u i u");
    EXPECT_EQ(g_lateUpdates, "l p l p");
}

TEST(FrameHookListTest, templates_built_in_a_build_scope_join_in_creation_order) {
    World world;
    GameObject* first = GameObject::Create("first");
    Hooked* late;
    {
        World::BuildScope scope;
        late = Scene::Add(GameObject::Create("built"), "built");
        // It is switched off inside the scope, so the first tick runs without it and it has to be
        // listed later.
        late->SetEnabled(false);
    }
    // The object is older than built, but its component is newer, and it is the component's age
    // that counts.
    Scene::Add(first, "first");
    world.Tick(1.0f / 60);
    late->SetEnabled(true);
    g_updates.clear();
    world.Tick(1.0f / 60);
    EXPECT_EQ(g_updates, "built first");
}

// Destruction runs callbacks that can enable components of the dying tree again before their own
// turn; none may stay listed once the tree is freed (AddressSanitizer catches the next call).
class OnDestroyRuns : public Component {
  public:
    // OnDestroy calls this without a check, and an empty std::function throws, so it must be set
    // before the object is destroyed.
    std::function<void()> run;
    void OnDestroy() override { run(); }
};

TEST(FrameHookListTest, components_enabled_again_while_their_tree_dies_leave_the_lists) {
    World world;
    GameObject* dying = GameObject::Create("dying");
    GameObject* child = GameObject::Create("child", dying);
    Scene::Add(dying, "first");
    auto* reviver = dying->AddComponent<OnDestroyRuns>();
    Hooked* last = Scene::Add(dying, "last");
    Scene::Add(child, "child");
    Scene::Add(GameObject::Create("other"), "other");
    reviver->run = [&] {
        // Both last and child were on, so they are switched off first to make the second call a
        // real change.
        last->SetEnabled(false);
        last->SetEnabled(true);
        child->SetActive(false);
        child->SetActive(true);
    };
    world.Tick(1.0f / 60);
    g_updates.clear();
    GameObject::Destroy(dying);
    world.Tick(1.0f / 60);
    world.Tick(1.0f / 60);
    // The dying tree still gets its Update in the first tick and is freed at its end, so the
    // second tick adds only other.
    EXPECT_EQ(g_updates, "first last child other other");
}

TEST(FrameHookListTest, pooled_objects_switched_every_frame_keep_creation_order) {
    World world;
    std::vector<GameObject*> objects;
    std::string all;
    for (int i = 0; i < 40; ++i) {
        objects.push_back(GameObject::Create("item"));
        Scene::Add(objects.back(), std::to_string(i).c_str());
    }
    world.Tick(1.0f / 60);
    for (int frame = 0; frame < 30; ++frame) {
        // A different, overlapping set is switched off each frame, as a pool does with its items.
        std::string expected;
        for (int i = 0; i < 40; ++i) {
            // Every fifth item is off, and the set moves by one each frame: 0, 5, 10 and so on in
            // frame 0, then 1, 6, 11 in frame 1. Eight of the 40 leave and the eight from the
            // frame before return.
            const bool active = (i * 7 + frame * 3) % 5 != 0;
            objects[static_cast<std::size_t>(i)]->SetActive(active);
            if (active) Note(expected, std::to_string(i));
        }
        g_updates.clear();
        g_lateUpdates.clear();
        world.Tick(1.0f / 60);
        ASSERT_EQ(g_updates, expected) << "frame " << frame;
        ASSERT_EQ(g_lateUpdates, expected) << "frame " << frame;
    }
}

}  // namespace
