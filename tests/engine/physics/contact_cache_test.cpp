// The step keeps each body's colliders and the static colliders' bounds between frames; these
// cases change what those caches were built from and expect the same reports as ever.
#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/engine/physics/contact_recorder.h"

namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::Component;
using engine::GameObject;
using engine::Rigidbody;
using engine::SphereCollider;
using engine::World;

// Frame length given to each tick. The tests count on one tick of this length being enough for a
// change to be reported.
constexpr float kStep = 1.0f / 60.0f;

using physics_test::ContactRecorder;
using physics_test::g_log;

using Log = std::vector<std::string>;

// Both lines of one contact, with a as the side that hears first: Pair("coin", "enter", "hand")
// gives "coin enter hand", then "hand enter coin". Logs are compared as ordered lists, so swapping
// the arguments makes a different expectation.
Log Pair(const std::string& a, const char* what, const std::string& b) {
    return {a + " " + what + " " + b, b + " " + what + " " + a};
}

// The position is relative to the parent, or to the world when the parent is null. The recorder
// goes on here because an object without one adds no lines of its own to the log.
GameObject* Object(const std::string& name, GameObject* parent, glm::vec3 local) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(local);
    go->AddComponent<ContactRecorder>();
    return go;
}

BoxCollider* Box(GameObject* go, bool trigger) {
    auto* c = go->AddComponent<BoxCollider>();
    c->SetIsTrigger(trigger);
    return c;
}

class ContactCacheTest : public ::testing::Test {
  protected:
    void SetUp() override { g_log.clear(); }

    // The reports of the next frames.
    Log Run(int frames) {
        // Clearing first limits the result to these frames. The log is returned by value, so a
        // later Run leaves an earlier result untouched.
        g_log.clear();
        for (int i = 0; i < frames; ++i) world.Tick(kStep);
        return g_log;
    }

    // GoogleTest builds a new fixture for each test, so tests don't share a world. The cases
    // inside one test do, which is why the subtree cases clean up after themselves.
    World world;
};

// A scene of a kinematic runner (solid box at the origin), a coin 3 to its right and a hand
// (made last, so the coin hears first):
// each case changes the runner's subtree between steps and says what the next step reports.
struct Scene {
    GameObject* runner;
    GameObject* coin;
    GameObject* hand;
};
struct Change {
    const char* what;
    std::function<void(Scene&)> apply;
    // The whole log of the single step after apply, not just lines that must appear. An empty list
    // demands silence, as when a collider is disabled and its contact ends without an exit.
    Log expected;
};
struct SubtreeCase {
    const char* label;
    // Called once runner and coin are set but while hand is still uninitialized, so it may read
    // only those two.
    std::function<GameObject*(Scene&)> makeHand;
    // Applied in order to the same scene, each starting from what the one before left behind.
    std::vector<Change> changes;
};

