#include "engine/physics/physics_system.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/time.h"
#include "engine/core/transform.h"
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

// The coarse test's allowance for rounding, in world units and as a share of the magnitudes.
constexpr float kAbsoluteMargin = 1e-3f;
constexpr float kRelativeMargin = 1e-4f;
// The parent-space cut's, ten times wider, so it never drops what the world box would keep.
constexpr float kGroupAbsoluteMargin = 1e-2f;
constexpr float kGroupRelativeMargin = 1e-3f;
// The smallest |det| / stretch^3 of a parent whose space the cut works in.
constexpr float kMinConditioning = 1e-3f;
constexpr std::size_t kMaxGroups = 64;

template <class T>
void DropDead(std::vector<Handle<T>>& handles) {
    std::erase_if(handles, [](const Handle<T>& h) { return !h.Get(); });
}

}  // namespace

PhysicsSystem::PhysicsSystem() {
    m_active.reserve(1024);
    m_bodies.reserve(64);
    m_forces.reserve(64);
    m_bodyColliders.reserve(64);
    m_bodyStates.reserve(64);
    m_proxies.reserve(256);
    m_scratch.reserve(64);
    m_contacts.reserve(256);
    m_current.reserve(256);
    m_events.reserve(256);
}

void PhysicsSystem::Register(Collider& collider) {
    collider.m_sequence = m_nextSequence++;
}

void PhysicsSystem::Unregister(Collider& collider) {
    OnColliderDisabled(collider);
    if (collider.m_bodyEpoch == m_bodyEpoch) m_bodiesDirty = true;
}

void PhysicsSystem::OnColliderEnabled(Collider& collider) {
    if (collider.m_activeSlot == kNotActive) {
        collider.m_activeSlot = static_cast<std::uint32_t>(m_active.size());
        m_active.push_back(&collider);
    }
    if (m_bodiesDirty) return;
    // A collider appearing under a live body joins its set.
    for (const Transform* t = &collider.transform(); t; t = t->Parent()) {
        for (const BodyState& s : m_bodyStates) {
            if (s.flags == kBodyLive && s.transform == t) {
                m_bodiesDirty = true;
                return;
            }
        }
    }
}

