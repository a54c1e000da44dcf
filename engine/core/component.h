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
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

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
    inline bool IsActiveAndEnabled() const;  // defined after GameObject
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

    // Small id of the concrete class, given when AddComponent attaches it (0: not attached).
    std::uint32_t ComponentTypeId() const { return m_typeId; }

  protected:
    Component() = default;

  private:
    friend class GameObject;
    friend class World;

    GameObject* m_gameObject = nullptr;
    std::uint64_t m_sequence = 0;  // creation order in the world: the order of Update calls
    std::uint32_t m_typeId = 0;
    // Whether the class overrides the hook; a component that does not is never in its list.
    bool m_hasUpdate = true;
    bool m_hasLateUpdate = true;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_startQueued = false;
    bool m_enabledCalled = false;  // OnEnable delivered, OnDisable owed
    bool m_destroyRequested = false;
    bool m_pendingAwake = false;  // created inside a build scope, awaits its end
};

// What GetComponent<T> and its relatives use instead of dynamic_cast: `component` as a T, or
// null. Works for base classes and interfaces (cross casts) as dynamic_cast does.
//
// Each concrete class gets a small id when AddComponent first attaches one (AddComponent<T>
// creates exactly a T, so T is the dynamic type). A query for T keeps one answer per concrete
// id: "not a T", or the byte offset from the Component part to the T part. The answer comes from
// one dynamic_cast the first time a pair is met; every later query of that pair is a bounds
// check and a load, where libstdc++'s dynamic_cast walks the hierarchy comparing type names.
//
// Main thread only, like the object registry and the worlds: the answer tables grow on first use
// without a lock. The threads of the program (ad and attribution callbacks, HTTP, file writes)
// hand their results to the main thread before anything there touches a component.
template <class T>
T* ComponentCast(Component* component);
template <class T>
const T* ComponentCast(const Component* component);

namespace detail {

std::uint32_t NextComponentTypeId();

template <class T>
std::uint32_t ComponentTypeIdOf() {
    static const std::uint32_t id = NextComponentTypeId();
    return id;
}

// True when the name still resolves to Component's own public hook, i.e. neither T nor any class
// between it and Component declares one. A declaration anywhere on the way (private, protected,
// overloaded or ambiguous ones included) makes the expression name another member or fail, so
// the answer errs only towards calling a hook that does nothing.
template <class T>
concept InheritsDefaultUpdate = requires {
    { &T::Update } -> std::same_as<void (Component::*)()>;
};
template <class T>
concept InheritsDefaultLateUpdate = requires {
    { &T::LateUpdate } -> std::same_as<void (Component::*)()>;
};

inline constexpr std::int32_t kCastUnknown = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int32_t kCastNone = kCastUnknown + 1;

// Answers of queries for one class, indexed by concrete id. Plain data, so that it is constant
// initialised and never destroyed: queries from static destructors still find it.
struct CastAnswers {
    std::int32_t* answers = nullptr;
    std::uint32_t size = 0;
};
template <class T>
inline CastAnswers g_castAnswers{};

void StoreCastAnswer(CastAnswers& table, std::uint32_t typeId, std::int32_t answer);

template <class T>
T* AdjustCast(Component* component, std::int32_t offset) {
    if constexpr (requires(Component * c) { static_cast<T*>(c); }) {
        (void)offset;
        return static_cast<T*>(component);
    } else {
        // Cross casts (interfaces) and virtual bases: the offset is fixed per concrete class.
        return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
    }
}

template <class T>
[[gnu::noinline]] T* FirstCast(Component* component) {
    T* cast = dynamic_cast<T*>(component);
    const std::int32_t answer =
        cast ? static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(cast) -
                                         reinterpret_cast<std::intptr_t>(component))
             : kCastNone;
    StoreCastAnswer(g_castAnswers<std::remove_cv_t<T>>, component->ComponentTypeId(), answer);
    return cast;
}

}  // namespace detail

template <class T>
T* ComponentCast(Component* component) {
    using Key = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<Key, Component>) {
        return component;
    } else {
        if (!component) return nullptr;
        const detail::CastAnswers& table = detail::g_castAnswers<Key>;
        const std::uint32_t id = component->ComponentTypeId();
        if (id < table.size) {
            const std::int32_t answer = table.answers[id];
            if (answer == detail::kCastNone) return nullptr;
            if (answer != detail::kCastUnknown) return detail::AdjustCast<T>(component, answer);
        }
        return detail::FirstCast<T>(component);
    }
}

template <class T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<const T>(const_cast<Component*>(component));
}

}  // namespace engine

// Component::GetComponent is defined after GameObject.
#include "engine/core/game_object.h"
