#pragma once
// Reusable copies of templates, by template name: World::System<ObjectPool>(). Free copies
// wait inactive under a pool root object in the active scene, and have not awoken until their
// first spawn. Copies belong to the active scene: when it unloads they go with it, and the pool
// starts again with none (each name keeps its category and hard limit). Once a name has as many
// copies as it needs, spawning and despawning allocate nothing.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

class ObjectPool : public FrameSystem {
  public:
    ObjectPool();

    // Makes copies until the name has initialCopies. hardLimit caps the copies of the name
    // (0: no cap). Preloading a known name again updates its limit and category.
    void Preload(std::string_view name, int initialCopies, int hardLimit = 0,
                 std::string_view category = "");
    // A free copy, or a new one, activated at the world pose under parent (null: a scene root).
    // Null with a warning at the hard limit, or with an error for an unknown template.
    GameObject* Spawn(std::string_view name, const glm::vec3& position,
                      const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                      GameObject* parent = nullptr);
    // Deactivates the copy and returns it under the pool root. An object that is not a
    // spawned copy is destroyed with a warning (a free copy is left alone).
    void Despawn(GameObject* object);
    void DespawnAll();
    void DespawnCategory(std::string_view category);

    bool IsSpawned(const GameObject* object) const;
    int SpawnedCount(std::string_view name) const;
    int FreeCount(std::string_view name) const;

    void OnObjectDestroyed(GameObject& object) override;

  private:
    struct Entry {
        std::string name;
        std::string category;
        int hardLimit = 0;
        std::vector<Handle<GameObject>> free;
        std::vector<Handle<GameObject>> spawned;
        int Copies() const { return static_cast<int>(free.size() + spawned.size()); }
    };
    enum class State : std::uint8_t { Free, Spawned, Dropped };
    struct Where {
        std::uint32_t entry;
        std::uint32_t slot;  // index in the entry's free or spawned list
        State state;
    };

    std::uint32_t EntryFor(std::string_view name);
    const Entry* FindEntry(std::string_view name) const;
    GameObject* Root();
    GameObject* MakeCopy(std::uint32_t entry);
    void Link(Where& where, GameObject& object, State state);
    void Unlink(Where& where);
    bool IsFree(const GameObject& object) const;
    void DespawnEntry(std::uint32_t entry);

    Handle<GameObject> m_root;
    // Stable addresses: spawn and despawn callbacks may add names while a caller holds one.
    std::vector<std::unique_ptr<Entry>> m_entries;
    std::map<std::string, std::uint32_t, std::less<>> m_byName;
    // Every live copy; filled when a copy is made, so spawning never inserts.
    std::unordered_map<ObjectId, Where> m_where;
};

}  // namespace engine
