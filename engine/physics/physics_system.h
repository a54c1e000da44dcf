#pragma once
// The physics step, run before Update each frame (after input): integrates the non-kinematic
// rigidbodies over the scaled frame time, then reports trigger contacts. Only colliders under a
// rigidbody are tested against the others. Enter and exit go once per pair to every active
// component on both colliders' objects, lower creation order first, and in the creation order
// of the pairs. A collider whose object is deactivated or destroyed (or that is disabled) leaves
// its pairs without an exit; becoming active again gives a fresh enter. Events are gathered
// before any is sent, and every target is looked up again before each call, so callbacks may
// deactivate or destroy anything.
//
// The work follows the bodies, not the colliders: each live body's colliders are kept between
// steps (rebuilt when a body, or the hierarchy or a collider under one, changes), and a collider
// under no body gets its world shape only when a coarse bound, from its pose relative to its
// parent and the parent's matrix, meets a body collider's box; the exact test is unchanged.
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
    static constexpr std::uint32_t kNotActive = 0xffffffffu;
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void OnColliderEnabled(Collider& collider);
    void OnColliderDisabled(Collider& collider);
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
    // What the body cache was built from; any difference means it is stale.
    struct BodyState {
        const Rigidbody* body;       // compared, never followed: it may be gone
        const Transform* transform;  // the same
        std::uint8_t flags;          // kBodyLive, kBodyDestroyed
        std::uint32_t hierarchyVersion;
    };
    static constexpr std::uint8_t kBodyLive = 1;
    static constexpr std::uint8_t kBodyDestroyed = 2;
    struct BodyCollider {
        Collider* collider;
        Rigidbody* body;
    };

    void Integrate(float dt);
    bool BodyCollidersStale() const;
    void RebuildBodyColliders();
    void BuildProxies();
    void AddProxy(Collider& collider, Rigidbody* body);
    bool MayTouchBody(Collider& collider);
    void RefreshBound(Collider& collider);
    void LoadParentFrame(const Transform* parent);
    struct ParentGroup;
    std::uint32_t JoinGroup(Collider& collider, const Transform* parent);
    void PrepareGroup(ParentGroup& group);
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
    // Enabled colliders (OnEnable to OnDisable), in no particular order: reports are sorted.
    std::vector<Collider*> m_active;
    std::vector<Handle<Rigidbody>> m_bodies;
    std::vector<Handle<ConstantForce>> m_forces;
    // The colliders each live body moves, by creation order; rebuilt only when stale.
    std::vector<BodyCollider> m_bodyColliders;
    std::vector<BodyState> m_bodyStates;
    std::uint64_t m_bodyEpoch = 1;
    bool m_bodiesDirty = true;
    // Reused every step, so a steady frame allocates nothing.
    std::vector<Proxy> m_proxies;  // the body colliders first, then statics that may touch them
    std::size_t m_dynamicCount = 0;
    // The world matrix of the parent last met while testing statics, as plain floats.
    struct ParentFrame {
        const Transform* parent = nullptr;
        bool valid = false;
        float m[12];  // columns x, y, z, translation
        float a[9];   // absolute values of the first three
        float stretch;
    } m_frame;
    // Statics sharing a parent: once a step, the region of the parent's space where a
    // collider's bound centre must lie to be near any body collider. A first, cheaper cut
    // before the per-collider world box.
    struct ParentGroup {
        const Transform* parent;  // compared, never followed until prepared in a step
        int sizeClass;            // members of one size, so a long plate does not widen
                                  // the region for the coins beside it
        std::uint64_t step = 0;   // step the region was made for
        bool usable = false;      // false: a near-singular parent, every collider goes on
        float extent = 0.0f;      // the largest half size of the group's bounds
        float radius = 0.0f;      // the largest radius
        glm::vec3 min{0.0f}, max{0.0f};
    };
    std::vector<ParentGroup> m_groups;
    std::uint32_t m_groupEpoch = 1;                // grows when m_groups starts again
    glm::vec3 m_reachMin{0.0f}, m_reachMax{0.0f};  // around every body collider's box
    std::vector<Collider*> m_scratch;
    std::vector<Contact> m_contacts;  // sorted
    std::vector<Contact> m_current;
    std::vector<Event> m_events;
};

}  // namespace engine
