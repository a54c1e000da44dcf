/*
 * Passes creation and destruction to the current World, and keeps each object's active state in
 * step with its ancestors when it is switched or moved to another parent. SetActive and SetParent
 * first refresh the flags of the subtree, then tell the World once, for the top object, so the
 * World is called with the new state in place. The scene of an object is read from its root.
 */
#include "engine/core/game_object.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Rises with each object created and each change to active, so a larger serial means a later
// activation.
std::uint64_t g_activationCounter = 0;

}  // namespace

GameObject::GameObject(std::string name, int sceneHandle)
    : m_name(std::move(name)),
      m_sceneHandle(sceneHandle),
      m_activatedSerial(++g_activationCounter),
      m_transform(*this) {}

std::uint64_t GameObject::ActivationCounter() {
    return g_activationCounter;
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return World::Current().CreateObject(std::move(name), parent);
}

void GameObject::Destroy(GameObject* object) {
    if (object) World::Current().QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (component) World::Current().QueueDestroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Marking the root carries the whole tree over, since SceneHandle reads only the root's value.
    object->transform().Root()->gameObject().m_sceneHandle = SceneManager::kPersistentSceneHandle;
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = m_transform.Parent();
    const bool active = m_activeSelf && (!parent || parent->gameObject().m_activeInHierarchy);
    // An object switched off itself stays inactive when its parent turns on, so its subtree is not
    // visited.
    if (active == m_activeInHierarchy) return;  // nothing below changes either
    m_activeInHierarchy = active;
    if (active) m_activatedSerial = ++g_activationCounter;
    for (Transform* child : m_transform.Children()) child->gameObject().RefreshActiveInHierarchy();
}

int GameObject::SceneHandle() const {
    const Transform* t = &m_transform;
    while (t->Parent()) t = t->Parent();
    return t->gameObject().m_sceneHandle;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    const bool parentActive =
        !m_transform.Parent() || m_transform.Parent()->gameObject().ActiveInHierarchy();
    m_activeSelf = active;
    RefreshActiveInHierarchy();
    // Under an inactive parent the switch is only stored; the effective state was and stays
    // inactive.
    if (!parentActive || m_destroyRequested) return;
    World& world = World::Current();
    if (active) {
        world.OnActivated(*this);
    } else {
        world.OnDeactivated(*this);
    }
}

void GameObject::AttachComponent(Component* component, std::uint32_t typeId, bool hasUpdate,
                                 bool hasLateUpdate) {
    // Owner, id and hook flags are filled in before the World gets the component.
    component->m_gameObject = this;
    component->m_typeId = typeId;
    component->m_hasUpdate = hasUpdate;
    component->m_hasLateUpdate = hasLateUpdate;
    World::Current().RegisterComponent(component);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    // A transform hung below its own descendant would close a loop, and walks up to the root would
    // never end.
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("SetParent refused: '" + parent->gameObject().Name() + "' is below '" +
                   gameObject().Name() + "'");
        return;
    }
    GameObject& self = gameObject();
    // State, scene and world pose are read while the old parent is still attached; detaching
    // changes what they are derived from.
    const bool wasActive = self.ActiveInHierarchy();
    const int scene = self.SceneHandle();
    const glm::vec3 position = Position();
    const glm::quat rotation = Rotation();
    const glm::vec3 scale = LossyScale();

    DetachFromParent();
    if (parent) {
        m_parent = parent;
        parent->m_children.push_back(this);
        BumpHierarchyVersion();
    } else {
        self.m_sceneHandle = scene;  // a new root stays in the scene it was in
    }
    if (worldPositionStays) {
        if (parent) {
            m_localPosition = parent->InverseTransformPoint(position);
            // World rotation is parent times local, so the parent's inverse gives the local part.
            m_localRotation = glm::normalize(glm::inverse(parent->Rotation()) * rotation);
            const glm::vec3 ps = parent->LossyScale();
            // World scale 6 under parent scale 2 gives local 3; a zero parent axis gives 0 instead
            // of a division by zero.
            m_localScale = glm::vec3(ps.x != 0 ? scale.x / ps.x : 0, ps.y != 0 ? scale.y / ps.y : 0,
                                     ps.z != 0 ? scale.z / ps.z : 0);
        } else {
            m_localPosition = position;
            m_localRotation = rotation;
            m_localScale = scale;
        }
    }
    MarkDirty();

    self.RefreshActiveInHierarchy();
    const bool nowActive = self.ActiveInHierarchy();
    // A move between two active parents reports nothing.
    if (wasActive != nowActive && !self.IsDestroyed()) {
        World& world = World::Current();
        if (nowActive) {
            world.OnActivated(self);
        } else {
            world.OnDeactivated(self);
        }
    }
}

}  // namespace engine
