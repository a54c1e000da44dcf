/*
 * Maps names to builder functions and runs them on demand to create object trees in the current
 * world. One function-local map holds all registrations, so a name must be registered before it
 * can be instantiated. A build runs inside a World::BuildScope, which delays lifecycle calls until
 * the tree is complete. If the builder throws a standard exception, the objects added since the
 * build began are destroyed and the caller gets null.
 */
#include "engine/core/templates.h"

#include <cstddef>
#include <exception>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Shared, so a builder that re-registers its own name does not destroy itself mid-call.
using Registry = std::map<std::string, std::shared_ptr<const Templates::Builder>, std::less<>>;

Registry& R() {
    static Registry registry;
    return registry;
}

// Removes what a failed builder left behind before any of it wakes up.
void DestroyCreatedSince(World& world, std::size_t firstIndex) {
    // Handles are collected first because destroying a parent takes its children with it; their
    // handles then yield null and are skipped.
    std::vector<Handle<GameObject>> created;
    const auto& objects = world.Objects();
    for (std::size_t i = firstIndex; i < objects.size(); ++i) {
        if (objects[i] && !objects[i]->IsDestroyed()) created.emplace_back(objects[i].get());
    }
    for (auto& h : created) {
        if (GameObject* o = h.Get()) world.DestroyImmediate(o);
    }
}

}  // namespace

void Templates::Register(std::string name, Builder builder) {
    if (!builder) {
        Log::Error("Templates::Register: '" + name + "' has no builder");
        return;
    }
    // try_emplace receives a copy of the pointer, so it is still available for the replacement
    // when the name is taken.
    auto shared = std::make_shared<const Builder>(std::move(builder));
    auto [it, inserted] = R().try_emplace(std::move(name), shared);
    if (!inserted) {
        Log::Warning("Templates::Register: '" + it->first + "' registered again; replaced");
        it->second = std::move(shared);
    }
}

GameObject* Templates::Instantiate(std::string_view name, GameObject* parent) {
    const auto it = R().find(name);
    if (it == R().end()) {
        Log::Error("Templates::Instantiate: no template named '" + std::string(name) + "'");
        return nullptr;
    }
    World* world = World::CurrentOrNull();
    if (!world) {
        Log::Error("Templates::Instantiate: no world for '" + std::string(name) + "'");
        return nullptr;
    }
    const std::shared_ptr<const Builder> builder = it->second;
    // New objects are appended to the list, so its size marks where the builder's work starts.
    // With 40 objects before and three made before a throw, entries 40 to 42 are removed.
    const std::size_t firstIndex = world->Objects().size();
    // Opened outside the try, so the catch block cleans up before the scope's destructor can run
    // the waiting Awake calls.
    World::BuildScope scope;
    try {
        GameObject* root = (*builder)(parent);
        if (!root) Log::Error("Templates::Instantiate: '" + std::string(name) + "' built nothing");
        return root;
    } catch (const std::exception& e) {
        Log::Error("Templates::Instantiate: '" + std::string(name) + "' failed: " + e.what());
        DestroyCreatedSince(*world, firstIndex);
        return nullptr;
    }
}

bool Templates::Exists(std::string_view name) {
    return R().find(name) != R().end();
}

void Templates::Clear() {
    R().clear();
}

}  // namespace engine