TEST_F(ContactCacheTest, changes_under_a_body_between_steps_are_seen_at_the_next_step) {
    const auto handUnderRunner = [](Scene& s) {
        // Local 3 under a runner at the origin puts the hand right on the coin, so the two touch
        // from the first step.
        GameObject* hand = Object("hand", s.runner, {3, 0, 0});
        hand->AddComponent<SphereCollider>()->SetIsTrigger(true);
        return hand;
    };
    const SubtreeCase cases[] = {
        {"a collider added under the body",
         [](Scene& s) {
             // No collider yet, so the settling frames see only the runner's own box under the
             // body.
             return Object("hand", s.runner, {3, 0, 0});
         },
         {{"collider added",
           [](Scene& s) { s.hand->AddComponent<SphereCollider>()->SetIsTrigger(true); },
           Pair("coin", "enter", "hand")}}},
        {"a collider under the body disabled and enabled",
         handUnderRunner,
         {{"disabled", [](Scene& s) { s.hand->GetComponent<Collider>()->SetEnabled(false); }, {}},
          {"enabled", [](Scene& s) { s.hand->GetComponent<Collider>()->SetEnabled(true); },
           Pair("coin", "enter", "hand")}}},
        {"a collider under the body destroyed",
         handUnderRunner,
         {{"destroyed",
           [](Scene& s) { GameObject::Destroy(s.hand->GetComponent<Collider>()); },
           {}},
          {"another added",
           [](Scene& s) { s.hand->AddComponent<BoxCollider>()->SetIsTrigger(true); },
           Pair("coin", "enter", "hand")}}},
        {"a collider's object deactivated and activated",
         handUnderRunner,
         {{"deactivated", [](Scene& s) { s.hand->SetActive(false); }, {}},
          {"activated", [](Scene& s) { s.hand->SetActive(true); }, Pair("coin", "enter", "hand")}}},
        {"a collider reparented out of the body and back",
         handUnderRunner,
         {{"out", [](Scene& s) { s.hand->transform().SetParent(nullptr); },
           Pair("coin", "exit", "hand")},
          {"back", [](Scene& s) { s.hand->transform().SetParent(&s.runner->transform()); },
           Pair("coin", "enter", "hand")}}},
        {"an object holding the collider reparented",
         [](Scene& s) {
             // 1 for the arm plus 2 for the hand lands on the coin at 3. The changes move only the
             // arm, so the hand loses and regains the runner's body while its own parent stays the
             // same. The runner sits unturned at the origin, so the hand doesn't move either; only
             // body ownership changes.
             GameObject* arm = Object("arm", s.runner, {1, 0, 0});
             GameObject* hand = Object("hand", arm, {2, 0, 0});
             hand->AddComponent<SphereCollider>()->SetIsTrigger(true);
             return hand;
         },
         {{"arm out", [](Scene& s) { s.hand->transform().Parent()->SetParent(nullptr); },
           Pair("coin", "exit", "hand")},
          {"arm back",
           [](Scene& s) { s.hand->transform().Parent()->SetParent(&s.runner->transform()); },
           Pair("coin", "enter", "hand")}}},
        {"a nearer body appears under the body and goes",
         [](Scene& s) {
             // Overlaps the runner's own box: no report while they share the runner's body.
             GameObject* hand = Object("hand", s.runner, {0.5f, 0, 0});
             // With its own body the hand stops sharing the runner's, so the overlap becomes an
             // enter. Disabling that body keeps the pair alive, as the runner's body still counts.
             // Destroying it hands the collider back to the runner, and the pair ends with an
             // exit.
             hand->AddComponent<SphereCollider>()->SetIsTrigger(true);
             return hand;
         },
         {{"body added", [](Scene& s) { s.hand->AddComponent<Rigidbody>()->SetIsKinematic(true); },
           Pair("runner", "enter", "hand")},
          {"body disabled",
           [](Scene& s) { s.hand->GetComponent<Rigidbody>()->SetEnabled(false); },
           {}},  // a disabled body still owns the hand, which is now static
          {"body destroyed",
           [](Scene& s) { GameObject::Destroy(s.hand->GetComponent<Rigidbody>()); },
           Pair("runner", "exit", "hand")}}},
        {"the body disabled and enabled",
         handUnderRunner,
         {{"disabled", [](Scene& s) { s.runner->GetComponent<Rigidbody>()->SetEnabled(false); },
           Pair("coin", "exit", "hand")},
          {"enabled", [](Scene& s) { s.runner->GetComponent<Rigidbody>()->SetEnabled(true); },
           Pair("coin", "enter", "hand")}}},
    };
    for (const SubtreeCase& c : cases) {
        SCOPED_TRACE(c.label);
        Scene s;
        s.runner = Object("runner", nullptr, {0, 0, 0});
        Box(s.runner, false);
        s.runner->AddComponent<Rigidbody>()->SetIsKinematic(true);
        s.coin = Object("coin", nullptr, {3, 0, 0});
        Box(s.coin, true);
        // Made after the coin so that the coin's line comes first in each expected pair.
        s.hand = c.makeHand(s);
        Run(2);  // settles the first enters, and the caches
        for (const Change& change : c.changes) {
            SCOPED_TRACE(change.what);
            change.apply(s);
            // The change must show in the very next step. The two further frames then catch a
            // report that comes late or is repeated.
            EXPECT_EQ(Run(1), change.expected);
            EXPECT_EQ(Run(2), Log{}) << "nothing more once settled";
        }
        GameObject::Destroy(s.runner);
        GameObject::Destroy(s.coin);
        // Reads both objects after Destroy was called on the runner, so it relies on them staying
        // readable until the next tick. Destroying the root, rather than the hand, also takes any
        // arm between them.
        if (!s.hand->transform().IsChildOf(s.runner->transform())) {
            GameObject::Destroy(&s.hand->transform().Root()->gameObject());
        }
        Run(1);
        // A leftover contact would spill into the next case's reports, so this stops the test
        // instead of carrying on.
        ASSERT_EQ(world.System<engine::PhysicsSystem>().ContactCount(), 0u);
    }
}

