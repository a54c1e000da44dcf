#pragma once
// Every engine object (game objects and components) has a generation-checked id, so that code
// holding on to one can ask whether it is still there instead of dereferencing a dead pointer.
#include <cstdint>
#include <functional>

namespace engine {

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live object

    bool IsNull() const { return generation == 0; }
    friend bool operator==(ObjectId a, ObjectId b) = default;
};

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return m_id; }

  private:
    ObjectId m_id;
};

// Process-wide slot table behind ObjectId. Main thread only.
class ObjectRegistry {
  public:
    static Object* Resolve(ObjectId id);
    static std::size_t LiveCount();

  private:
    friend class Object;
    static ObjectId Register(Object* object);
    static void Unregister(ObjectId id);
};

// A weak reference: Get() is null once the target has been destroyed.
template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : m_id(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}

    T* Get() const { return static_cast<T*>(ObjectRegistry::Resolve(m_id)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return m_id; }
    void Reset() { m_id = {}; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.m_id == b.m_id; }

  private:
    ObjectId m_id;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectId> {
    std::size_t operator()(engine::ObjectId id) const noexcept {
        return (static_cast<std::size_t>(id.generation) << 32) ^ id.index;
    }
};
