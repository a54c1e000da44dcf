/*
 * Puts saws, swings, springs, railings and thieves on a test road and checks what they do when
 * ticked, touched and reused. Builder functions assemble objects by hand and wire their contacts;
 * the fixture registers the saw, swing and thief builders as pool templates, while springs and
 * railings are built in place. A typical test spawns an object onto the road, runs its setup call,
 * then alternates touches with ticks of the world. Listeners registered in the fixture turn
 * dispatched events into short strings in one shared list, so a test can compare both which events
 * came and in what order.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"
#include "engine/render/sprite_renderer.h"
#include "game/road/look_at_2d.h"
#include "game/road/railing_behaviour.h"
#include "game/road/saw_behaviour.h"
#include "game/road/spin_object.h"
#include "game/road/springs.h"
#include "game/road/springs_controller.h"
#include "game/road/swing_behaviour.h"
#include "game/road/thief_behaviour.h"
#include "game/rules/hazard_grace.h"
#include "game/rules/main_game_state.h"
#include "game/rules/railing_component.h"
#include "game/rules/swing_componnent.h"
#include "tests/game/road/track_fixture.h"
#include "tests/support/log_capture.h"

namespace Harbix::Gildrun {
namespace {

using engine::GameObject;

// Each name serves both as the template key passed to the pool and as the name of the built root
// object.
constexpr std::string_view kSaw = "Modul_Saw";
constexpr std::string_view kSwing = "Modul_Swing";
constexpr std::string_view kThief = "Modul_Thief";
// Rest positions of the movable parts. The reuse tests compare against the rail, end trigger and
// seat values, because those parts change parent during play and must come back to exactly these
// offsets.
constexpr glm::vec3 kRailLocal{0.0f, 0.05f, 0.0f};
constexpr glm::vec3 kEndTriggerLocal{0.5f, 0.25f, 0.0f};
constexpr glm::vec3 kSeatLocal{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kRopeLocal{0.0f, 3.0f, 0.0f};

// Parents the object first and then sets the position, so the offset is relative to the parent;
// left out, it is zero.
GameObject* Child(GameObject* parent, std::string name, const glm::vec3& local = {}) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    go->transform().SetLocalPosition(local);
    return go;
}

// Assembles a saw with the references its behaviour works through: spinning display, coloured
// blade, warning with sign and stripe, and rail. It has the signature a template builder needs,
// taking the parent and returning the root.
GameObject* BuildSaw(GameObject* parent) {
    GameObject* root = GameObject::Create(std::string(kSaw), parent);
    root->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    auto* trigger = root->AddComponent<TriggerBase>();
    auto* saw = root->AddComponent<SawBehaviour>();
    saw->m_objDisplay = Child(root, "Display");
    saw->m_spin = saw->m_objDisplay->AddComponent<SpinObject>();
    auto* blade = saw->m_objDisplay->AddComponent<engine::MeshRenderer>();
    // The disarming test reads this colour as the armed look and expects it back after the next
    // Setup.
    blade->color = {1.0f, 0.2f, 0.1f, 1.0f};
    saw->m_dangerLooks.emplace_back(blade);
    saw->m_warning = Child(root, "Warning");
    saw->m_warningSign = Child(saw->m_warning.Get(), "Sign", {0.0f, 2.0f, 0.0f});
    saw->m_warningStripe =
        Child(saw->m_warning.Get(), "Stripe")->AddComponent<engine::MeshRenderer>();
    auto* rail = Child(root, "Rail", kRailLocal)->AddComponent<engine::SpriteRenderer>();
    // Setup is expected to stretch the width only; the 0.4 has to survive it.
    rail->size = {1.0f, 0.4f};
    saw->m_railOfSaw = rail;
    SawBehaviour::WireContacts(*trigger, *saw);
    return root;
}

// Assembles a swing with two trigger volumes: the root's starts a ride and the one on End finishes
// it. Both are wired in a single call at the bottom, once the seat, rope and end references are
// filled in.
GameObject* BuildSwing(GameObject* parent) {
    GameObject* root = GameObject::Create(std::string(kSwing), parent);
    root->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    auto* trigger = root->AddComponent<TriggerBase>();
    auto* swing = root->AddComponent<SwingBehaviour>();
    auto* seatInfo = root->AddComponent<SwingComponnent>();
    GameObject* seat = Child(root, "Seat", kSeatLocal);
    seatInfo->ObjectSwing = seat;
    seatInfo->SitPosition = Child(seat, "Sit");
    swing->m_swingComponent = seatInfo;
    swing->m_objectLookAt = Child(root, "Rope", kRopeLocal)->AddComponent<LookAt2D>();
    GameObject* end = Child(root, "End", kEndTriggerLocal);
    end->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    // The end trigger is kept as an object reference because a ride moves it from the swing to the
    // road and a later setup has to find it again.
    swing->m_trigerEndSwing = end;
    SwingBehaviour::WireContacts(*trigger, *end->AddComponent<TriggerBase>(), *swing);
    return root;
}

// Assembles a thief from a trigger root and an animated display child. Unlike the saw and the
// swing, it takes no separate wiring call here.
GameObject* BuildThief(GameObject* parent) {
    GameObject* root = GameObject::Create(std::string(kThief), parent);
    root->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    auto* thief = root->AddComponent<ThiefBehaviour>();
    GameObject* display = Child(root, "Display");
    thief->m_objDisplay = display;
    thief->m_thiefAnimator = display->AddComponent<engine::Animator>();
    return root;
}

bool SameRotation(const glm::quat& a, const glm::quat& b) {
    return std::abs(glm::dot(a, b)) > 0.9999f;
}

// Compares axis by axis with an absolute tolerance, so a failure names the axis that is off.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Shared fixture: registers the templates, records events as text and offers helpers to spawn
// objects and advance time. The springs tests derive from it and rely on its SetUp having run.
class ObstaclesTest : public testing::TrackFixture {
  protected:
    void SetUp() override {
        TrackFixture::SetUp();
        const std::pair<std::string_view, GameObject* (*)(GameObject*)> templates[] = {
            {kSaw, &BuildSaw}, {kSwing, &BuildSwing}, {kThief, &BuildThief}};
        for (const auto& [name, builder] : templates) {
            // SetUp runs again for each test, while the templates are registered through static
            // calls, so names already present are skipped.
            if (!engine::Templates::Exists(name)) {
                engine::Templates::Register(std::string(name), builder);
            }
        }
        Record(EventInGameConfig::OnGamePause, [](const EventPayload&) { return "pause"; });
        // The bool in the payload becomes part of the text, so a test comparing the list also
        // checks the flag.
        Record(EventInGameConfig::OnPlayerDie, [](const EventPayload& p) {
            return std::string("die ") + (p.GetBool() ? "true" : "false");
        });
        // The hook runs before the text is recorded and while the event is still being dispatched.
        // A test can therefore inspect the half-finished state in the middle of a ride's start,
        // which is gone once Touch returns.
        Record(EventInGameConfig::OnPlayerStartSwing, [this](const EventPayload& p) {
            if (onStartSwing) onStartSwing(p);
            return "start swing";
        });
        Record(EventInGameConfig::OnPlayerStopSwing, [this](const EventPayload&) {
            if (onStopSwing) onStopSwing();
            return "stop swing";
        });
        Record(EventInGameConfig::OnStartElastic, [](const EventPayload&) { return "elastic"; });
        Record(EventInGameConfig::OnPlayerHitRailing, [](const EventPayload& p) {
            const auto* c = p.GetComponent<RailingComponent>();
            // A payload without the component yields its own text, so the comparison fails
            // readably instead of dereferencing null.
            if (!c) return std::string("railing without payload");
            return std::string(c->IsIn ? "railing in " : "railing out ") +
                   std::to_string(c->MinLimit) + " " + std::to_string(c->MaxLimit);
        });
    }

    // Registers a listener that appends the description of the payload to the list. The counter
    // gives each registration its own key, 101 for the first, 102 for the next, and the
    // description function is captured by copy because it must outlive this call.
    void Record(std::string_view id, std::function<std::string(const EventPayload&)> describe) {
        EventDispatcher::Instance().RegisterListener(
            id, EventCallback::Make(this, 100 + ++keys, [this, describe](const EventPayload& p) {
                posts.push_back(describe(p));
            }));
    }

    engine::ObjectPool& Pool() { return world.System<engine::ObjectPool>(); }

    // As the spawner does: from the pool onto the road at a local position.
    template <class T>
    T* Spawn(std::string_view name, const glm::vec3& local) {
        // The pool is given a world position, so the local one is converted through the road
        // first. It is then written again as a local position, which leaves the exact numbers the
        // tests compare, free of rounding from the conversion.
        GameObject* go = Pool().Spawn(name, road->transform().TransformPoint(local),
                                      glm::quat(1.0f, 0.0f, 0.0f, 0.0f), road);
        go->transform().SetLocalPosition(local);
        return go->GetComponent<T>();
    }

    // Advances the world in whole fixed steps. Rounding rather than truncating keeps a quotient
    // such as 14.9999 from losing a tick: with a step of 1/60, 0.25 seconds is 15 ticks.
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kStep)); i < n; ++i) {
            world.Tick(kStep);
        }
    }

    int keys = 0;
    // Event texts in the order they were dispatched. Tests with several phases either clear the
    // list between them or compare the whole history.
    std::vector<std::string> posts;
    // Optional hooks for the swing events. They are empty by default and checked before the call,
    // so tests without a hook need not set one.
    std::function<void(const EventPayload&)> onStartSwing;
    std::function<void()> onStopSwing;
};

TEST_F(ObstaclesTest, saw_rail_spans_the_bounds_and_shows_only_under_a_moving_saw_on_the_ground) {
    struct Case {
        const char* name;
        bool canMove;
        float height;
        bool moves;
        bool railShown;
        bool railOnRoad;
    };
    // The last row separates being hidden from being attached: at swing height the rail still
    // moves to the road but is not shown.
    const Case cases[] = {
        {"still saw", false, 0.0f, false, false, false},
        {"moving saw", true, 0.0f, true, true, true},
        {"moving saw at swing height", true, GildrunConfig::PositionInSwings, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* saw = Spawn<SawBehaviour>(kSaw, {0.5f, c.height, 20.0f});
        saw->Setup(c.canMove, {-1.0f, 2.0f}, 0.5f);
        engine::SpriteRenderer* rail = saw->m_railOfSaw.Get();
        ASSERT_NE(rail, nullptr);

        // The width is the span of the bounds plus 2: from -1 to 2 is 3, giving 5. It holds for
        // the still saw too, although its rail is hidden.
        EXPECT_FLOAT_EQ(rail->size.x, 5.0f);
        EXPECT_FLOAT_EQ(rail->size.y, 0.4f);
        EXPECT_EQ(rail->gameObject().ActiveSelf(), c.railShown);
        EXPECT_EQ(rail->transform().Parent() == &road->transform(), c.railOnRoad);
        // The warning's stripe lies on the road, so only a saw on the ground has one.
        EXPECT_EQ(saw->m_warningStripe->gameObject().ActiveSelf(),
                  c.height <= SawBehaviour::kRailMaxHeight);
        // Centred between the bounds in the road's x, at the rail's own height.
        const glm::vec3 railOnRoad =
            road->transform().InverseTransformPoint(rail->transform().Position());
        // The middle of -1 and 2 is 0.5, which is also where the saw starts, so the same
        // expectation fits a still saw whose rail remains its child.
        ExpectNear(railOnRoad, {0.5f, c.height + kRailLocal.y, 20.0f});

        Run(0.25f);
        const float x = saw->transform().LocalPosition().x;
        if (c.moves) {
            // In 0.25 seconds at 1.7 the saw goes from 0.5 to 0.925, well short of the bound at 2,
            // so no turn disturbs the sum.
            EXPECT_NEAR(x, 0.5f + 1.7f * 0.25f, 1e-3f);
        } else {
            EXPECT_FLOAT_EQ(x, 0.5f);
        }
        // The rail must not travel with the saw. Its position was stored before the run, so a rail
        // still parented to a moving saw would be off by 0.425 here.
        ExpectNear(road->transform().InverseTransformPoint(rail->transform().Position()),
                   railOnRoad);
        Pool().Despawn(&saw->gameObject());
    }
}

// A saw that starts outside its bounds must not flip direction on each tick, or it would jitter in
// place and never get back inside. The heading therefore matters as well as the position.
TEST_F(ObstaclesTest, saw_outside_its_bounds_turns_only_when_heading_further_out) {
    struct Case {
        float startX;
        float speed;
        float expectedSpeed;
    };
    const Case cases[] = {
        {5.0f, 1.7f, -1.7f},   // beyond the right bound, heading out: turns
        {5.0f, -1.7f, -1.7f},  // beyond the right bound, heading back: keeps going
        {-5.0f, -1.7f, 1.7f},  // beyond the left bound, heading out: turns
        {-5.0f, 1.7f, 1.7f},   // beyond the left bound, heading back
        {0.0f, 1.7f, 1.7f},    // inside
        {0.0f, -1.7f, -1.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.startX) + " at " + std::to_string(c.speed));
        auto* saw = Spawn<SawBehaviour>(kSaw, {c.startX, 0.0f, 20.0f});
        // The speed is set before Setup and must survive it. Writing it in each case also clears
        // whatever direction the previous case left on a reused saw.
        saw->m_moveSpeed = c.speed;
        saw->Setup(true, {-1.0f, 1.0f}, c.startX);
        world.Tick(kStep);
        EXPECT_FLOAT_EQ(saw->m_moveSpeed, c.expectedSpeed);
        // The turn comes before the move within the same tick: from 5.0 heading out at 1.7, the
        // saw is already one step closer to the bound rather than one step further away.
        EXPECT_NEAR(saw->transform().LocalPosition().x, c.startX + c.expectedSpeed * kStep, 1e-4f);
        Pool().Despawn(&saw->gameObject());
    }
}

TEST_F(ObstaclesTest, moving_saw_sweeps_between_its_bounds) {
    auto* saw = Spawn<SawBehaviour>(kSaw, {0.0f, 0.0f, 20.0f});
    saw->Setup(true, {-1.0f, 1.0f}, 0.0f);
    float lowest = 0.0f, highest = 0.0f;
    // A round trip between -1 and 1 is 4 units, about 2.35 seconds at 1.7. The loop has to last
    // long enough for both ends to be reached.
    for (int i = 0; i < 600; ++i) {
        world.Tick(kStep);
        const float x = saw->transform().LocalPosition().x;
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
    }
    // The saw turns once it has passed a bound, so it may overrun by up to a step. Two steps of
    // travel are allowed on either side of each bound, which also catches a saw that turns too
    // early.
    const float overshoot = 2.0f * 1.7f * kStep;
    EXPECT_LT(lowest, -1.0f + overshoot);
    EXPECT_GT(lowest, -1.0f - overshoot);
    EXPECT_GT(highest, 1.0f - overshoot);
    EXPECT_LT(highest, 1.0f + overshoot);
}

TEST_F(ObstaclesTest, reversed_saw_bounds_are_logged_and_used_the_right_way_round) {
    // The capture has to exist before Setup, since that is where the warning is logged.
    LogCapture log;
    auto* saw = Spawn<SawBehaviour>(kSaw, {0.0f, 0.0f, 20.0f});
    saw->Setup(true, {2.0f, -1.0f}, 0.0f);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "reversed"));
    // The bounds are stored swapped, smaller first. The width confirms that the swapped pair is
    // used: 2 - (-1) + 2 is 5, while the raw order would give a negative span.
    EXPECT_EQ(saw->m_minAndMaxRange, glm::vec2(-1.0f, 2.0f));
    EXPECT_FLOAT_EQ(saw->m_railOfSaw->size.x, 5.0f);
}

// While a saw moves, its rail belongs to the road, so returning the saw to the pool leaves the
// rail behind. The next Setup has to fetch it, restore its offset and hide it for a still saw.
TEST_F(ObstaclesTest, reused_saw_takes_its_rail_back_from_the_road) {
    auto* saw = Spawn<SawBehaviour>(kSaw, {0.0f, 0.0f, 20.0f});
    saw->Setup(true, {-2.0f, 0.0f}, 0.0f);
    engine::SpriteRenderer* rail = saw->m_railOfSaw.Get();
    ASSERT_EQ(rail->transform().Parent(), &road->transform());
    Run(0.5f);
    Pool().Despawn(&saw->gameObject());

    auto* again = Spawn<SawBehaviour>(kSaw, {1.0f, 0.0f, 40.0f});
    // The rest of the test only means something if the pool hands back the same object, so it
    // stops here otherwise.
    ASSERT_EQ(again, saw);
    again->Setup(false, {0.0f, 2.0f}, 1.0f);
    EXPECT_EQ(rail->transform().Parent(), &saw->transform());
    ExpectNear(rail->transform().LocalPosition(), kRailLocal);
    EXPECT_FALSE(rail->gameObject().ActiveSelf());

    // And out again for a moving use, centred on the new bounds.
    again->Setup(true, {-3.0f, 1.0f}, 1.0f);
    EXPECT_TRUE(rail->gameObject().ActiveSelf());
    EXPECT_EQ(rail->transform().Parent(), &road->transform());
    // The rail's x comes from the bounds and not from the saw: the middle of -3 and 1 is -1,
    // although the saw stands at 1.
    ExpectNear(road->transform().InverseTransformPoint(rail->transform().Position()),
               {-1.0f, kRailLocal.y, 40.0f});
}

TEST_F(ObstaclesTest, touching_the_saw_pauses_the_run_then_kills_the_runner) {
    auto* saw = Spawn<SawBehaviour>(kSaw, {0.0f, 0.0f, 20.0f});
    saw->Setup(false, {0.0f, 0.0f}, 0.0f);
    Touch(*saw);
    // The order matters as well as the content: the run is paused first and the death follows,
    // with its flag true. The saw stays active, no score is posted and there is one pulse.
    EXPECT_EQ(posts, (std::vector<std::string>{"pause", "die true"}));
    EXPECT_TRUE(saw->gameObject().ActiveSelf());
    EXPECT_TRUE(scores.empty());
    EXPECT_EQ(Pulses(), 1);
}

// The saw that stops a playing run is harmless for the rest of it and looks it; a saw touched
// while the run is not playing, or during the runner's grace, stays armed.
TEST_F(ObstaclesTest, the_saw_that_stops_the_run_is_disarmed_until_it_is_set_up_again) {
    auto* saw = Spawn<SawBehaviour>(kSaw, {0.0f, 0.0f, 20.0f});
    saw->Setup(false, {0.0f, 0.0f}, 0.0f);
    auto* blade = saw->m_objDisplay->GetComponent<engine::MeshRenderer>();
    // A copy, taken before a touch can tint the blade, to compare with after the saw is armed
    // again.
    const glm::vec4 armed = blade->color;

    Touch(*saw);  // the run is not playing: it pauses nothing new, and stays armed
    EXPECT_FALSE(saw->IsDisarmed());
    // A contact fires on entry, so the runner has to step off before the next Touch can count as a
    // new one.
    Leave();

    MainGameState::SetStatePlaying();
    HazardGrace::Begin(0.0f);
    // The touch outside a playing run did post its events, so the list is emptied before checking
    // that the grace posts nothing.
    posts.clear();
    Touch(*saw);
    EXPECT_TRUE(posts.empty()) << "the grace lets the runner through";
    EXPECT_FALSE(saw->IsDisarmed());
    Leave();

    // With the grace over and the run playing, both conditions for disarming hold for the first
    // time.
    HazardGrace::Reset();
    Touch(*saw);
    EXPECT_EQ(posts, (std::vector<std::string>{"pause", "die true"}));
    EXPECT_TRUE(saw->IsDisarmed());
    EXPECT_EQ(blade->color, SawBehaviour::kDisarmedColor);
    EXPECT_FALSE(saw->m_spin->Enabled());
    EXPECT_FALSE(saw->m_warning->ActiveSelf());
    Leave();

    // The run must be playing again here; otherwise the silence of the next touch would not show
    // that disarming is the cause.
    MainGameState::SetStatePlaying();  // continued
    posts.clear();
    Touch(*saw);
    EXPECT_TRUE(posts.empty()) << "a disarmed saw is passed";
    Leave();

    // Setup alone has to arm the saw: there is no despawn or spawn in between, so colour and spin
    // can only come back through this call.
    saw->Setup(true, {-1.0f, 1.0f}, 0.0f);  // reused from the pool
    EXPECT_FALSE(saw->IsDisarmed());
    EXPECT_EQ(blade->color, armed);
    EXPECT_TRUE(saw->m_spin->Enabled());
    // The game state is static and outlives the fixture, so it is refreshed before the next test
    // starts.
    MainGameState::RefreshGameState();
}

TEST_F(ObstaclesTest, the_saw_warning_shows_on_the_way_to_the_runner_and_pulses) {
    struct Case {
        float z;
        bool shown;
    };
    // Distances on both sides of each limit, from far to behind the runner. Deriving them from the
    // constants keeps the rows valid when the limits are tuned, as long as 20 stays between them.
    const Case cases[] = {{SawBehaviour::kWarningFarZ + 5.0f, false},
                          {SawBehaviour::kWarningFarZ - 1.0f, true},
                          {20.0f, true},
                          {SawBehaviour::kWarningNearZ + 0.5f, true},
                          {SawBehaviour::kWarningNearZ - 0.5f, false},
                          {-2.0f, false}};
    auto* saw = Spawn<SawBehaviour>(kSaw, {0.0f, 0.0f, 20.0f});
    saw->Setup(false, {0.0f, 0.0f}, 0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        saw->transform().SetPosition({0.0f, 0.0f, c.z});
        // Visibility is checked after a tick, since moving the transform alone does not run the
        // saw's update.
        world.Tick(kStep);
        EXPECT_EQ(saw->m_warning->ActiveSelf(), c.shown);
    }
    saw->transform().SetPosition({0.0f, 0.0f, 20.0f});
    // Starting values that lie outside the expected scales, so the first sample replaces both of
    // them.
    float smallest = 10.0f, largest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        world.Tick(kStep);
        const float scale = saw->m_warningSign->transform().LocalScale().x;
        smallest = std::min(smallest, scale);
        largest = std::max(largest, scale);
    }
    EXPECT_GT(largest - smallest, 0.2f);
}

TEST_F(ObstaclesTest, swing_end_trigger_is_one_ride_of_road_ahead) {
    struct Case {
        float duration;
        float z;
        bool logged;
    };
    // The end trigger lies 13 units ahead per second of ride: 2 seconds give 26 and half a second
    // 6.5. A zero length is accepted silently, while a negative one is clamped to zero and logged.
    const Case cases[] = {
        {2.0f, 26.0f, false}, {0.5f, 6.5f, false}, {0.0f, 0.0f, false}, {-1.0f, 0.0f, true}};
    GameObject* holder = GameObject::Create("Spawner");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        // Created anew for each case, so the warning from one row cannot satisfy or spoil another.
        LogCapture log;
        auto* swing = Spawn<SwingBehaviour>(kSwing, {0.0f, 0.0f, 20.0f});
        swing->SetupSwing({0.0f, 8.0f, 0.0f}, c.duration, &holder->transform());
        ExpectNear(swing->m_trigerEndSwing->transform().LocalPosition(),
                   {kEndTriggerLocal.x, kEndTriggerLocal.y, c.z});
        EXPECT_EQ(log.Has(engine::LogLevel::Warning, "ride length"), c.logged);
        Pool().Despawn(&swing->gameObject());
    }
}

// Follows one swing through a whole ride, its return to the pool and a second ride. The parts
// change owner on the way: the swing goes to the spawner, the end trigger to the road and the seat
// to the player, and setup must gather them again.
TEST_F(ObstaclesTest, riding_a_swing_hands_it_to_the_spawner_and_leaves_its_end_on_the_road) {
    GameObject* holder = GameObject::Create("Spawner");
    auto* swing = Spawn<SwingBehaviour>(kSwing, {0.0f, 0.0f, 10.0f});
    const glm::vec3 zipLine{5.0f, 8.0f, 10.0f};
    swing->SetupSwing(zipLine, 2.0f, &holder->transform());
    GameObject* end = swing->m_trigerEndSwing.Get();
    LookAt2D* rope = swing->m_objectLookAt.Get();
    GameObject* seat = swing->m_swingComponent->ObjectSwing.Get();

    // Collects what holds during the start event, because the swing's parent and the rope's state
    // are different by the time Touch returns.
    std::vector<std::string> atStart;
    onStartSwing = [&](const EventPayload& p) {
        atStart.push_back(p.GetComponent<SwingComponnent>() == swing->m_swingComponent.Get()
                              ? "payload is the seat"
                              : "wrong payload");
        if (end->transform().Parent() == &road->transform()) atStart.push_back("end on road");
        if (swing->transform().Parent() == &road->transform()) atStart.push_back("swing on road");
        if (!rope->m_isLooking) atStart.push_back("not looking yet");
        // The runner's swing module carries the seat off.
        seat->transform().SetParent(&player->transform(), true);
    };
    // The seat ends up under the road, not the swing, so the later reuse has to bring it back from
    // there.
    onStopSwing = [&] { seat->transform().SetParent(&road->transform(), true); };

    Touch(*swing);
    // The end trigger is already on the road when the event goes out, whereas the swing changes
    // parent and the rope starts looking only after the listeners have run.
    EXPECT_EQ(atStart, (std::vector<std::string>{"payload is the seat", "end on road",
                                                 "swing on road", "not looking yet"}));
    EXPECT_EQ(posts, (std::vector<std::string>{"start swing"}));
    EXPECT_EQ(swing->transform().Parent(), &holder->transform());
    ExpectNear(swing->transform().Position(), {0.0f, 0.0f, 10.0f});
    EXPECT_EQ(end->transform().Parent(), &road->transform());
    // The end sits at the swing's 10 plus 26 for a ride of 2 seconds, and changing parent must not
    // move it.
    ExpectNear(end->transform().Position(), {0.5f, 0.25f, 36.0f});
    EXPECT_TRUE(rope->m_isLooking);
    ExpectNear(rope->m_lookAtPosition, zipLine);
    // The rope hangs at height 3 and the zip line point is at (5, 8) in the same depth, so the
    // direction is (5, 5, 0) before normalising.
    ExpectNear(rope->transform().Up(), glm::normalize(glm::vec3(5.0f, 5.0f, 0.0f)));

    // Getting off the volume and on again mid-ride changes nothing.
    Leave();
    Touch(*swing);
    EXPECT_EQ(posts, (std::vector<std::string>{"start swing"}));
    EXPECT_EQ(end->transform().Parent(), &road->transform());

    // The road brings the end trigger to the swing; the swing itself stays.
    road->transform().SetLocalPosition({0.0f, 0.0f, -26.0f});
    // Moving the road by -26 takes the end from 36 to 10. The swing holds its place because it now
    // hangs under the spawner's object.
    ExpectNear(end->transform().Position(), {0.5f, 0.25f, 10.0f});
    ExpectNear(swing->transform().Position(), {0.0f, 0.0f, 10.0f});
    Leave();
    // The runner is placed on the end volume directly, and the tick lets the contact be noticed.
    player->transform().SetPosition(end->transform().Position());
    world.Tick(kStep);
    EXPECT_EQ(posts, (std::vector<std::string>{"start swing", "stop swing"}));

    // Taken again from the pool for a later note: everything is back in its place.
    Leave();
    // Left in place, the hook would hand the seat to the player again and add to the notes during
    // the second ride.
    onStartSwing = {};
    Pool().Despawn(&swing->gameObject());
    auto* again = Spawn<SwingBehaviour>(kSwing, {1.0f, 0.0f, 60.0f});
    ASSERT_EQ(again, swing);
    again->SetupSwing(zipLine, 1.0f, &holder->transform());
    EXPECT_EQ(end->transform().Parent(), &swing->transform());
    // One second of ride gives 13, so the new length replaces the earlier 26 rather than adding to
    // it.
    ExpectNear(end->transform().LocalPosition(), {kEndTriggerLocal.x, kEndTriggerLocal.y, 13.0f});
    EXPECT_FALSE(rope->m_isLooking);
    EXPECT_TRUE(SameRotation(rope->transform().LocalRotation(), glm::quat(1, 0, 0, 0)));
    EXPECT_EQ(seat->transform().Parent(), &swing->transform());
    ExpectNear(seat->transform().LocalPosition(), kSeatLocal);

    Touch(*again);
    // The list was never cleared, so the third entry shows that the reused swing starts a ride
    // again after having ignored repeated contact during the first.
    EXPECT_EQ(posts, (std::vector<std::string>{"start swing", "stop swing", "start swing"}));
    EXPECT_EQ(end->transform().Parent(), &road->transform());
    EXPECT_EQ(again->transform().Parent(), &holder->transform());
}

TEST_F(ObstaclesTest, look_at_points_the_chosen_axis_at_the_target_in_the_screen_plane) {
    struct Case {
        const char* name;
        LookAt2D::Axis axis;
        bool inverted;
        glm::vec3 target;
        glm::vec3 expected;  // world direction of the chosen axis
    };
    // Each component of a unit vector along a diagonal, about 0.707.
    const float h = std::sqrt(0.5f);
    // The objects sit at the origin, so the target is also the direction. Depth is dropped before
    // normalising: (3, 3, 9) gives (h, h, 0), and inversion flips the result, so (2, 0, 0) gives
    // (-1, 0, 0).
    const Case cases[] = {
        {"up at a point above", LookAt2D::Axis::y, false, {0, 5, 0}, {0, 1, 0}},
        {"up ignores depth", LookAt2D::Axis::y, false, {3, 3, 9}, {h, h, 0}},
        {"up at a point below", LookAt2D::Axis::y, false, {0, -2, 0}, {0, -1, 0}},
        {"up away from the target", LookAt2D::Axis::y, true, {2, 0, 0}, {-1, 0, 0}},
        {"right at a point below", LookAt2D::Axis::x, false, {0, -4, 0}, {0, -1, 0}},
        {"right away from the target", LookAt2D::Axis::x, true, {-1, 1, 0}, {h, -h, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* look = GameObject::Create("Rope")->AddComponent<LookAt2D>();
        look->m_axis = c.axis;
        look->m_inverted = c.inverted;
        look->SetLookAt(c.target);
        world.Tick(kStep);
        engine::Transform& t = look->transform();
        ExpectNear(c.axis == LookAt2D::Axis::y ? t.Up() : t.Right(), c.expected);
        GameObject::Destroy(&look->gameObject());
    }
}

TEST_F(ObstaclesTest, look_at_without_a_direction_in_the_plane_keeps_its_rotation) {
    const glm::quat start = engine::QuatFromEuler({0.0f, 0.0f, 30.0f});
    // Targets at the object itself, a hair away in depth and far away in depth. All leave a zero
    // vector in the screen plane, and normalising that would put NaN into the rotation.
    for (const glm::vec3& target :
         {glm::vec3(1, 2, 3), glm::vec3(1, 2, 3.000001f), glm::vec3(1, 2, 9)}) {
        auto* look = GameObject::Create("Rope")->AddComponent<LookAt2D>();
        look->transform().SetPosition({1, 2, 3});
        look->transform().SetRotation(start);
        look->SetLookAt(target);
        world.Tick(kStep);
        const glm::quat q = look->transform().Rotation();
        EXPECT_FALSE(std::isnan(q.w) || std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z));
        EXPECT_TRUE(SameRotation(q, start));
        GameObject::Destroy(&look->gameObject());
    }

    auto* idle = GameObject::Create("Rope")->AddComponent<LookAt2D>();
    // Writing the target without calling SetLookAt does not start the looking, so the rotation
    // stays at identity.
    idle->m_lookAtPosition = {5, 0, 0};
    world.Tick(kStep);
    EXPECT_TRUE(SameRotation(idle->transform().Rotation(), glm::quat(1, 0, 0, 0)));
}

// Adds a runner whose body bounces and one set of springs on the road. The body is a child of the
// player, so a bounce shows in its local height.
class SpringsTest : public ObstaclesTest {
  protected:
    // Height of the marker above the player, which is the top of a bounce.
    static constexpr float kTop = 2.5f;
    // Seconds for one half of the bounce, up or down; the whole takes twice this.
    static constexpr float kHalf = 0.5f;

    void SetUp() override {
        ObstaclesTest::SetUp();
        body = Child(player, "Body");
        controller = player->AddComponent<SpringsController>();
        controller->m_objectPlayer = body;
        controller->m_heightPlayer = Child(player, "Height", {0.0f, kTop, 0.0f});
        controller->m_jumpSpeed = kHalf;
        springs = MakeSprings(10.0f);
    }

    Springs* MakeSprings(float z) {
        // Holds back activation while the object is put together, so the springs first wake with
        // their animator and contacts in place.
        engine::World::BuildScope scope;
        GameObject* go = Child(road, "Modul_Jump", {0.0f, 0.0f, z});
        go->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        auto* trigger = go->AddComponent<TriggerBase>();
        auto* s = go->AddComponent<Springs>();
        s->m_animElastic = go->AddComponent<engine::Animator>();
        Springs::WireContacts(*trigger, *s);
        return s;
    }

    float BodyY() const { return body->transform().LocalPosition().y; }

    GameObject* body = nullptr;
    SpringsController* controller = nullptr;
    Springs* springs = nullptr;
};

TEST_F(SpringsTest, springs_compress_while_touched_and_bounce_the_runner_up_and_back) {
    Touch(*springs);
    EXPECT_EQ(posts, (std::vector<std::string>{"elastic"}));
    EXPECT_TRUE(springs->m_animElastic->GetBool(GildrunConfig::AnimSpring));

    Run(kHalf / 2.0f);
    // Out-sine: well past the linear midpoint at half time.
    EXPECT_GT(BodyY(), 0.6f * kTop);
    Run(kHalf / 2.0f);
    EXPECT_NEAR(BodyY(), kTop, 0.05f);
    Run(kHalf / 2.0f);
    // In-sine: still high at half time on the way down.
    EXPECT_GT(BodyY(), 0.6f * kTop);
    // The extra tenth of a second carries the bounce past its end whatever the rounding of steps,
    // after which the height must be exactly zero.
    Run(kHalf / 2.0f + 0.1f);
    EXPECT_FLOAT_EQ(BodyY(), 0.0f);

    Leave();
    EXPECT_FALSE(springs->m_animElastic->GetBool(GildrunConfig::AnimSpring));
}

// The second springs are met at the peak. A bounce that took its starting height as the ground
// would peak near 5 and land at 2.5; the checks demand 2.5 and 0.
TEST_F(SpringsTest, springs_met_mid_bounce_land_the_runner_on_the_ground) {
    Springs* second = MakeSprings(20.0f);
    Touch(*springs);
    Run(kHalf);
    Touch(*second);
    EXPECT_EQ(posts, (std::vector<std::string>{"elastic", "elastic"}));
    Run(kHalf);
    EXPECT_NEAR(BodyY(), kTop, 0.05f);
    Run(kHalf + 0.1f);
    EXPECT_FLOAT_EQ(BodyY(), 0.0f);
}

TEST_F(SpringsTest, inactive_controller_does_not_bounce) {
    controller->SetEnabled(false);
    Touch(*springs);
    Run(kHalf);
    // The springs still post their event when the controller is disabled; it is the controller
    // that does not react. After this time an active one would be at the top.
    EXPECT_EQ(posts, (std::vector<std::string>{"elastic"}));
    EXPECT_FLOAT_EQ(BodyY(), 0.0f);
}

TEST_F(ObstaclesTest, railing_posts_entry_and_exit_with_the_same_limits_around_its_world_x) {
    // Shifting the road separates world from local x: the railing is at 1.0 on the road but at 1.5
    // in the world, and limits 0.7 to either side give 0.8 and 2.2.
    road->transform().SetPosition({0.5f, 0.0f, 0.0f});
    RailingBehaviour* railing = nullptr;
    {
        engine::World::BuildScope scope;
        GameObject* go = Child(road, "Modul_Railing", {1.0f, 0.0f, 10.0f});
        go->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        go->AddComponent<RailingComponent>();
        railing = go->AddComponent<RailingBehaviour>();
        RailingBehaviour::WireContacts(*railing);
    }
    for (int pass = 0; pass < 2; ++pass) {
        Touch(*railing);
        Leave();
    }
    const std::string limits = std::to_string(0.8f) + " " + std::to_string(2.2f);
    EXPECT_EQ(posts, (std::vector<std::string>{"railing in " + limits, "railing out " + limits,
                                               "railing in " + limits, "railing out " + limits}));
    // One pulse per pass, although each pass posts both an entry and an exit.
    EXPECT_EQ(Pulses(), 2);
}

TEST_F(ObstaclesTest, still_thief_faces_the_runner_and_attacks_on_contact) {
    auto* thief = Spawn<ThiefBehaviour>(kThief, {1.0f, 0.0f, 10.0f});
    thief->Setup(false);
    engine::Animator* animator = thief->m_thiefAnimator.Get();
    EXPECT_TRUE(SameRotation(thief->m_objDisplay->transform().LocalRotation(),
                             engine::QuatFromEuler({0.0f, 180.0f, 0.0f})));
    EXPECT_FALSE(animator->GetBool(GildrunConfig::AnimPlayerStartMove));

    // A collider without the player's tag must not set off the attack.
    Touch(*thief, MakePlayer("Untagged"));
    EXPECT_FALSE(animator->IsTriggerSet(GildrunConfig::AnimEnemyAttack));
    Touch(*thief);
    EXPECT_TRUE(animator->IsTriggerSet(GildrunConfig::AnimEnemyAttack));
    Run(0.5f);
    EXPECT_FLOAT_EQ(thief->transform().LocalPosition().x, 1.0f);
}

TEST_F(ObstaclesTest, walking_thief_turns_round_at_the_road_edge_and_stops_walking_when_reused) {
    // Starting at 2.99 brings the turn within the next three ticks.
    auto* thief = Spawn<ThiefBehaviour>(kThief, {2.99f, 0.0f, 10.0f});
    thief->Setup(true);
    engine::Animator* animator = thief->m_thiefAnimator.Get();
    engine::Transform& display = thief->m_objDisplay->transform();
    EXPECT_TRUE(SameRotation(display.LocalRotation(), engine::QuatFromEuler({0, 90, 0})));
    EXPECT_TRUE(animator->GetBool(GildrunConfig::AnimPlayerStartMove));

    Run(3.0f * kStep);
    EXPECT_FLOAT_EQ(thief->m_moveSpeed, -1.7f);
    // The target angle changes at once, from 90 to 90 + 180. The display itself is compared only
    // after a further 0.6 seconds, which leaves time for it to turn.
    EXPECT_NEAR(thief->m_currentRotate.y, 270.0f, 1e-3f);
    Run(0.6f);
    EXPECT_TRUE(SameRotation(display.LocalRotation(), engine::QuatFromEuler({0, 270, 0})));
    EXPECT_LT(thief->transform().LocalPosition().x, 2.0f);

    // The thief goes back while walking left and facing 270, so the next Setup has to clear the
    // walking flag, the facing and the movement.
    Pool().Despawn(&thief->gameObject());
    auto* again = Spawn<ThiefBehaviour>(kThief, {0.0f, 0.0f, 30.0f});
    ASSERT_EQ(again, thief);
    again->Setup(false);
    EXPECT_FALSE(animator->GetBool(GildrunConfig::AnimPlayerStartMove));
    EXPECT_TRUE(SameRotation(display.LocalRotation(), engine::QuatFromEuler({0, 180, 0})));
    Run(0.5f);
    EXPECT_FLOAT_EQ(again->transform().LocalPosition().x, 0.0f);
}

}  // namespace
}  // namespace Harbix::Gildrun