TEST_F(ContactCacheTest, static_children_of_a_moving_turned_scaled_container_pass_the_runner) {
    GameObject* runner = Object("runner", nullptr, {0, 0, 0});
    Box(runner, false);
    runner->AddComponent<Rigidbody>()->SetIsKinematic(true);
    // Turned a quarter about y, the container's x runs along world -z, stretched twice.
    GameObject* road = GameObject::Create("road");
    road->transform().SetLocalEulerAngles({0, 90, 0});
    road->transform().SetLocalScale({2, 1, 0.5f});
    for (int k = 0; k < 5; ++k) {
        // Local x of 4k, stretched by 2 and turned onto -z, puts coin k at world z - 8k. The coins
        // have no body, so they are static colliders that move only through their parent.
        Box(Object("coin" + std::to_string(k), road, {4.0f * k, 0, 0}), true);
    }
    Log log;
    // At z = 40 the coins stand from 8 (coin4) to 40 (coin0). At the last value, -9.75, even coin0
    // has passed the runner. The step of 0.25 is exact in binary, so the loop takes exactly 200
    // steps.
    for (float z = 40.0f; z > -10.0f; z -= 0.25f) {
        road->transform().SetPosition({0, 0, z});
        // Run clears the log each time, so the steps are gathered here.
        const Log step = Run(1);
        log.insert(log.end(), step.begin(), step.end());
    }
    Log expected;
    // coin4 is nearest and arrives first. The coins are 8 apart, so each one's exit comes before
    // the next one's enter.
    for (int k = 4; k >= 0; --k) {
        const std::string coin = "coin" + std::to_string(k);
        for (const char* what : {"enter", "exit"}) {
            const Log pair = Pair("runner", what, coin);
            expected.insert(expected.end(), pair.begin(), pair.end());
        }
    }
    EXPECT_EQ(log, expected);
}

// Today's rules from first principles, every collider's world shape every step.
class Reference {
  public:
    explicit Reference(std::vector<Collider*> colliders) : m_colliders(std::move(colliders)) {}

    static bool Live(const Component* c) { return c->IsActiveAndEnabled(); }
    // A disabled body yields null, which makes its collider static; the search doesn't go on to a
    // body further up.
    static Rigidbody* BodyOf(const Collider* c) {
        Rigidbody* body = c->AttachedRigidbody();
        return body && body->IsActiveAndEnabled() ? body : nullptr;
    }

