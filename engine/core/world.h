#pragma once
// The world owns every game object, the scenes, the routine scheduler and the frame systems
// (input, physics, tweens, ...), and runs one frame per Tick:
//
//   1. time advances                      6. systems' AfterUpdate (tweens)
//   2. systems' BeforeUpdate (input,      7. LateUpdate
//      physics contacts)                  8. systems' AfterLateUpdate
//   3. Start of newly enabled components  9. routines waiting for the end of the frame
//   4. Update                            10. deferred destruction
//   5. routines whose wait is over       11. pending scene loads (then destruction again)
//
// One world is current at a time (World::Current()); tests make their own on the stack.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"

namespace engine {

class RoutineScheduler;

// A subsystem stepped by the frame loop. Lower order runs first within a phase.
class FrameSystem {
  public:
    virtual ~FrameSystem() = default;
    virtual int Order() const { return 0; }
    virtual void BeforeUpdate() {}
    virtual void AfterUpdate() {}
    virtual void AfterLateUpdate() {}
    // Called for each object of a destroyed subtree, before its components go.
    virtual void OnObjectDestroyed(GameObject& /*object*/) {}
    // Called for each object that stops being active in the hierarchy.
    virtual void OnObjectDeactivated(GameObject& /*object*/) {}
};

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();

    void Tick(float unscaledDeltaSeconds);

    SceneManager& Scenes() { return m_scenes; }
    RoutineScheduler& Routines() { return *m_routines; }

    // The system of type T, created on first use.
    template <class T>
    T& System();
    template <class T>
    T* FindSystem() const;

    // Lifecycle calls of objects created inside a build scope wait until the outermost scope
    // ends, so builders can set fields before Awake runs.
    class BuildScope {
      public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };
    bool IsBuilding() const { return m_buildDepth > 0; }

    // Active objects by path of names from a root ("Canvas/Popup/Button"); null if none.
    GameObject* Find(std::string_view path) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;
    // May hold null entries while destruction is being flushed.
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return m_objects; }
    std::size_t ObjectCount() const { return m_objects.size(); }

    void DestroyImmediate(GameObject* object);

  private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend class Transform;

    GameObject* CreateObject(std::string name, GameObject* parent);
    void RegisterComponent(Component* component);
    void OnActivated(GameObject& object);
    void OnDeactivated(GameObject& object);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);
    void FlushDestroyed();
    void DestroyTree(GameObject& object);
    void RemoveComponent(GameObject& owner, Component* component);
    void UnloadSceneObjects();
    void EndBuild();
    void RunStarts();
    // One frame hook's list: the components whose class overrides it and whose OnEnable has
    // been delivered (and no OnDisable since), sorted by creation sequence.
    struct HookEntry {
        std::uint64_t sequence;
        Component* component;
    };
    using HookList = std::vector<HookEntry>;
    static bool BeforeSequence(const HookEntry& entry, std::uint64_t sequence) {
        return entry.sequence < sequence;
    }
    void RunHook(HookList& list, bool late);
    void ListHooks(Component& component);
    void UnlistHooks(Component& component);
    void Insert(HookList& list, Component& component);
    void Erase(HookList& list, const Component& component);
    void CompactObjects();  // drops the holes destroyed objects left, renumbering the slots
    void AddSystem(std::type_index type, std::unique_ptr<FrameSystem> system);
    FrameSystem* FindSystem(std::type_index type) const;

    SceneManager m_scenes;
    std::unique_ptr<RoutineScheduler> m_routines;
    std::vector<std::unique_ptr<GameObject>> m_objects;
    HookList m_updates;
    HookList m_lateUpdates;
    std::uint64_t m_nextSequence = 1;
    std::uint64_t m_hookListEdits = 0;  // tells a running hook loop that its list changed
    bool m_objectsHaveHoles = false;
    std::vector<Handle<Component>> m_startQueue;
    std::vector<Handle<Component>> m_pendingAwake;
    std::vector<Handle<GameObject>> m_destroyObjects;
    std::vector<Handle<Component>> m_destroyComponents;
    std::vector<std::pair<std::type_index, std::unique_ptr<FrameSystem>>> m_systems;
    int m_buildDepth = 0;
    bool m_tearingDown = false;
};

template <class T>
T& World::System() {
    if (FrameSystem* s = FindSystem(typeid(T))) return *static_cast<T*>(s);
    auto created = std::make_unique<T>();
    T* raw = created.get();
    AddSystem(typeid(T), std::move(created));
    return *raw;
}

template <class T>
T* World::FindSystem() const {
    return static_cast<T*>(FindSystem(typeid(T)));
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (const auto& o : m_objects) {
        if (!o || o->IsDestroyed() || (!includeInactive && !o->ActiveInHierarchy())) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
void World::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
    for (const auto& o : m_objects) {
        if (!o || o->IsDestroyed() || (!includeInactive && !o->ActiveInHierarchy())) continue;
        o->GetComponents<T>(out);
    }
}

}  // namespace engine
