#pragma once
// A named, tagged node of a scene: an active flag, a transform and its components.
// Objects are owned by the world; code keeps Handle<GameObject> when it must outlive a frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class World;

class GameObject : public Object {
  public:
    // Creates an active object in the active scene (or under parent, in the parent's scene).
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Deferred: the object and its subtree go at the end of the frame (OnDisable, OnDestroy).
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // Keeps the object's root alive across scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    ~GameObject() override;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int Layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }

    // Activation is immediate: OnEnable/OnDisable run before SetActive returns.
    void SetActive(bool active);
    bool ActiveSelf() const { return m_activeSelf; }
    // Kept up to date by SetActive and SetParent, so asking costs no walk up the parents.
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    // Taken from ActivationCounter() each time the object becomes active in the hierarchy
    // (itself or through a parent), so a press can tell whether what it landed on appeared
    // after it began.
    std::uint64_t ActivatedSerial() const { return m_activatedSerial; }
    // The serial the latest activation anywhere took.
    static std::uint64_t ActivationCounter();
    bool IsDestroyed() const { return m_destroyRequested; }
    // Id of the scene the object's root belongs to.
    int SceneHandle() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    // Depth first, this object included.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

  private:
    friend class World;
    friend class Transform;
    friend class Component;
    GameObject(std::string name, int sceneHandle);
    void AttachComponent(Component* component, std::uint32_t typeId, bool hasUpdate,
                         bool hasLateUpdate);
    void Activate(bool parentActive);
    // Recomputes the cached state here and below, where it changed; called right after this
    // object's own state or its parent changed, before any hook runs.
    void RefreshActiveInHierarchy();
    // The searches below this object, which the caller knows to be active (or includeInactive):
    // a child is active in the hierarchy exactly when it is active itself.
    template <class T>
    T* FindInSubtree(bool includeInactive) const;
    template <class T>
    void CollectInSubtree(std::vector<T*>& out, bool includeInactive) const;

    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    int m_sceneHandle;
    bool m_activeSelf = true;
    bool m_destroyRequested = false;
    bool m_activeInHierarchy = true;  // itself and every parent active
    std::uint64_t m_activatedSerial = 0;
    std::size_t m_worldSlot = 0;  // where the world's object list holds it (the world keeps it)
    Transform m_transform;
    std::vector<std::unique_ptr<Component>> m_components;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    m_components.push_back(std::move(owned));
    // T is the dynamic type here, the one place every component is created, so the class's id
    // and which frame hooks it overrides are known without asking the object.
    AttachComponent(raw, detail::ComponentTypeIdOf<T>(), !detail::InheritsDefaultUpdate<T>,
                    !detail::InheritsDefaultLateUpdate<T>);
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : m_components) {
        if (c->IsDestroyed()) continue;
        if (T* t = ComponentCast<T>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : m_components) {
        if (c->IsDestroyed()) continue;
        if (T* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    return FindInSubtree<T>(includeInactive);
}

template <class T>
T* GameObject::FindInSubtree(bool includeInactive) const {
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : m_transform.Children()) {
        const GameObject& object = child->gameObject();
        if (!includeInactive && !object.m_activeSelf) continue;
        if (T* t = object.FindInSubtree<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    CollectInSubtree<T>(out, includeInactive);
}

template <class T>
void GameObject::CollectInSubtree(std::vector<T*>& out, bool includeInactive) const {
    GetComponents<T>(out);
    for (Transform* child : m_transform.Children()) {
        const GameObject& object = child->gameObject();
        if (includeInactive || object.m_activeSelf)
            object.CollectInSubtree<T>(out, includeInactive);
    }
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &m_transform; t; t = t->Parent()) {
        if (T* found = t->gameObject().GetComponent<T>()) return found;
    }
    return nullptr;
}

inline bool Component::IsActiveAndEnabled() const {
    return m_enabled && !m_destroyRequested && m_gameObject->ActiveInHierarchy();
}

template <class T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}

}  // namespace engine