void PhysicsSystem::OnColliderDisabled(Collider& collider) {
    if (collider.m_bodyEpoch == m_bodyEpoch) m_bodiesDirty = true;
    const std::uint32_t slot = collider.m_activeSlot;
    if (slot == kNotActive) return;
    Collider* last = m_active.back();
    m_active[slot] = last;
    last->m_activeSlot = slot;
    m_active.pop_back();
    collider.m_activeSlot = kNotActive;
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

namespace {

std::uint8_t BodyFlags(const Rigidbody* body) {
    if (!body) return 0;
    return (body->IsActiveAndEnabled() ? 1 : 0) | (body->IsDestroyed() ? 2 : 0);
}

}  // namespace

bool PhysicsSystem::BodyCollidersStale() const {
    // Enabling, disabling and destroying a collider mark the cache dirty themselves (see
    // OnColliderEnabled); what is left is the bodies themselves and re-parenting under them.
    if (m_bodiesDirty || m_bodies.size() != m_bodyStates.size()) return true;
    for (std::size_t i = 0; i < m_bodies.size(); ++i) {
        const Rigidbody* body = m_bodies[i].Get();
        const BodyState& s = m_bodyStates[i];
        if (body != s.body || BodyFlags(body) != s.flags) return true;
        if (s.flags == kBodyLive && body->transform().HierarchyVersion() != s.hierarchyVersion) {
            return true;
        }
    }
    for (const BodyCollider& bc : m_bodyColliders) {
        if (!bc.collider->IsActiveAndEnabled()) return true;
    }
    return false;
}

void PhysicsSystem::RebuildBodyColliders() {
    ++m_bodyEpoch;
    m_bodyColliders.clear();
    m_bodyStates.clear();
    // Bodies are few; walking their subtrees is cheaper than asking every collider.
    for (const auto& h : m_bodies) {
        Rigidbody* body = h.Get();
        const Transform* t = body ? &body->transform() : nullptr;
        m_bodyStates.push_back({body, t, BodyFlags(body), t ? t->HierarchyVersion() : 0u});
        if (!body || !body->IsActiveAndEnabled()) continue;
        m_scratch.clear();
        body->gameObject().GetComponentsInChildren<Collider>(m_scratch);
        for (Collider* c : m_scratch) {
            if (!c->IsActiveAndEnabled() || c->m_bodyEpoch == m_bodyEpoch) continue;
            if (c->AttachedRigidbody() != body) continue;  // a nearer body owns it
            c->m_bodyEpoch = m_bodyEpoch;
            m_bodyColliders.push_back({c, body});
        }
    }
    std::sort(m_bodyColliders.begin(), m_bodyColliders.end(),
              [](const BodyCollider& a, const BodyCollider& b) {
                  return a.collider->m_sequence < b.collider->m_sequence;
              });
    m_bodiesDirty = false;
}

void PhysicsSystem::AddProxy(Collider& c, Rigidbody* body) {
    Proxy p{&c, body, c.m_sequence, c.IsTrigger(), c.ComputeWorldShape(), {}, {}};
    const glm::vec3 extent = p.shape.BoundsExtent();
    p.min = p.shape.center - extent;
    p.max = p.shape.center + extent;
    m_proxies.push_back(p);
}

void PhysicsSystem::RefreshBound(Collider& c) {
    const Transform& t = c.transform();
    c.m_bound = c.ComputeParentSpaceBound(t.LocalMatrix());
    const Collider::ParentSpaceBound& b = c.m_bound;
    const float size = std::max({b.halfSize.x, b.halfSize.y, b.halfSize.z, b.radius});
    c.m_boundClass =
        std::isfinite(size) && size > 1e-6f ? std::clamp(std::ilogb(size), -20, 40) : 0;
    c.m_boundValid = true;
    c.m_boundParent = t.Parent();
    c.m_boundShapeVersion = c.m_shapeVersion;
    c.m_boundPosition = t.LocalPosition();
    c.m_boundRotation = t.LocalRotation();
    c.m_boundScale = t.LocalScale();
}

void PhysicsSystem::LoadParentFrame(const Transform* parent) {
    ParentFrame& f = m_frame;
    f.parent = parent;
    f.valid = true;
    const glm::mat4 w = parent ? parent->LocalToWorldMatrix() : glm::mat4(1.0f);
    float squares = 0.0f;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 3; ++row) {
            f.m[col * 3 + row] = w[col][row];
            if (col < 3) {
                f.a[col * 3 + row] = std::abs(w[col][row]);
                squares += w[col][row] * w[col][row];
            }
        }
    }
    // Bounds how far the parent can stretch a radius in any direction.
    f.stretch = std::sqrt(squares);
}

std::uint32_t PhysicsSystem::JoinGroup(Collider& c, const Transform* parent) {
    const int sizeClass = c.m_boundClass;
    std::uint32_t index = 0;
    while (index < m_groups.size() &&
           (m_groups[index].parent != parent || m_groups[index].sizeClass != sizeClass)) {
        ++index;
    }
    if (index == m_groups.size()) {
        // Parents that are gone leave entries behind; start again now and then.
        if (m_groups.size() >= kMaxGroups) {
            m_groups.clear();
            ++m_groupEpoch;
            index = 0;
        }
        m_groups.push_back({parent, sizeClass});
    }
    c.m_boundGroup = index;
    c.m_boundGroupEpoch = m_groupEpoch;
    ParentGroup& g = m_groups[index];
    const Collider::ParentSpaceBound& b = c.m_bound;
    const float extent = std::max({b.halfSize.x, b.halfSize.y, b.halfSize.z});
    // A region made for smaller members is too small for this one: make it again.
    if (!(extent <= g.extent) || !(b.radius <= g.radius)) {
        g.extent = std::max(g.extent, extent);
        g.radius = std::max(g.radius, b.radius);
        if (!std::isfinite(g.extent) || !std::isfinite(g.radius)) {
            g.extent = g.radius = std::numeric_limits<float>::infinity();
        }
        g.step = 0;
    }
    return index;
}