    // The log of one step; m_colliders is in creation order, so indices order the reports.
    Log Step() {
        // Shapes share indices with m_colliders. Entries of colliders that aren't live keep their
        // default value, and the pair loop skips those before reading them.
        std::vector<engine::WorldShape> shapes(m_colliders.size());
        for (std::size_t i = 0; i < m_colliders.size(); ++i) {
            if (Live(m_colliders[i])) shapes[i] = m_colliders[i]->ComputeWorldShape();
        }
        std::vector<std::pair<std::size_t, std::size_t>> current;
        for (std::size_t i = 0; i < m_colliders.size(); ++i) {
            // Starting at i + 1 visits each pair once, smaller index first, and leaves current
            // sorted. The merge below depends on that order.
            for (std::size_t j = i + 1; j < m_colliders.size(); ++j) {
                const Collider* a = m_colliders[i];
                const Collider* b = m_colliders[j];
                if (!Live(a) || !Live(b)) continue;
                Rigidbody* ba = BodyOf(a);
                Rigidbody* bb = BodyOf(b);
                // A pair needs at least one live body, two different owners and at least one
                // trigger. The null check comes first, so ba == bb here means a truly shared body.
                if ((!ba && !bb) || ba == bb || (!a->IsTrigger() && !b->IsTrigger())) continue;
                const glm::vec3 ea = shapes[i].BoundsExtent(), eb = shapes[j].BoundsExtent();
                const glm::vec3 amin = shapes[i].center - ea, amax = shapes[i].center + ea;
                const glm::vec3 bmin = shapes[j].center - eb, bmax = shapes[j].center + eb;
                // Touching counts: spans 0 to 1 and 1 to 2 on an axis still meet.
                const bool boxes = amin.x <= bmax.x && bmin.x <= amax.x && amin.y <= bmax.y &&
                                   bmin.y <= amax.y && amin.z <= bmax.z && bmin.z <= amax.z;
                if (boxes && engine::Overlaps(shapes[i], shapes[j])) current.emplace_back(i, j);
            }
        }
        Log log;
        const auto say = [&](std::pair<std::size_t, std::size_t> k, const char* what) {
            const Log pair = Pair(m_colliders[k.first]->gameObject().Name(), what,
                                  m_colliders[k.second]->gameObject().Name());
            log.insert(log.end(), pair.begin(), pair.end());
        };
        std::size_t i = 0, j = 0;
        // Merges last step's sorted pairs with this step's. With old (0,1), (0,3) and new (0,2),
        // (0,3), it says exit for (0,1), enter for (0,2) and nothing for (0,3). Exits and enters
        // are therefore interleaved by pair, not grouped.
        while (i < m_contacts.size() || j < current.size()) {
            if (j == current.size() || (i < m_contacts.size() && m_contacts[i] < current[j])) {
                const auto gone = m_contacts[i++];
                // A pair that ended because a collider was disabled or its object deactivated goes
                // silently.
                if (Live(m_colliders[gone.first]) && Live(m_colliders[gone.second])) {
                    say(gone, "exit");
                }
            } else if (i == m_contacts.size() || current[j] < m_contacts[i]) {
                say(current[j++], "enter");
            } else {
                ++i;
                ++j;
            }
        }
        m_contacts = std::move(current);
        return log;
    }
    // A deactivated object's pairs are dropped at once.
    void Forget(const GameObject& object) {
        // Without this, an item switched off and on again between two steps would look like an
        // unbroken contact, and its new enter would be missed. Erasing keeps the remaining pairs
        // in order for the merge.
        std::erase_if(m_contacts, [&](const auto& k) {
            return &m_colliders[k.first]->gameObject() == &object ||
                   &m_colliders[k.second]->gameObject() == &object;
        });
    }
    std::size_t ContactCount() const { return m_contacts.size(); }

  private:
    // Not owned. The colliders must outlive the reference, and the random test destroys only
    // bodies.
    std::vector<Collider*> m_colliders;
    // Pairs touching at the last step, as sorted indices with the smaller one first.
    std::vector<std::pair<std::size_t, std::size_t>> m_contacts;
};

