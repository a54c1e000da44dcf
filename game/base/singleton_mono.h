#pragma once
// Base of every application-wide manager: one scene-surviving instance of T, found or created on
// first use.
//
//   class SoundManager : public SingletonMono<SoundManager> {
//     public:
//       static constexpr std::string_view kTypeName = "SoundManager";  // names a created object
//     protected:
//       void InitSingleton() override;  // one-time set-up of the winning instance
//       void OnAwake() override;        // what Awake would hold; winner only
//   };
//
// Awake is final here so that no manager can skip the registration rule: the first copy to
// wake registers itself, is made DontDestroyOnLoad, then gets InitSingleton() and OnAwake().
// A later copy destroys itself and its object at once, so it sees no OnEnable or Start (it still
// gets OnDestroy at the end of the frame, as every awoken component does; IsInstance() tells).
//
// Main thread only. The registered instance is a handle, so it reads as none once the object
// is gone (world torn down, object destroyed); Instance() then finds or creates another.
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/process_statics.h"
#include "engine/core/world.h"

template <class T>
class SingletonMono : public engine::Component {
  public:
    static T& Instance();
    // The registered instance, or null; never finds or creates one.
    static T* InstanceIfExists() { return m_instance.Get(); }

    std::string_view TypeName() const override { return T::kTypeName; }
    bool IsInstance() const { return m_instance.Get() == this; }

    void Awake() final;

  protected:
    SingletonMono() = default;

    virtual void InitSingleton() {}
    virtual void OnAwake() {}

  private:
    static void Register(T* instance);
    // Takes out a copy that lost; a copy sharing the winner's object loses only itself.
    static void DestroyCopy(T* copy);

    static inline engine::Handle<T> m_instance;
};

template <class T>
void SingletonMono<T>::Register(T* instance) {
    static const bool resetRegistered = [] {
        engine::RegisterStaticReset([] { m_instance.Reset(); });
        return true;
    }();
    (void)resetRegistered;
    m_instance = engine::Handle<T>(instance);
}

template <class T>
void SingletonMono<T>::DestroyCopy(T* copy) {
    T* winner = m_instance.Get();
    engine::GameObject::Destroy(copy);
    if (!winner || &winner->gameObject() != &copy->gameObject()) {
        engine::GameObject::Destroy(&copy->gameObject());
    }
}

template <class T>
T& SingletonMono<T>::Instance() {
    static_assert(std::is_base_of_v<SingletonMono<T>, T>, "T derives from SingletonMono<T>");
    if (T* registered = m_instance.Get()) return *registered;

    std::vector<T*> found;
    engine::World::Current().FindObjectsOfType<T>(found);
    if (!found.empty()) {
        Register(found.front());
        for (std::size_t i = 1; i < found.size(); ++i) DestroyCopy(found[i]);
        return *found.front();
    }

    engine::GameObject* object = engine::GameObject::Create(std::string(T::kTypeName));
    T* created = object->AddComponent<T>();
    // Outside a build scope AddComponent has already run Awake, which registered it.
    if (!m_instance.Get()) Register(created);
    return *created;
}

template <class T>
void SingletonMono<T>::Awake() {
    T* self = static_cast<T*>(this);
    if (T* registered = m_instance.Get(); registered && registered != self) {
        DestroyCopy(self);
        return;
    }
    Register(self);
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    InitSingleton();
    OnAwake();
}