void PhysicsSystem::PrepareGroup(ParentGroup& g) {
    g.step = m_step;
    g.usable = false;
    const glm::mat4 w = g.parent ? g.parent->LocalToWorldMatrix() : glm::mat4(1.0f);
    const glm::mat3 w3(w);
    float rowMax = 0.0f, squares = 0.0f;
    for (int row = 0; row < 3; ++row) {
        float sum = 0.0f;
        for (int col = 0; col < 3; ++col) {
            sum += std::abs(w3[col][row]);
            squares += w3[col][row] * w3[col][row];
        }
        rowMax = std::max(rowMax, sum);
    }
    const float stretch = std::sqrt(squares);
    // Going back into the parent's space loses precision when the parent squashes an axis.
    const float det = glm::determinant(w3);
    if (!(std::abs(det) > kMinConditioning * stretch * stretch * stretch)) return;
    // Any member's world box is at most `reach` wide around its centre (see MayTouchBody).
    const float reach = rowMax * g.extent + stretch * g.radius;
    const glm::vec3 lo = m_reachMin, hi = m_reachMax;
    const glm::vec3 a = glm::abs(lo), b = glm::abs(hi);
    const float scale = std::max({a.x, a.y, a.z, b.x, b.y, b.z}) + reach;
    const float grow = reach + kGroupAbsoluteMargin + kGroupRelativeMargin * scale;
    const glm::vec3 center = 0.5f * (lo + hi);
    const glm::vec3 half = 0.5f * (hi - lo) + grow;
    const glm::mat3 i3 = glm::inverse(w3);
    const glm::vec3 pc = i3 * (center - glm::vec3(w[3]));
    const glm::mat3 absInverse(glm::abs(i3[0]), glm::abs(i3[1]), glm::abs(i3[2]));
    const glm::vec3 ph = absInverse * half;
    const glm::vec3 apc = glm::abs(pc);
    const float pm =
        kGroupAbsoluteMargin +
        kGroupRelativeMargin * (std::max({apc.x, apc.y, apc.z}) + std::max({ph.x, ph.y, ph.z}));
    g.min = pc - ph - pm;
    g.max = pc + ph + pm;
    const glm::vec3 span = g.max - g.min;
    g.usable = std::isfinite(span.x + span.y + span.z + g.min.x + g.min.y + g.min.z);
}

