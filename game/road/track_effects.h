#pragma once
// Effects of the road's modules, taken from the object pool by name.
#include <string_view>

#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

namespace Harbix::Gildrun {

// The spawned effect's transform at position with no rotation, or null when the pool has no
// such item (the pool logs it).
engine::Transform* SpawnInPool(std::string_view name, const glm::vec3& position);

}  // namespace Harbix::Gildrun
