#pragma once
// The physics step, run before Update each frame (after input): integrates the non-kinematic
// rigidbodies over the scaled frame time, then reports trigger contacts. Only colliders under a
// rigidbody are tested against the others. Enter and exit go once per pair to every active
// component on both colliders' objects, lower creation order first, and in the creation order
// of the pairs. A collider whose object is deactivated or destroyed (or that is disabled) leaves
// its pairs without an exit; becoming active again gives a fresh enter. Events are gathered
// before any is sent, and every target is looked up again before each call, so callbacks may
// deactivate or destroy anything.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/world_shape.h"

namespace engine {

class Collider;
class ConstantForce;
class Rigidbody;

class PhysicsSystem : public FrameSystem {
  public:
    PhysicsSystem();

    int Order() const override { return 100; }
    void BeforeUpdate() override;
    void OnObjectDestroyed(GameObject& object) override;
    void OnObjectDeactivated(GameObject& object) override;

    const glm::vec3& Gravity() const { return m_gravity; }
    void SetGravity(const glm::vec3& gravity) { m_gravity = gravity; }

    // One step over dt seconds (BeforeUpdate uses Time::DeltaTime()).
    void Step(float dt);
    // Pairs overlapping as of the last step.
    std::size_t ContactCount() const { return m_contacts.size(); }

  private:
    friend class Collider;
    friend class Rigidbody;
    friend class ConstantForce;
    void Register(Collider& collider);
    void Register(Rigidbody& body);
    void Register(ConstantForce& force);

    struct Proxy {
        Collider* collider;
        Rigidbody* body;
        std::uint64_t sequence;
        bool trigger;
        WorldShape shape;
        glm::vec3 min, max;
    };
    struct Contact {
        std::uint64_t a, b;  // sequences, a < b
        Handle<Collider> first, second;
        bool SameKey(const Contact& o) const { return a == o.a && b == o.b; }
        bool operator<(const Contact& o) const { return a != o.a ? a < o.a : b < o.b; }
    };
    struct Event {
        bool enter;
        Contact contact;
    };

    void Integrate(float dt);
    void BuildProxies();
    void FindContacts();
    void Diff();
    void Dispatch();
    bool Present(const Collider* collider) const;
    bool HasContact(const Contact& c) const;
    bool StillDeliverable(const Event& e) const;
    void Send(const Event& e, bool toFirst);
    void ForgetContactsOf(GameObject& object);

    glm::vec3 m_gravity{0.0f, -9.81f, 0.0f};
    std::uint64_t m_nextSequence = 1;
    std::uint64_t m_step = 0;
    std::vector<Handle<Collider>> m_colliders;  // creation order
    std::vector<Handle<Rigidbody>> m_bodies;
    std::vector<Handle<ConstantForce>> m_forces;
    // Reused every step, so a steady frame allocates nothing.
    std::vector<Proxy> m_proxies;
    std::vector<std::uint32_t> m_dynamic;  // proxies under a rigidbody, ascending
    std::vector<Collider*> m_scratch;
    std::vector<Contact> m_contacts;  // sorted
    std::vector<Contact> m_current;
    std::vector<Event> m_events;
};

}  // namespace engine
