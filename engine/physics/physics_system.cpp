/*
 * Advances bodies and turns overlaps between colliders into enter and exit callbacks. Each Step
 * integrates motion, snapshots the active colliders into proxies, collects the overlapping pairs,
 * compares them with the previous step's pairs and finally sends the differences. The order is
 * fixed: proxies must see the moved transforms, and m_contacts must already hold the new pairs
 * when callbacks run, because a callback can remove pairs from it through ForgetContactsOf.
 * Sequence numbers identify colliders in pairs, so sorting and comparing never touches a collider
 * that may be gone.
 */
#include "engine/physics/physics_system.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/constant_force.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// Boxes that merely touch count as overlapping, since the comparisons include equality.
bool BoundsOverlap(const glm::vec3& aMin, const glm::vec3& aMax, const glm::vec3& bMin,
                   const glm::vec3& bMax) {
    return aMin.x <= bMax.x && bMin.x <= aMax.x && aMin.y <= bMax.y && bMin.y <= aMax.y &&
           aMin.z <= bMax.z && bMin.z <= aMax.z;
}

template <class T>
void DropDead(std::vector<Handle<T>>& handles) {
    std::erase_if(handles, [](const Handle<T>& h) { return !h.Get(); });
}

}  // namespace

PhysicsSystem::PhysicsSystem() {
    m_colliders.reserve(1024);
    m_bodies.reserve(64);
    m_forces.reserve(64);
    m_proxies.reserve(1024);
    m_dynamic.reserve(256);
    m_scratch.reserve(64);
    m_contacts.reserve(256);
    m_current.reserve(256);
    m_events.reserve(256);
}

void PhysicsSystem::Register(Collider& collider) {
    // Numbers only grow, so m_colliders, and the proxies built from it, stay in ascending sequence
    // order.
    collider.m_sequence = m_nextSequence++;
    m_colliders.emplace_back(&collider);
}

void PhysicsSystem::Register(Rigidbody& body) {
    m_bodies.emplace_back(&body);
}

void PhysicsSystem::Register(ConstantForce& force) {
    m_forces.emplace_back(&force);
}

void PhysicsSystem::BeforeUpdate() {
    Step(Time::DeltaTime());
}

void PhysicsSystem::Step(float dt) {
    // The first step is number 1, so a collider whose stamp is still 0 does not count as present.
    ++m_step;
    // With a zero dt nothing is integrated, but contacts are still refreshed, so objects moved by
    // other code are noticed.
    if (dt > 0.0f) Integrate(dt);
    BuildProxies();
    FindContacts();
    Diff();
    Dispatch();
}

void PhysicsSystem::Integrate(float dt) {
    // Forces go first so that they act on the bodies within this same step.
    DropDead(m_forces);
    for (const auto& h : m_forces) {
        if (ConstantForce* f = h.Get(); f->IsActiveAndEnabled()) f->Apply();
    }
    DropDead(m_bodies);
    for (const auto& h : m_bodies) {
        Rigidbody* body = h.Get();
        if (!body->IsKinematic() && body->IsActiveAndEnabled()) body->Integrate(dt, m_gravity);
    }
}

void PhysicsSystem::BuildProxies() {
    DropDead(m_colliders);
    m_proxies.clear();
    for (const auto& h : m_colliders) {
        Collider* c = h.Get();
        if (!c->IsActiveAndEnabled()) continue;
        Proxy p{c, nullptr, c->m_sequence, c->IsTrigger(), c->ComputeWorldShape(), {}, {}};
        const glm::vec3 extent = p.shape.BoundsExtent();
        p.min = p.shape.center - extent;
        p.max = p.shape.center + extent;
        c->m_stepStamp = m_step;
        // This index is valid only while m_stepStamp equals m_step; Present checks that before it
        // is used.
        c->m_proxy = static_cast<std::uint32_t>(m_proxies.size());
        m_proxies.push_back(p);
    }
    // Bodies are few; walking their subtrees is cheaper than asking every collider.
    m_dynamic.clear();
    for (const auto& h : m_bodies) {
        Rigidbody* body = h.Get();
        // The null check is needed because m_bodies is pruned only in Integrate, which a step with
        // zero dt skips.
        if (!body || !body->IsActiveAndEnabled()) continue;
        m_scratch.clear();
        body->gameObject().GetComponentsInChildren<Collider>(m_scratch);
        for (Collider* c : m_scratch) {
            if (!Present(c) || m_proxies[c->m_proxy].body) continue;
            if (c->AttachedRigidbody() != body) continue;  // a nearer body owns it
            m_proxies[c->m_proxy].body = body;
            m_dynamic.push_back(c->m_proxy);
        }
    }
    std::sort(m_dynamic.begin(), m_dynamic.end());
}

