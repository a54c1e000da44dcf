/*
 * Checks how game objects on a road become the list of PlanItems that the planner works on. The
 * fixture builds a runner, a shifted road and a spawner; the tests hang modules on items, call
 * Read and compare Items with values worked out from positions, sizes and the road speed. Changes
 * to the road show up only after another Read. The later tests watch the cost: Classifications
 * counts how often the view works out what an item is, and an allocation scope counts heap use
 * after a first round.
 */
#include "autoplay/autoplay_road_view.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/pool/object_pool.h"
#include "game/road/dancing_road.h"
#include "game/road/double_question.h"
#include "game/road/railing_behaviour.h"
#include "game/road/saw_behaviour.h"
#include "game/road/single_question.h"
#include "game/road/thief_behaviour.h"
#include "game/run/box_spawner.h"
#include "game/scenes/road_item.h"
#include "tests/support/allocation_counter.h"

namespace gildrun::autoplay {
namespace {

using namespace Harbix::Gildrun;

constexpr float kRoadSpeed = 13.0f;

// A runner 0.8 wide and deep at the origin, and a road container shifted 0.5 to the right, as
// the spawner sees them.
class RoadViewTest : public ::testing::Test {
  protected:
    // The members are built before this body runs, so world is already there when Create, which is
    // given no world, makes the first object. Because of the 0.5 shift, road-local and world x
    // differ, and a view that mixed them up would fail the x checks.
    RoadViewTest() {
        engine::GameObject* runner = engine::GameObject::Create("Player");
        runner->AddComponent<engine::BoxCollider>()->SetSize({0.8f, 1.0f, 0.8f});
        road = engine::GameObject::Create("Road");
        road->transform().SetLocalPosition({0.5f, 0.0f, 0.0f});
        spawner = engine::GameObject::Create("BoxSpawner")->AddComponent<BoxSpawner>();
        spawner->m_playerPosition = runner;
        spawner->m_parentRoad = road;
    }

    // An item of 1 x 1 x 2 at road-local (x, 0, z).
    engine::GameObject* Item(const std::string& name, float x, float z) {
        // Together with the runner's half size of 0.4 this collider gives a reach of 0.5 + 0.4 =
        // 0.9 across the road and an overlap of 1.0 + 0.4 = 1.4 along it. RoadItem is needed for
        // the view to take the object in at all.
        engine::GameObject* item = engine::GameObject::Create(name, road);
        item->transform().SetLocalPosition({x, 0.0f, z});
        item->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 1.0f, 2.0f});
        item->AddComponent<RoadItem>()->TemplateName = name;
        return item;
    }

    // A value of 0 matches whatever the item is worth, so an item worth 0 cannot be singled out.
    // The pointer leads into the view's own list, so look it up again after another Read.
    const PlanItem* Find(PlanItemKind kind, int value = 0) const {
        for (const PlanItem& item : view.Items()) {
            if (item.kind == kind && (value == 0 || item.value == value)) return &item;
        }
        return nullptr;
    }

    engine::World world;
    engine::GameObject* road = nullptr;
    BoxSpawner* spawner = nullptr;
    AutoplayRoadView view;
};