bool PhysicsSystem::MayTouchBody(Collider& c) {
    // Plain floats and byte compares: this runs for every static collider each step. Equal
    // bytes give the same bound again, so comparing bytes instead of values is enough.
    const Transform& t = c.gameObject().transform();
    const Transform* parent = t.Parent();
    bool refreshed = false;
    if (!c.m_boundValid || c.m_boundParent != parent || c.m_boundShapeVersion != c.m_shapeVersion ||
        std::memcmp(&c.m_boundPosition, &t.LocalPosition(), sizeof(glm::vec3)) != 0 ||
        std::memcmp(&c.m_boundRotation, &t.LocalRotation(), sizeof(glm::quat)) != 0 ||
        std::memcmp(&c.m_boundScale, &t.LocalScale(), sizeof(glm::vec3)) != 0) {
        RefreshBound(c);
        refreshed = true;
    }
    // A member keeps its group while its bound stays: the group's sizes only grow.
    std::uint32_t gi = c.m_boundGroup;
    if (refreshed || c.m_boundGroupEpoch != m_groupEpoch || gi >= m_groups.size() ||
        m_groups[gi].parent != parent || m_groups[gi].sizeClass != c.m_boundClass) {
        gi = JoinGroup(c, parent);
    }
    ParentGroup& g = m_groups[gi];
    if (g.step != m_step) PrepareGroup(g);
    const glm::vec3& cp = c.m_bound.center;
    // Separated written out, so that a NaN anywhere goes on to the finer test.
    if (g.usable && (cp.x < g.min.x || cp.x > g.max.x || cp.y < g.min.y || cp.y > g.max.y ||
                     cp.z < g.min.z || cp.z > g.max.z)) {
        return false;
    }
    // Road items share their parent, the moving road, so its matrix is read once a step.
    if (!m_frame.valid || m_frame.parent != parent) LoadParentFrame(parent);
    const ParentFrame& f = m_frame;
    const Collider::ParentSpaceBound& b = c.m_bound;
    const glm::vec3& bc = b.center;
    const glm::vec3& bh = b.halfSize;
    const float grow = b.radius * f.stretch;
    const float cx = f.m[0] * bc.x + f.m[3] * bc.y + f.m[6] * bc.z + f.m[9];
    const float cy = f.m[1] * bc.x + f.m[4] * bc.y + f.m[7] * bc.z + f.m[10];
    const float cz = f.m[2] * bc.x + f.m[5] * bc.y + f.m[8] * bc.z + f.m[11];
    const float hx = f.a[0] * bh.x + f.a[3] * bh.y + f.a[6] * bh.z + grow;
    const float hy = f.a[1] * bh.x + f.a[4] * bh.y + f.a[7] * bh.z + grow;
    const float hz = f.a[2] * bh.x + f.a[5] * bh.y + f.a[8] * bh.z + grow;
    // Rounding differs from the world shape's own arithmetic; a wide margin keeps the test
    // conservative, and the exact test after it decides.
    const float margin =
        kAbsoluteMargin + kRelativeMargin * (std::max({std::abs(cx), std::abs(cy), std::abs(cz)}) +
                                             std::max({hx, hy, hz}));
    const float loX = cx - hx - margin, hiX = cx + hx + margin;
    const float loY = cy - hy - margin, hiY = cy + hy + margin;
    const float loZ = cz - hz - margin, hiZ = cz + hz + margin;
    const bool trigger = c.IsTrigger();
    for (std::size_t i = 0; i < m_dynamicCount; ++i) {
        const Proxy& d = m_proxies[i];
        if (!trigger && !d.trigger) continue;
        // Written as "not separated" so that a NaN anywhere keeps the collider a candidate.
        if (!(loX > d.max.x || d.min.x > hiX || loY > d.max.y || d.min.y > hiY || loZ > d.max.z ||
              d.min.z > hiZ)) {
            return true;
        }
    }
    return false;
}

void PhysicsSystem::BuildProxies() {
    if (BodyCollidersStale()) RebuildBodyColliders();
    m_proxies.clear();
    for (const BodyCollider& bc : m_bodyColliders) {
        bc.collider->m_stepStamp = m_step;
        AddProxy(*bc.collider, bc.body);
    }
    m_dynamicCount = m_proxies.size();
    m_frame.valid = false;  // parents may have moved since the last step
    if (m_dynamicCount > 0) {
        m_reachMin = m_proxies[0].min;
        m_reachMax = m_proxies[0].max;
        for (std::size_t i = 1; i < m_dynamicCount; ++i) {
            m_reachMin = glm::min(m_reachMin, m_proxies[i].min);
            m_reachMax = glm::max(m_reachMax, m_proxies[i].max);
        }
    }
    // Every other collider is static here: its world shape is only needed when its coarse
    // bound meets a body collider's box.
    for (Collider* c : m_active) {
        if (c->m_bodyEpoch == m_bodyEpoch || !c->IsActiveAndEnabled()) continue;
        c->m_stepStamp = m_step;
        if (m_dynamicCount > 0 && MayTouchBody(*c)) AddProxy(*c, nullptr);
    }
}

bool PhysicsSystem::Present(const Collider* c) const {
    return c && c->m_stepStamp == m_step && c->IsActiveAndEnabled();
}

void PhysicsSystem::FindContacts() {
    m_current.clear();
    const std::size_t count = m_proxies.size();
    for (std::size_t di = 0; di < m_dynamicCount; ++di) {
        const Proxy& d = m_proxies[di];
        // Body colliders come first: each pair of them is tested once, from the earlier one.
        for (std::size_t oi = di + 1; oi < count; ++oi) {
            const Proxy& o = m_proxies[oi];
            if (o.body == d.body || (!d.trigger && !o.trigger)) continue;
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

void PhysicsSystem::ForgetContactsOf(GameObject& object) {
    if (m_contacts.empty()) return;
    for (const auto& component : object.Components()) {
        const Collider* c = ComponentCast<Collider>(component.get());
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