TEST_F(ContactCacheTest, random_scene_reports_what_a_brute_force_reference_reports) {
    // A fixed seed makes a failing step repeatable, though the distribution's values can differ
    // between standard libraries.
    std::mt19937 rng(20261231);
    const auto uniform = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng);
    };
    const auto chance = [&](float p) { return uniform(0.0f, 1.0f) < p; };
    const auto vec = [&](float r) {
        return glm::vec3(uniform(-r, r), uniform(-r, r), uniform(-r, r));
    };

    GameObject* runner = Object("runner", nullptr, {0, 0, 0});
    Box(runner, false)->SetSize({1, 2, 1});
    runner->AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* road = GameObject::Create("road");
    // The runner comes first and the items follow as they are made, giving the creation order the
    // reference needs.
    std::vector<Collider*> colliders = {runner->GetComponent<Collider>()};
    std::vector<GameObject*> items;
    for (int i = 0; i < 40; ++i) {
        GameObject* item = Object("item" + std::to_string(i), road, vec(4.0f));
        item->transform().SetLocalEulerAngles(vec(180.0f));
        item->transform().SetLocalScale(
            glm::vec3(uniform(0.3f, 1.5f), uniform(0.3f, 1.5f), uniform(0.3f, 1.5f)));
        Collider* c;
        if (chance(0.3f)) {
            auto* s = item->AddComponent<SphereCollider>();
            s->SetRadius(uniform(0.2f, 0.8f));
            c = s;
        } else {
            c = Box(item, false);
            // Each side falls between 0 and 2, never negative.
            static_cast<BoxCollider*>(c)->SetSize(vec(1.0f) + glm::vec3(1.0f));
        }
        // About a fifth stay solid, so pairs of two solids, which must not report, occur as well.
        c->SetIsTrigger(chance(0.8f));
        c->SetCenter(vec(0.3f));
        colliders.push_back(c);
        items.push_back(item);
    }
    Reference reference(colliders);
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        // The road drifts, turns and stretches under its items; the runner sways.
        road->transform().SetLocalPosition(
            glm::vec3(std::sin(step * 0.05f) * 3.0f, 0.0f, std::cos(step * 0.031f) * 4.0f));
        road->transform().SetLocalEulerAngles({step * 0.7f, step * 1.3f, step * 0.4f});
        // x stays within 0.6 to 1.4 and z within 0.7 to 1.3, so the scale never reaches zero or
        // flips.
        road->transform().SetLocalScale(glm::vec3(1.0f + 0.4f * std::sin(step * 0.02f), 1.0f,
                                                  1.0f - 0.3f * std::sin(step * 0.03f)));
        runner->transform().SetLocalPosition(vec(1.0f));
        // The same item can be picked more than once, so changes may stack or cancel out before
        // the step sees them.
        for (int n = 0; n < 3; ++n) {
            GameObject* item = items[rng() % items.size()];
            Collider* c = item->GetComponent<Collider>();
            switch (rng() % 8) {
                case 0:
                    item->transform().SetLocalPosition(vec(4.0f));
                    break;
                case 1:
                    // Must come before the toggle, while ActiveSelf still tells that the item is
                    // about to go off.
                    if (item->ActiveSelf()) reference.Forget(*item);
                    item->SetActive(!item->ActiveSelf());
                    break;
                case 2:
                    // Unlike deactivation, this drops nothing from the reference: off and on again
                    // within one step leaves the contact unbroken.
                    c->SetEnabled(!c->Enabled());
                    break;
                case 3:  // onto the runner, or back to the road
                    item->transform().SetParent(item->transform().Parent() == &road->transform()
                                                    ? &runner->transform()
                                                    : &road->transform(),
                                                chance(0.5f));
                    break;
                case 4:
                    if (auto* body = item->GetComponent<Rigidbody>()) {
                        GameObject::Destroy(body);
                    } else {
                        // With its own body, an item under the runner can touch the runner, and
                        // one under the road is no longer static.
                        item->AddComponent<Rigidbody>()->SetIsKinematic(true);
                    }
                    break;
                case 5:
                    if (auto* body = item->GetComponent<Rigidbody>())
                        body->SetEnabled(!body->Enabled());
                    break;
                case 6:
                    c->SetCenter(vec(0.5f));
                    break;
                case 7:
                    if (auto* box = dynamic_cast<BoxCollider*>(c)) {
                        box->SetSize(vec(1.0f) + glm::vec3(1.2f));
                    } else {
                        // Items carry either a box or a sphere, so a failed box cast leaves only
                        // the sphere.
                        static_cast<SphereCollider*>(c)->SetRadius(uniform(0.2f, 0.9f));
                    }
                    break;
            }
        }
        // Taken after all of this step's changes, so both sides judge the same scene.
        const Log expected = reference.Step();
        // Stops at the first mismatch, since the two contact sets would differ from then on and
        // later failures would say little.
        ASSERT_EQ(Run(1), expected);
        // Catches pairs wrongly kept or lost without a report, which the logs alone can't show.
        ASSERT_EQ(world.System<engine::PhysicsSystem>().ContactCount(), reference.ContactCount());
    }
}

}  // namespace