TEST_F(RoadViewTest, turns_each_module_into_what_touching_it_does) {
    Item("Modul_Money", 1.0f, 13.0f)->AddComponent<SingleQuestion>()->m_questionValue = 2;
    Item("Modul_True", -2.5f, 26.0f)->AddComponent<DoubleQuestion>()->m_value = 5;
    auto* saw = Item("Modul_Saw", 0.0f, 6.5f)->AddComponent<SawBehaviour>();
    saw->Setup(true, {-1.0f, 2.0f}, 0.0f);
    Item("Modul_Railing", -1.0f, 19.5f)->AddComponent<RailingBehaviour>();
    engine::GameObject* thief = Item("Modul_Thief", 2.0f, 13.0f);
    thief->AddComponent<SingleQuestion>()->m_questionValue = -4;
    thief->AddComponent<ThiefBehaviour>()->Setup(true);
    auto* floor = Item("Modul_Funny_Road", 0.0f, 0.0f)->AddComponent<DancingRoad>();
    floor->SetUp(20, 2, 10.0f);

    // At speed 13 a z of 13 is 1 s away, 26 is 2 s and 6.5 is 0.5 s. The shift of 0.5 applies to
    // bounds as well: the saw's -1..2 becomes -0.5..2.5. The thief also carries a SingleQuestion,
    // which supplies its value of -4 while its kind has to be Thief. A railing's reach is
    // kHalfWidth, not the 0.9 its collider would give.
    ASSERT_TRUE(view.Read(*spawner));
    const PlanItem* money = Find(PlanItemKind::Collectable, 2);
    ASSERT_NE(money, nullptr);
    EXPECT_NEAR(money->x, 1.5f, 1e-5f);  // on a road shifted right
    EXPECT_NEAR(money->seconds, 1.0f, 1e-5f);
    EXPECT_NEAR(money->reach, 0.5f + 0.4f, 1e-5f);
    EXPECT_NEAR(money->halfDepthSeconds, (1.0f + 0.4f) / kRoadSpeed, 1e-5f);
    const PlanItem* gate = Find(PlanItemKind::Collectable, 5);
    ASSERT_NE(gate, nullptr);
    EXPECT_NEAR(gate->seconds, 2.0f, 1e-5f);

    const PlanItem* blade = Find(PlanItemKind::Saw);
    ASSERT_NE(blade, nullptr);
    EXPECT_NEAR(blade->seconds, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(blade->speed, saw->m_moveSpeed);
    EXPECT_NEAR(blade->minX, -0.5f, 1e-5f);
    EXPECT_NEAR(blade->maxX, 2.5f, 1e-5f);

    const PlanItem* railing = Find(PlanItemKind::Railing);
    ASSERT_NE(railing, nullptr);
    EXPECT_NEAR(railing->x, -0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(railing->reach, RailingBehaviour::kHalfWidth);

    const PlanItem* walker = Find(PlanItemKind::Thief);
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ(walker->value, -4);
    EXPECT_NEAR(walker->minX, -2.5f, 1e-5f);
    EXPECT_NEAR(walker->maxX, 3.5f, 1e-5f);

    // The floor's two markers stand 3 and 6 past its start, 3 before the note at z 10.
    std::vector<float> markers;
    for (const PlanItem& item : view.Items()) {
        if (item.kind == PlanItemKind::Floor) {
            EXPECT_EQ(item.value, 10);
            // Turned back from seconds into road distance. The order counts too: the nearer marker
            // is expected first.
            markers.push_back(item.seconds * kRoadSpeed);
        }
    }
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_NEAR(markers[0], 10.0f, 1e-4f);
    EXPECT_NEAR(markers[1], 13.0f, 1e-4f);
}

TEST_F(RoadViewTest, leaves_out_what_cannot_be_touched_any_more) {
    // The values differ so that the survivor can be recognised. The 3 is inactive, the 4 lies 5
    // behind the runner and so past the 1.4 of overlap, the 5 is 100 / 13 = 7.7 s ahead, the bare
    // item has no module that does anything on touch, and the 6 has no RoadItem.
    Item("Modul_Money", 0.0f, 13.0f)->AddComponent<SingleQuestion>()->m_questionValue = 2;
    engine::GameObject* taken = Item("Modul_Money", 0.0f, 26.0f);
    taken->AddComponent<SingleQuestion>()->m_questionValue = 3;
    taken->SetActive(false);
    engine::GameObject* behind = Item("Modul_Money", 0.0f, -5.0f);
    behind->AddComponent<SingleQuestion>()->m_questionValue = 4;
    engine::GameObject* far = Item("Modul_Money", 0.0f, 100.0f);
    far->AddComponent<SingleQuestion>()->m_questionValue = 5;
    engine::GameObject* bare = Item("Tut_InGame", 0.0f, 13.0f);
    (void)bare;
    engine::GameObject* untagged = engine::GameObject::Create("Effect", road);
    untagged->AddComponent<engine::BoxCollider>();
    untagged->AddComponent<SingleQuestion>()->m_questionValue = 6;

    ASSERT_TRUE(view.Read(*spawner));
    ASSERT_EQ(view.Items().size(), 1u);
    EXPECT_EQ(view.Items()[0].value, 2);

    // The Read before this left one item in the list, so finding it empty shows that a failed Read
    // clears old items too.
    spawner->m_playerPosition.Reset();
    EXPECT_FALSE(view.Read(*spawner));
    EXPECT_TRUE(view.Items().empty());
}

TEST_F(RoadViewTest, looks_an_item_up_once_a_use_and_again_when_its_modules_change) {
    engine::GameObject* item = Item("Modul_Money", 0.0f, 13.0f);
    auto* money = item->AddComponent<SingleQuestion>();
    money->m_questionValue = 2;
    ASSERT_TRUE(view.Read(*spawner));
    const std::size_t first = view.Classifications();
    // What the modules hold is read every time, what the item is only once.
    money->m_questionValue = 7;
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(view.Read(*spawner));
    ASSERT_NE(Find(PlanItemKind::Collectable, 7), nullptr);
    EXPECT_EQ(view.Classifications(), first);

    struct Step {
        std::string what;
        std::function<void()> change;
        PlanItemKind kind;
        int value;
    };
    SawBehaviour* saw = nullptr;
    // The steps build on one another and must keep this order: the second destroys the saw that
    // the first adds, and the third lets it go for good. saw is captured by reference because it
    // is still null when this list is made. While both modules are present the saw decides the
    // kind. The last step ends in the state it began in and still has to cost a lookup, so
    // comparing the active flag between two reads would not be enough.
    const std::vector<Step> steps = {
        {"a module added", [&] { saw = item->AddComponent<SawBehaviour>(); }, PlanItemKind::Saw, 0},
        // Skipped at once, as GetComponent does, though it stays until the end of the frame.
        {"a module being destroyed", [&] { engine::GameObject::Destroy(saw); },
         PlanItemKind::Collectable, 7},
        {"the destroyed module gone", [&] { world.Tick(1.0f / 60.0f); }, PlanItemKind::Collectable,
         7},
        {"switched off and on again, as the pool hands it out",
         [&] {
             item->SetActive(false);
             item->SetActive(true);
         },
         PlanItemKind::Collectable, 7},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const std::size_t before = view.Classifications();
        step.change();
        ASSERT_TRUE(view.Read(*spawner));
        ASSERT_EQ(view.Items().size(), 1u);
        EXPECT_EQ(view.Items()[0].kind, step.kind);
        EXPECT_EQ(view.Items()[0].value, step.value);
        EXPECT_EQ(view.Classifications(), before + 1);
    }
}

TEST_F(RoadViewTest, a_pooled_copy_handed_out_again_is_read_for_its_new_use) {
    const std::string name = "Autoplay_Test_Gate";
    if (!engine::Templates::Exists(name)) {
        // The builder holds its own copy of name, since the registered function can outlive this
        // test's local string.
        engine::Templates::Register(name, [name](engine::GameObject* parent) {
            engine::GameObject* root = engine::GameObject::Create(name, parent);
            root->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 1.0f, 2.0f});
            root->AddComponent<RoadItem>()->TemplateName = name;
            root->AddComponent<DoubleQuestion>();
            return root;
        });
    }
    engine::ObjectPool& pool = world.System<engine::ObjectPool>();
    engine::GameObject* gate = pool.Spawn(name, {0.0f, 0.0f, 0.0f}, {1, 0, 0, 0}, road);
    ASSERT_NE(gate, nullptr);
    gate->transform().SetLocalPosition({1.0f, 0.0f, 13.0f});
    gate->GetComponent<DoubleQuestion>()->m_value = 5;
    ASSERT_TRUE(view.Read(*spawner));
    ASSERT_EQ(view.Items().size(), 1u);
    // A copy, because the reads below change the list.
    const PlanItem firstUse = view.Items()[0];
    const std::size_t looked = view.Classifications();

    pool.Despawn(gate);
    ASSERT_TRUE(view.Read(*spawner));
    EXPECT_TRUE(view.Items().empty());
    engine::GameObject* again = pool.Spawn(name, {0.0f, 0.0f, 0.0f}, {1, 0, 0, 0}, road);
    ASSERT_EQ(again, gate);  // the same object, a new use
    again->transform().SetLocalPosition({-1.0f, 0.0f, 26.0f});
    again->GetComponent<DoubleQuestion>()->m_value = -5;
    ASSERT_TRUE(view.Read(*spawner));
    ASSERT_EQ(view.Items().size(), 1u);
    EXPECT_EQ(view.Items()[0].value, -5);
    EXPECT_NEAR(view.Items()[0].seconds, 2.0f, 1e-5f);
    // With a new id, the second use cannot be taken for the gate already seen. The whole round
    // costs one lookup, so the read while the gate was back in the pool added none.
    EXPECT_NE(view.Items()[0].id, firstUse.id);
    EXPECT_EQ(view.Classifications(), looked + 1);
}

TEST_F(RoadViewTest, reading_and_planning_again_allocate_nothing) {
    for (int i = 0; i < 40; ++i) {
        Item("Modul_Money", static_cast<float>(i % 3) * 3.0f - 3.0f, 4.0f + 1.5f * i)
            ->AddComponent<SingleQuestion>()
            ->m_questionValue = 2;
    }
    Item("Modul_Saw", 0.0f, 9.0f)->AddComponent<SawBehaviour>();
    AutoplayPlanner planner(1.0f, 1);
    // One round ahead of the scope lets the view and the planner get the memory they need. The
    // world is not ticked afterwards, so the 30 rounds work on the same road and need no more
    // room.
    view.Read(*spawner);
    planner.Plan(0.0f, view.Items(), 1.0f / 60.0f);
    AllocationScope scope;
    for (int frame = 0; frame < 30; ++frame) {
        view.Read(*spawner);
        planner.Plan(0.0f, view.Items(), 1.0f / 60.0f);
    }
    EXPECT_EQ(scope.Count(), 0);
}

}  // namespace
}  // namespace gildrun::autoplay
