/*
 * Hands out ids made of a slot index and a generation, and turns them back into pointers. An
 * object claims a slot in its constructor and gives it back in its destructor, with one table
 * shared by all calls.
 */
#include "engine/core/object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};

struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so a zero id is always null
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;
};

Registry& R() {
    static Registry registry;
    return registry;
}

}  // namespace

Object::Object() : m_id(ObjectRegistry::Register(this)) {}

// Derived destructors have already run by now, so the id still resolves while they do.
Object::~Object() {
    ObjectRegistry::Unregister(m_id);
}

ObjectId ObjectRegistry::Register(Object* object) {
    Registry& r = R();
    std::uint32_t index;
    // If slot 5 was freed at generation 1, its next object gets {5, 2}, and Resolve returns null
    // for the old {5, 1}.
    if (!r.freeSlots.empty()) {
        index = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(r.slots.size());
        r.slots.push_back({});
    }
    Slot& slot = r.slots[index];
    slot.object = object;
    // Generations only grow, so an id from a dead object never resolves to a newer one.
    if (++slot.generation == 0) slot.generation = 1;
    ++r.live;
    return {index, slot.generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
    Registry& r = R();
    if (id.index == 0 || id.index >= r.slots.size()) return;
    Slot& slot = r.slots[id.index];
    // A stale id must not free the slot's new object or lower the live count.
    if (slot.generation != id.generation || !slot.object) return;
    slot.object = nullptr;
    r.freeSlots.push_back(id.index);
    --r.live;
}

Object* ObjectRegistry::Resolve(ObjectId id) {
    Registry& r = R();
    if (id.index == 0 || id.index >= r.slots.size()) return nullptr;
    const Slot& slot = r.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

std::size_t ObjectRegistry::LiveCount() {
    return R().live;
}

}  // namespace engine
