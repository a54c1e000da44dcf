#pragma once
// Object paths as scenarios write them: names from a root separated by '/', as World::Find
// takes them, where a segment may end in "[N]" to take the N-th object of that name among its
// siblings (N from 0, in the order the hierarchy holds them, inactive ones counted), e.g.
// "ShopSkin/Canvas/List/Row[2]/Item0". A segment without an index takes the first of that name,
// as World::Find does, so paths without indexes find what they always found.
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace gildrun::sim {

// False with `problem` filled when a segment's brackets are not a "[N]" suffix on a name.
bool CheckObjectPath(std::string_view path, std::string& problem);

// The object at `path` when it exists and is active in the hierarchy; else null.
engine::GameObject* FindObject(const engine::World& world, std::string_view path);

}  // namespace gildrun::sim
