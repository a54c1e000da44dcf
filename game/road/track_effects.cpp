/*
 * Spawns a named effect from the current world's object pool and returns its transform, or null
 * when there is no world to spawn in.
 */
#include "game/road/track_effects.h"

#include "engine/core/world.h"
#include "engine/pool/object_pool.h"

namespace Harbix::Gildrun {

engine::Transform* SpawnInPool(std::string_view name, const glm::vec3& position) {
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return nullptr;
    engine::GameObject* effect = world->System<engine::ObjectPool>().Spawn(name, position);
    return effect ? &effect->transform() : nullptr;
}

}  // namespace Harbix::Gildrun
