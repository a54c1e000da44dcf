#pragma once
// Every engine object (game objects and components) has a generation-checked id, so that code
// holding on to one can ask whether it is still there instead of dereferencing a dead pointer.
#include <cstddef>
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

namespace detail {
struct ObjectSlot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};
// The slot table, plain data so that it is constant initialised and never destroyed: handles
// are still resolved by static destructors. Slot 0 is never used, so a zero id is always null.
struct ObjectSlots {
    ObjectSlot* slots = nullptr;
    std::uint32_t size = 0;
    std::uint32_t capacity = 0;
    std::uint32_t* freeSlots = nullptr;
    std::uint32_t freeCount = 0;
    std::size_t live = 0;
};
inline ObjectSlots g_objectSlots;
}  // namespace detail

// Process-wide slot table behind ObjectId. Main thread only.
class ObjectRegistry {
  public:
    // Inline: every Handle::Get comes here, many times a frame.
    static Object* Resolve(ObjectId id) {
        const detail::ObjectSlots& r = detail::g_objectSlots;
        if (id.index == 0 || id.index >= r.size) return nullptr;
        const detail::ObjectSlot& slot = r.slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    static std::size_t LiveCount() { return detail::g_objectSlots.live; }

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
