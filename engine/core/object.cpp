#include "engine/core/object.h"

#include <algorithm>

namespace engine {
namespace {

// Grows both arrays together (a slot can be free at most once). Old arrays are freed; the last
// ones stay for the life of the process.
void Grow(detail::ObjectSlots& r) {
    const std::uint32_t capacity = std::max<std::uint32_t>(1024, r.capacity * 2);
    auto* slots = new detail::ObjectSlot[capacity];
    auto* freeSlots = new std::uint32_t[capacity];
    std::copy_n(r.slots, r.size, slots);
    std::copy_n(r.freeSlots, r.freeCount, freeSlots);
    delete[] r.slots;
    delete[] r.freeSlots;
    r.slots = slots;
    r.freeSlots = freeSlots;
    r.capacity = capacity;
}

}  // namespace

Object::Object() : m_id(ObjectRegistry::Register(this)) {}

// Derived destructors have already run by now, so the id still resolves while they do.
Object::~Object() {
    ObjectRegistry::Unregister(m_id);
}

ObjectId ObjectRegistry::Register(Object* object) {
    detail::ObjectSlots& r = detail::g_objectSlots;
    std::uint32_t index;
    if (r.freeCount > 0) {
        index = r.freeSlots[--r.freeCount];
    } else {
        if (r.size + 1 > r.capacity) Grow(r);
        if (r.size == 0) r.size = 1;  // slot 0 is never used, so a zero id is always null
        index = r.size++;
    }
    detail::ObjectSlot& slot = r.slots[index];
    slot.object = object;
    // Generations only grow, so an id from a dead object never resolves to a newer one.
    if (++slot.generation == 0) slot.generation = 1;
    ++r.live;
    return {index, slot.generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
    detail::ObjectSlots& r = detail::g_objectSlots;
    if (id.index == 0 || id.index >= r.size) return;
    detail::ObjectSlot& slot = r.slots[id.index];
    if (slot.generation != id.generation || !slot.object) return;
    slot.object = nullptr;
    r.freeSlots[r.freeCount++] = id.index;
    --r.live;
}

}  // namespace engine
