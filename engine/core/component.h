#pragma once
// Components and their lifecycle. The call order, per component:
//
//   Awake       once, when its object is first active in the hierarchy (after the scene or
//               template that created it has finished building, so fields set by the builder
//               are visible)
//   OnEnable    right after Awake, and each time it becomes active and enabled again
//   Start       once, before its first Update (in the next update phase after it was enabled)
//   Update      every frame while active and enabled
//   LateUpdate  every frame, after every Update, running routines and tweens
//   OnDisable   when it stops being active and enabled (object deactivated, component
//               disabled, or before OnDestroy)
//   OnDestroy   once, at the end of the frame in which it or its object was destroyed, if it
//               had awoken
//
// Trigger contacts (OnTriggerEnter/OnTriggerExit) come from the physics step before Update.
// Routines started by a component stop when its object is deactivated or destroyed; disabling
// only the component leaves them running. None of the hooks needs the base class called.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

class Component : public Object {
  public:
    ~Component() override;

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    // True from the Destroy call on (the object still exists until the end of the frame).
    bool IsDestroyed() const { return m_destroyRequested; }

    // Runs the routine's first step now, then resumes it as its awaits complete. Refused (null
    // handle and a warning) when the object is inactive.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    template <class T>
    T* GetComponent() const;

    // The class name, used for objects created on demand (singletons) and in logs.
    virtual std::string_view TypeName() const { return "Component"; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

  protected:
    Component() = default;

  private:
    friend class GameObject;
    friend class World;

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_startQueued = false;
    bool m_enabledCalled = false;  // OnEnable delivered, OnDisable owed
    bool m_destroyRequested = false;
    bool m_pendingAwake = false;  // created inside a build scope, awaits its end
    std::size_t m_slot = 0;       // index in the world's update list
};

}  // namespace engine

// Component::GetComponent is defined after GameObject.
#include "engine/core/game_object.h"
