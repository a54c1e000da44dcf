/*
 * Stores a pose as local position, rotation and scale, and derives world values by walking up
 * through the parents. World setters convert their argument into the parent's space and end in the
 * local setters, which mark the cached matrices of the subtree dirty; the next matrix read
 * rebuilds what it needs. World rotation and scale are not cached but multiplied up the chain on
 * each call.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/game_object.h"

namespace engine {

glm::quat QuatFromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // Roll about z first, then pitch about x, then yaw about y.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// Undoes QuatFromEuler by reading the angles off the rotation matrix. Results lie in [0, 360), so
// a pitch of -30 comes back as 330.
glm::vec3 EulerFromQuat(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m = Ry * Rx * Rz; column-major: m[col][row].
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    // Within about 0.8 degrees of straight up or down the atan2 arguments all approach zero, and
    // yaw and roll can no longer be told apart.
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // gimbal lock: fold the roll into the yaw
        // Pitch 90 with yaw 50 and roll 20 gives yaw 30 and roll 0, the same orientation.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        if (deg[i] < 0.0f) deg[i] += 360.0f;
        // A tiny negative such as -0.000001 rounds to exactly 360 when 360 is added; this brings
        // it back to 0.
        if (deg[i] >= 360.0f) deg[i] -= 360.0f;
    }
    return deg;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    m_localPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& q) {
    // Products of many rotations drift from unit length; normalizing here stops the error from
    // building up.
    m_localRotation = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    m_localScale = s;
    MarkDirty();
}

glm::vec3 Transform::LocalEulerAngles() const {
    return EulerFromQuat(m_localRotation);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(QuatFromEuler(degrees));
}

glm::vec3 Transform::Position() const {
    return glm::vec3(LocalToWorldMatrix()[3]);
}

void Transform::SetPosition(const glm::vec3& p) {
    if (!m_parent) {
        SetLocalPosition(p);
        return;
    }
    // With an unrotated parent at x = 10 scaled by 2, world x = 14 is stored as local x = 2. The
    // parent's matrix must be invertible, so no axis of its scale may be zero.
    SetLocalPosition(glm::vec3(glm::inverse(m_parent->LocalToWorldMatrix()) * glm::vec4(p, 1.0f)));
}

glm::quat Transform::Rotation() const {
    return m_parent ? m_parent->Rotation() * m_localRotation : m_localRotation;
}

void Transform::SetRotation(const glm::quat& q) {
    SetLocalRotation(m_parent ? glm::inverse(m_parent->Rotation()) * q : q);
}

glm::vec3 Transform::EulerAngles() const {
    return EulerFromQuat(Rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(QuatFromEuler(degrees));
}

glm::vec3 Transform::LossyScale() const {
    // Multiplies axis by axis and ignores rotation, so it is only approximate for a rotated child
    // under an unevenly scaled parent.
    return m_parent ? m_parent->LossyScale() * m_localScale : m_localScale;
}

glm::mat4 Transform::LocalMatrix() const {
    return glm::translate(glm::mat4(1.0f), m_localPosition) * glm::mat4_cast(m_localRotation) *
           glm::scale(glm::mat4(1.0f), m_localScale);
}

const glm::mat4& Transform::LocalToWorldMatrix() const {
    if (m_dirty) {
        const glm::mat4 local = LocalMatrix();
        m_world = m_parent ? m_parent->LocalToWorldMatrix() * local : local;
        m_dirty = false;
    }
    // The reference is to the cache itself, so its contents change on a later recompute; copy it
    // to keep a value.
    return m_world;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(glm::inverse(LocalToWorldMatrix()) * glm::vec4(p, 1.0f));
}

void Transform::Translate(const glm::vec3& delta, Space space) {
    SetPosition(Position() + (space == Space::Self ? Rotation() * delta : delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
    const glm::quat r = QuatFromEuler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes, on the left about the
        // world's.
        SetLocalRotation(m_localRotation * r);
    } else {
        SetRotation(r * Rotation());
    }
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    glm::vec3 dir = worldTarget - Position();
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // Looking along the up vector leaves no sideways axis to build from, so z stands in as up.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    SetRotation(glm::quatLookAtLH(dir, up));
}

void Transform::MarkDirty() {
    // A dirty transform's subtree is dirty already: reading a child recomputes its parent.
    if (m_dirty) return;
    m_dirty = true;
    for (Transform* child : m_children) child->MarkDirty();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return m_children[static_cast<std::size_t>(index)];
}

// Takes the first live child that matches at each level and never backtracks: with two children
// "A", "A/B" searches only the first. An empty path yields this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : node->m_children) {
            if (!child->gameObject().IsDestroyed() && child->gameObject().Name() == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(node);
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!m_parent) return 0;
    const auto& siblings = m_parent->m_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // The index counts positions after removal: in [A, B, C], moving A to 1 gives [B, A, C].
    // Clamping lets SetAsLastSibling pass a huge number.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::BumpHierarchyVersion() {
    for (Transform* t = this; t; t = t->m_parent) ++t->m_hierarchyVersion;
}

void Transform::DetachFromParent() {
    if (!m_parent) return;
    // Must run while m_parent is still set, since the walk up starts there.
    m_parent->BumpHierarchyVersion();
    auto& siblings = m_parent->m_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    m_parent = nullptr;
}

}  // namespace engine