bool PhysicsSystem::Present(const Collider* c) const {
    return c && c->m_stepStamp == m_step && c->IsActiveAndEnabled();
}

void PhysicsSystem::FindContacts() {
    m_current.clear();
    const std::uint32_t count = static_cast<std::uint32_t>(m_proxies.size());
    for (const std::uint32_t di : m_dynamic) {
        const Proxy& d = m_proxies[di];
        for (std::uint32_t oi = 0; oi < count; ++oi) {
            const Proxy& o = m_proxies[oi];
            if (oi == di || o.body == d.body || (!d.trigger && !o.trigger)) continue;
            // If proxies 2 and 5 both have bodies, the pair is tested when di is 2 and skipped
            // when di is 5. A partner without a body is not in m_dynamic, so it has to be tested
            // from this side whatever its index.
            if (o.body && oi < di) continue;  // tested from the other side already
            // The cheap bounds test comes first to spare most pairs the exact shape test.
            if (!BoundsOverlap(d.min, d.max, o.min, o.max) || !Overlaps(d.shape, o.shape)) {
                continue;
            }
            const bool dFirst = d.sequence < o.sequence;
            const Proxy& a = dFirst ? d : o;
            const Proxy& b = dFirst ? o : d;
            m_current.push_back({a.sequence, b.sequence, a.collider, b.collider});
        }
    }
    std::sort(m_current.begin(), m_current.end());
}

void PhysicsSystem::Diff() {
    m_events.clear();
    std::size_t i = 0, j = 0;
    // Merges two sorted lists. With old pairs (1,2), (1,4) and new pairs (1,4), (3,5), it queues
    // an exit for (1,2), nothing for (1,4) and an enter for (3,5).
    while (i < m_contacts.size() || j < m_current.size()) {
        if (j == m_current.size() || (i < m_contacts.size() && m_contacts[i] < m_current[j])) {
            const Contact& gone = m_contacts[i++];
            // A side that is no longer there left silently.
            if (Present(gone.first.Get()) && Present(gone.second.Get())) {
                m_events.push_back({false, gone});
            }
        } else if (i == m_contacts.size() || m_current[j] < m_contacts[i]) {
            m_events.push_back({true, m_current[j++]});
        } else {
            ++i;
            ++j;
        }
    }
    m_contacts.swap(m_current);
}

bool PhysicsSystem::HasContact(const Contact& c) const {
    return std::binary_search(m_contacts.begin(), m_contacts.end(), c);
}

// Exits need only two live, active colliders, because their pair has already left m_contacts.
bool PhysicsSystem::StillDeliverable(const Event& e) const {
    const Collider* a = e.contact.first.Get();
    const Collider* b = e.contact.second.Get();
    if (!a || !b || !a->IsActiveAndEnabled() || !b->IsActiveAndEnabled()) return false;
    // An enter whose pair was dropped by a callback (deactivation) is stale.
    return !e.enter || HasContact(e.contact);
}

void PhysicsSystem::Send(const Event& e, bool toFirst) {
    const Handle<Collider>& self = toFirst ? e.contact.first : e.contact.second;
    const Handle<Collider>& other = toFirst ? e.contact.second : e.contact.first;
    // Indices and fresh lookups: a callback may add components or destroy either object.
    for (std::size_t i = 0;; ++i) {
        // Repeated before each call, since the previous callback may have ended the contact or
        // destroyed the object whose components are read next.
        if (!StillDeliverable(e)) return;
        const auto& components = self->gameObject().Components();
        if (i >= components.size()) return;
        Component* target = components[i].get();
        if (!target->IsActiveAndEnabled()) continue;
        if (e.enter) {
            target->OnTriggerEnter(*other);
        } else {
            target->OnTriggerExit(*other);
        }
    }
}

void PhysicsSystem::Dispatch() {
    for (std::size_t i = 0; i < m_events.size(); ++i) {
        const Event e = m_events[i];
        Send(e, true);
        Send(e, false);
    }
    m_events.clear();
}

// Removes pairs by sequence number on either side. The erase keeps the remaining order, which
// HasContact's binary search relies on. A forgotten pair that overlaps in a later step looks new
// to Diff and gives another enter.
void PhysicsSystem::ForgetContactsOf(GameObject& object) {
    if (m_contacts.empty()) return;
    for (const auto& component : object.Components()) {
        const auto* c = dynamic_cast<const Collider*>(component.get());
        if (!c) continue;
        const std::uint64_t seq = c->m_sequence;
        std::erase_if(m_contacts, [seq](const Contact& k) { return k.a == seq || k.b == seq; });
    }
}

void PhysicsSystem::OnObjectDestroyed(GameObject& object) {
    ForgetContactsOf(object);
}

void PhysicsSystem::OnObjectDeactivated(GameObject& object) {
    ForgetContactsOf(object);
}

}  // namespace engine
