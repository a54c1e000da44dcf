/*
 * Hands out inactive copies of named templates and takes them back, making a new one only when
 * none is free. Each name has an Entry with a free and a spawned list, and m_where maps an
 * object's id to its entry, list and slot, so a copy is found and moved without a search through
 * the lists. Link and Unlink are the usual way in and out of those lists and must keep slots and
 * lists in step. Activating or deactivating a copy can run game code that calls back into the
 * pool, so the bookkeeping is finished before either happens.
 */
#include "engine/pool/object_pool.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/templates.h"

namespace engine {
namespace {

const std::string kRootName = "ObjectPool";

// Grows at least twofold, so adding copies one at a time does not reallocate each time: with
// capacity 8 and a count of 9 it reserves 16.
template <class T>
void ReserveFor(std::vector<T>& list, std::size_t count) {
    if (list.capacity() < count) list.reserve(std::max(count, list.capacity() * 2));
}

}  // namespace

ObjectPool::ObjectPool() {
    m_entries.reserve(64);
    m_where.reserve(512);
}

// Entries are never removed, so an index stays valid for the pool's lifetime and can be stored in
// Where.
std::uint32_t ObjectPool::EntryFor(std::string_view name) {
    if (const auto it = m_byName.find(name); it != m_byName.end()) return it->second;
    const auto index = static_cast<std::uint32_t>(m_entries.size());
    auto entry = std::make_unique<Entry>();
    entry->name = std::string(name);
    m_entries.push_back(std::move(entry));
    m_byName.emplace(std::string(name), index);
    return index;
}

const ObjectPool::Entry* ObjectPool::FindEntry(std::string_view name) const {
    const auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : m_entries[it->second].get();
}

// Makes a new root when the old one is gone or already marked destroyed, so nothing is parented to
// an object on its way out.
GameObject* ObjectPool::Root() {
    GameObject* root = m_root.Get();
    if (root && !root->IsDestroyed()) return root;
    root = GameObject::Create(kRootName);
    m_root = root;
    return root;
}

// Makes one inactive copy, links it as free and returns it; null when the template can't be
// instantiated, in which case no list has changed. The hard limit is not checked here: Preload and
// Spawn do that.
GameObject* ObjectPool::MakeCopy(std::uint32_t entry) {
    GameObject* root = Root();
    GameObject* copy = nullptr;
    {
        // Switched off before the scope ends, so the copy does not wake until it is spawned.
        World::BuildScope scope;
        copy = Templates::Instantiate(m_entries[entry]->name, root);
        if (!copy) return nullptr;
        if (copy->transform().Parent() != &root->transform()) {
            copy->transform().SetParent(&root->transform(), false);
        }
        copy->SetActive(false);
    }
    Entry& e = *m_entries[entry];
    const auto copies = static_cast<std::size_t>(e.Copies()) + 1;
    // Both lists hold every copy's worth, so moving between them never allocates.
    ReserveFor(e.free, copies);
    ReserveFor(e.spawned, copies);
    // Creates the record for this id. Spawn and Despawn later rely on it being there.
    Where& where = m_where[copy->Id()];
    where.entry = entry;
    Link(where, *copy, State::Free);
    // Every copy may be home at once, so despawning never grows the root's child list.
    const std::vector<Transform*>& home = root->transform().Children();
    if (home.capacity() < m_where.size()) {
        root->transform().ReserveChildren(std::max(m_where.size(), home.capacity() * 2));
    }
    return copy;
}

// Appends to the list and records the position. The copy must not be in a list already, or its old
// slot would be left behind with no record pointing at it.
void ObjectPool::Link(Where& where, GameObject& object, State state) {
    Entry& e = *m_entries[where.entry];
    auto& list = state == State::Free ? e.free : e.spawned;
    where.state = state;
    where.slot = static_cast<std::uint32_t>(list.size());
    list.emplace_back(&object);
}

// Removes in constant time by moving the last handle into the gap. With A, B, C and A leaving slot
// 0, C moves to slot 0, its record is updated, and the list ends as C, B. Order is not kept. The
// Dropped state makes a second call harmless.
void ObjectPool::Unlink(Where& where) {
    if (where.state == State::Dropped) return;
    Entry& e = *m_entries[where.entry];
    auto& list = where.state == State::Free ? e.free : e.spawned;
    const std::uint32_t slot = where.slot;
    where.state = State::Dropped;
    if (slot >= list.size()) return;
    if (slot + 1 != list.size()) {
        list[slot] = list.back();
        // Without this update the moved copy's next Unlink would use its old slot and remove the
        // wrong handle or none.
        if (const auto moved = m_where.find(list[slot].Id()); moved != m_where.end()) {
            moved->second.slot = slot;
        }
    }
    list.pop_back();
}

void ObjectPool::Preload(std::string_view name, int initialCopies, int hardLimit,
                         std::string_view category) {
    if (initialCopies < 0 || hardLimit < 0) {
        Log::Warning("ObjectPool::Preload: negative counts for '" + std::string(name) +
                     "' read as 0");
        initialCopies = std::max(0, initialCopies);
        hardLimit = std::max(0, hardLimit);
    }
    if (hardLimit > 0 && initialCopies > hardLimit) {
        Log::Warning("ObjectPool::Preload: '" + std::string(name) + "' asks for " +
                     std::to_string(initialCopies) + " copies over its limit of " +
                     std::to_string(hardLimit));
        initialCopies = hardLimit;
    }
    const std::uint32_t entry = EntryFor(name);
    m_entries[entry]->hardLimit = hardLimit;
    m_entries[entry]->category = std::string(category);
    m_where.reserve(m_where.size() + static_cast<std::size_t>(initialCopies));
    // Spawned copies count too: with 3 spawned, 1 free and 6 wanted, two are made. The break
    // matters, since a template that fails would otherwise keep the loop running forever.
    while (m_entries[entry]->Copies() < initialCopies) {
        if (!MakeCopy(entry)) break;
    }
}

GameObject* ObjectPool::Spawn(std::string_view name, const glm::vec3& position,
                              const glm::quat& rotation, GameObject* parent) {
    const std::uint32_t entry = EntryFor(name);
    GameObject* copy = nullptr;
    while (!copy && !m_entries[entry]->free.empty()) {
        // Takes the copy freed last; the back of the list is also the cheapest to remove.
        const Handle<GameObject> candidate = m_entries[entry]->free.back();
        const auto it = m_where.find(candidate.Id());
        if (it == m_where.end()) {  // not expected: the destroy hook unlinks copies
            m_entries[entry]->free.pop_back();
            continue;
        }
        // Unlinked before it is examined, so every pass shortens the free list and the loop ends
        // even if no candidate is usable.
        Unlink(it->second);
        GameObject* object = candidate.Get();
        if (!object) {
            m_where.erase(it);
        } else if (!object->IsDestroyed()) {  // one going at the end of the frame stays out
            copy = object;
        }
    }
    if (!copy) {
        const Entry& e = *m_entries[entry];
        // The free list is empty by now, so this compares the spawned copies with the limit: with
        // a limit of 3 and 3 spawned, the call fails. A limit of 0 skips the check.
        if (e.hardLimit > 0 && e.Copies() >= e.hardLimit) {
            Log::Warning("ObjectPool::Spawn: '" + e.name + "' is at its limit of " +
                         std::to_string(e.hardLimit) + " copies");
            return nullptr;
        }
        copy = MakeCopy(entry);
        if (!copy) return nullptr;
        // MakeCopy linked it as free; leaving it there would put the copy in both lists.
        Unlink(m_where[copy->Id()]);
    }
    // Recorded as spawned, parented and posed before activation, so code that runs on waking sees
    // its final place and may already despawn it.
    Link(m_where[copy->Id()], *copy, State::Spawned);
    Transform& t = copy->transform();
    t.SetParent(parent ? &parent->transform() : nullptr, false);
    t.SetPosition(position);
    t.SetRotation(rotation);
    copy->SetActive(true);
    return copy;
}

void ObjectPool::Despawn(GameObject* object) {
    if (!object) {
        Log::Warning("ObjectPool::Despawn: null object");
        return;
    }
    const auto it = m_where.find(object->Id());
    if (it == m_where.end()) {
        Log::Warning("ObjectPool::Despawn: '" + object->Name() +
                     "' did not come from the pool; destroyed");
        GameObject::Destroy(object);
        return;
    }
    // Only a spawned copy goes on. A dropped one is already being destroyed and is passed over
    // silently.
    if (it->second.state != State::Spawned) {
        if (it->second.state == State::Free) {
            Log::Warning("ObjectPool::Despawn: '" + object->Name() + "' is already in the pool");
        }
        return;
    }
    // Moved to the free list before deactivation, so an OnDisable that despawns the same object
    // again is stopped by the state check above.
    Unlink(it->second);
    Link(it->second, *object, State::Free);
    const Handle<GameObject> handle(object);
    object->SetActive(false);
    // OnDisable may have destroyed it or spawned it again; only a copy still free goes home.
    GameObject* still = handle.Get();
    if (!still || !IsFree(*still)) return;
    still->transform().SetParent(&Root()->transform(), false);
}

bool ObjectPool::IsFree(const GameObject& object) const {
    const auto it = m_where.find(object.Id());
    return it != m_where.end() && it->second.state == State::Free;
}

void ObjectPool::DespawnEntry(std::uint32_t entry) {
    // Bounded, in case a despawn callback spawns the same name again.
    for (std::size_t n = m_entries[entry]->spawned.size(); n > 0; --n) {
        auto& spawned = m_entries[entry]->spawned;
        if (spawned.empty()) return;
        // Taking from the back means Unlink is a plain pop with no handle to move.
        const Handle<GameObject> last = spawned.back();
        if (GameObject* object = last.Get()) {
            Despawn(object);
            continue;
        }
        // Not expected: the destroy hook unlinks copies.
        if (const auto it = m_where.find(last.Id()); it != m_where.end()) {
            Unlink(it->second);
            m_where.erase(it);
        } else {
            spawned.pop_back();
        }
    }
}

void ObjectPool::DespawnAll() {
    // Indexed, with the size read each pass, because callbacks may add names and so reallocate
    // m_entries; names added on the way are visited too.
    for (std::uint32_t i = 0; i < m_entries.size(); ++i) DespawnEntry(i);
}

void ObjectPool::DespawnCategory(std::string_view category) {
    for (std::uint32_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i]->category == category) DespawnEntry(i);
    }
}

bool ObjectPool::IsSpawned(const GameObject* object) const {
    if (!object) return false;
    const auto it = m_where.find(object->Id());
    return it != m_where.end() && it->second.state == State::Spawned;
}

int ObjectPool::SpawnedCount(std::string_view name) const {
    // FindEntry does not create an entry, so asking about an unknown name gives 0 and leaves the
    // pool unchanged.
    const Entry* e = FindEntry(name);
    return e ? static_cast<int>(e->spawned.size()) : 0;
}

int ObjectPool::FreeCount(std::string_view name) const {
    const Entry* e = FindEntry(name);
    return e ? static_cast<int>(e->free.size()) : 0;
}

// Objects the pool does not know are ignored. For a copy, leaving the lists also lowers Copies(),
// which makes room again under the hard limit.
void ObjectPool::OnObjectDestroyed(GameObject& object) {
    if (m_where.empty()) return;
    const auto it = m_where.find(object.Id());
    if (it == m_where.end()) return;
    Unlink(it->second);
    m_where.erase(it);
}

}  // namespace engine
