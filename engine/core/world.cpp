/*
 * Drives the life of objects and components and the phases of a frame. A component passes from
 * registration through Awake and OnEnable to a queued Start, and then takes part in the update
 * lists until it is disabled. Destruction is normally only requested during the frame and carried
 * out at its end, so pointers held by running loops stay usable. Callbacks may create, disable or
 * destroy almost anything, so loops go by index, queues hold handles, and flags are checked again
 * after each callback.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/time.h"

namespace engine {
namespace {
World* g_current = nullptr;
}

World::World() : m_routines(std::make_unique<RoutineScheduler>()) {
    if (g_current) Log::Error("A second world was made while one is current; it replaces it");
    g_current = this;
    Time::Reset();
    // Starting capacities, not limits; they spare the early frames reallocations.
    m_updates.reserve(1024);
    m_lateUpdates.reserve(1024);
    m_startQueue.reserve(256);
    m_pendingAwake.reserve(256);
    m_destroyObjects.reserve(64);
    m_destroyComponents.reserve(64);
}

World::~World() {
    m_tearingDown = true;
    m_routines->StopAll();
    // Only roots are visited, newest first, because DestroyTree takes the children along.
    // Destroyed objects leave null slots, hence the check.
    for (std::size_t i = m_objects.size(); i-- > 0;) {
        if (i < m_objects.size() && m_objects[i] && !m_objects[i]->transform().Parent()) {
            DestroyTree(*m_objects[i]);
        }
    }
    // Teardown callbacks may have started routines, so they are stopped a second time.
    m_routines->StopAll();
    m_objects.clear();
    m_systems.clear();
    if (g_current == this) g_current = nullptr;
}

// Ends the process when there is no world, so the reference is always usable; code that may run
// without one calls CurrentOrNull.
World& World::Current() {
    if (!g_current) {
        Log::Error("No engine world exists");
        std::terminate();
    }
    return *g_current;
}

World* World::CurrentOrNull() {
    return g_current;
}

void World::Tick(float unscaledDeltaSeconds) {
    Time::Advance(unscaledDeltaSeconds);
    // By index, because a system made on first use inside a callback is inserted into this vector
    // and would invalidate iterators.
    for (std::size_t i = 0; i < m_systems.size(); ++i) m_systems[i].second->BeforeUpdate();
    RunStarts();
    RunHook(m_updates, false);
    m_routines->ResumeFrameWaits();
    for (std::size_t i = 0; i < m_systems.size(); ++i) m_systems[i].second->AfterUpdate();
    RunHook(m_lateUpdates, true);
    for (std::size_t i = 0; i < m_systems.size(); ++i) m_systems[i].second->AfterLateUpdate();
    m_routines->ResumeEndOfFrame();
    FlushDestroyed();
    if (m_scenes.IsLoadPending()) {
        m_scenes.ProcessPendingLoads();
        // Destroy requests made while the scene was loading are carried out now, not a frame
        // later.
        FlushDestroyed();
    } else {
        m_scenes.ProcessPendingLoads();  // advances background loads' progress
    }
}

// Calls the hook in creation order on the components listed when the loop begins (one created
// during it waits for the next frame, as its Start does), each as it is at its turn: one that an
// earlier call disabled or destroyed is skipped; one that an earlier call enabled is called if it
// comes later in creation order, as a single pass over every component would do.
void World::RunHook(HookList& list, bool late) {
    // New components get numbers from here up: if this is 8, the loop stops before any entry
    // numbered 8 or more.
    const std::uint64_t end = m_nextSequence;
    std::size_t i = 0;
    while (i < list.size() && list[i].sequence < end) {
        const std::uint64_t sequence = list[i].sequence;
        Component* c = list[i].component;
        // A component enabled after this frame's RunStarts is listed but not started, and no
        // update may come before its Start.
        if (!c->m_started || c->m_destroyRequested) {
            ++i;
            continue;
        }
        const std::uint64_t edits = m_hookListEdits;
        if (late) {
            c->LateUpdate();
        } else {
            c->Update();
        }
        if (edits == m_hookListEdits) {
            ++i;
        } else {  // the call enabled or disabled components: find the place after this one again
            // With entries 3, 5, 8, if the call on 5 disables 3 and 5, only 8 is left. Searching
            // for 6 finds it at index 0, where a plain ++i would step past it.
            i = static_cast<std::size_t>(
                std::lower_bound(list.begin(), list.end(), sequence + 1, BeforeSequence) -
                list.begin());
        }
    }
}

void World::Insert(HookList& list, Component& c) {
    auto it = list.end();
    // New components carry the highest number and are simply appended. Otherwise the search cannot
    // reach the end, so reading the result is valid.
    if (!list.empty() && list.back().sequence >= c.m_sequence) {  // re-enabled: not the newest
        it = std::lower_bound(list.begin(), list.end(), c.m_sequence, BeforeSequence);
        if (it->sequence == c.m_sequence) return;
    }
    list.insert(it, HookEntry{c.m_sequence, &c});
    ++m_hookListEdits;
}

void World::Erase(HookList& list, const Component& c) {
    const auto it = std::lower_bound(list.begin(), list.end(), c.m_sequence, BeforeSequence);
    if (it == list.end() || it->component != &c) return;
    list.erase(it);
    ++m_hookListEdits;
}

void World::ListHooks(Component& c) {
    if (c.m_hasUpdate) Insert(m_updates, c);
    if (c.m_hasLateUpdate) Insert(m_lateUpdates, c);
}

void World::UnlistHooks(Component& c) {
    if (c.m_hasUpdate) Erase(m_updates, c);
    if (c.m_hasLateUpdate) Erase(m_lateUpdates, c);
}

void World::RunStarts() {
    // Starts queued by a Start wait for the next frame: with 3 queued and one added meanwhile, 3
    // are run and erased and the fourth stays.
    const std::size_t count = m_startQueue.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = m_startQueue[i].Get();
        if (!c) continue;
        // Cleared even if the component is now disabled, so that enabling it later queues its
        // Start again.
        c->m_startQueued = false;
        if (!c->m_started && c->m_enabledCalled && !c->m_destroyRequested) {
            c->m_started = true;
            c->Start();
        }
    }
    m_startQueue.erase(m_startQueue.begin(), m_startQueue.begin() + static_cast<long>(count));
}

World::BuildScope::BuildScope() {
    ++World::Current().m_buildDepth;
}

World::BuildScope::~BuildScope() {
    World& world = World::Current();
    // The depth is already zero when EndBuild runs, so components added by an Awake are handled at
    // once instead of joining the list.
    if (--world.m_buildDepth == 0) world.EndBuild();
}

void World::EndBuild() {
    // An Awake that opens its own build scope finishes this list in the nested call; the flags
    // prevent a second Awake, and the emptied list ends this loop.
    for (std::size_t i = 0; i < m_pendingAwake.size(); ++i) {
        Component* c = m_pendingAwake[i].Get();
        if (!c) continue;
        // Cleared before the activity check: a component on an inactive object gets its Awake from
        // OnActivated, which skips those still pending.
        c->m_pendingAwake = false;
        if (c->m_destroyRequested || c->m_awoken || !c->m_gameObject->ActiveInHierarchy()) continue;
        c->m_awoken = true;
        c->Awake();
        // Awake may have disabled, destroyed or already enabled the component, so everything is
        // checked again.
        if (c->m_enabled && !c->m_enabledCalled && !c->m_destroyRequested &&
            c->m_gameObject->ActiveInHierarchy()) {
            EnableComponent(*c);
        }
    }
    m_pendingAwake.clear();
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    const int scene = parent ? parent->SceneHandle() : m_scenes.ActiveScene().handle;
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name), scene));
    GameObject* raw = owned.get();
    // The slot is the index the object is about to take; DestroyTree relies on it to release the
    // object without a search.
    raw->m_worldSlot = m_objects.size();
    m_objects.push_back(std::move(owned));
    if (parent) raw->transform().SetParent(&parent->transform(), false);
    return raw;
}

void World::RegisterComponent(Component* c) {
    // Numbered at creation even inside a build scope, so update order follows creation and not the
    // order of Awake calls.
    c->m_sequence = m_nextSequence++;
    if (m_buildDepth > 0) {
        c->m_pendingAwake = true;
        m_pendingAwake.emplace_back(c);
        return;
    }
    if (!c->m_gameObject->ActiveInHierarchy()) return;
    c->m_awoken = true;
    c->Awake();
    if (c->m_enabled && !c->m_enabledCalled && !c->m_destroyRequested &&
        c->m_gameObject->ActiveInHierarchy()) {
        EnableComponent(*c);
    }
}

void World::EnableComponent(Component& c) {
    // State is settled before the callback, so an OnEnable that disables its own component undoes
    // it properly. Its Start may still be queued, but RunStarts then passes over it.
    c.m_enabledCalled = true;
    ListHooks(c);
    c.OnEnable();
    if (!c.m_started && !c.m_startQueued) {
        c.m_startQueued = true;
        m_startQueue.emplace_back(&c);
    }
}

void World::DisableComponent(Component& c) {
    c.m_enabledCalled = false;
    UnlistHooks(c);
    c.OnDisable();
}

void World::OnActivated(GameObject& object) {
    // Indices, not iterators: a callback may add components or children.
    for (std::size_t i = 0; i < object.m_components.size(); ++i) {
        if (!object.ActiveInHierarchy()) return;  // an earlier callback switched it off again
        Component* c = object.m_components[i].get();
        // Components from an open build scope are left to EndBuild, so their fields can be set
        // before Awake.
        if (c->m_destroyRequested || c->m_pendingAwake) continue;
        if (!c->m_awoken) {
            c->m_awoken = true;
            c->Awake();
        }
        if (c->m_enabled && !c->m_enabledCalled && !c->m_destroyRequested &&
            object.ActiveInHierarchy()) {
            EnableComponent(*c);
        }
    }
    const auto& children = object.transform().Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        GameObject& child = children[i]->gameObject();
        // A child switched off itself stays inactive, and so does its subtree.
        if (child.m_activeSelf && !child.m_destroyRequested && child.ActiveInHierarchy()) {
            OnActivated(child);
        }
    }
}

void World::OnDeactivated(GameObject& object) {
    for (std::size_t i = 0; i < m_systems.size(); ++i) {
        m_systems[i].second->OnObjectDeactivated(object);
    }
    for (std::size_t i = 0; i < object.m_components.size(); ++i) {
        Component* c = object.m_components[i].get();
        // Routines stop before OnDisable, and also for components that were never enabled.
        m_routines->StopOwnedBy(c->Id());
        if (c->m_enabledCalled) DisableComponent(*c);
    }
    const auto& children = object.transform().Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        GameObject& child = children[i]->gameObject();
        if (child.m_activeSelf) OnDeactivated(child);
    }
}

void World::QueueDestroy(GameObject* object) {
    if (object->m_destroyRequested) return;
    // The flag takes effect at once and makes repeated requests harmless; the removal waits for
    // FlushDestroyed.
    object->m_destroyRequested = true;
    m_destroyObjects.emplace_back(object);
}

void World::QueueDestroy(Component* component) {
    if (component->m_destroyRequested) return;
    component->m_destroyRequested = true;
    m_destroyComponents.emplace_back(component);
}

void World::FlushDestroyed() {
    // OnDisable and OnDestroy can request more destruction, so this repeats until both queues are
    // empty.
    while (!m_destroyComponents.empty() || !m_destroyObjects.empty()) {
        for (std::size_t i = 0; i < m_destroyComponents.size(); ++i) {
            if (Component* c = m_destroyComponents[i].Get()) RemoveComponent(*c->m_gameObject, c);
        }
        m_destroyComponents.clear();
        for (std::size_t i = 0; i < m_destroyObjects.size(); ++i) {
            // If parent and child are both queued and the parent goes first, the child dies with
            // it and its handle then yields null.
            if (GameObject* o = m_destroyObjects[i].Get()) DestroyImmediate(o);
        }
        m_destroyObjects.clear();
    }
    if (m_objectsHaveHoles) CompactObjects();
}

void World::CompactObjects() {
    std::erase(m_objects, nullptr);
    // Compaction shifts objects down, so each slot must be rewritten to match its new index.
    for (std::size_t i = 0; i < m_objects.size(); ++i) m_objects[i]->m_worldSlot = i;
    m_objectsHaveHoles = false;
}

void World::DestroyImmediate(GameObject* object) {
    if (!object) return;
    object->m_destroyRequested = true;
    // Runs over the active subtree first, so its OnDisable calls come before any OnDestroy.
    if (object->ActiveInHierarchy()) OnDeactivated(*object);
    DestroyTree(*object);
}

// An object's own components get OnDestroy before those of its children, and the object is freed
// last.
void World::DestroyTree(GameObject& object) {
    object.m_destroyRequested = true;
    for (std::size_t i = 0; i < m_systems.size(); ++i)
        m_systems[i].second->OnObjectDestroyed(object);
    for (std::size_t i = 0; i < object.m_components.size(); ++i) {
        Component* c = object.m_components[i].get();
        m_routines->StopOwnedBy(c->Id());
        if (c->m_enabledCalled) DisableComponent(*c);
        if (c->m_awoken) {
            c->m_awoken = false;  // OnDestroy once, even if a callback destroys it again
            c->OnDestroy();
        }
        m_routines->StopOwnedBy(c->Id());
    }
    // Each child detaches itself as it is destroyed, which shrinks the count and ends the loop.
    while (object.transform().ChildCount() > 0) {
        DestroyTree(object.transform().GetChild(object.transform().ChildCount() - 1)->gameObject());
    }
    object.transform().DetachFromParent();
    object.RefreshActiveInHierarchy();
    for (auto& c : object.m_components) {
        // A callback above may have enabled it again; it must not outlive its object in a list.
        if (c->m_enabledCalled) UnlistHooks(*c);
    }
    // Its slot, not a search: unloading a scene destroys thousands of objects.
    const std::size_t slot = object.m_worldSlot;
    if (slot < m_objects.size() && m_objects[slot].get() == &object) {
        // This frees the object; nothing after it may touch the reference.
        m_objects[slot].reset();  // holes are compacted after the flush
        m_objectsHaveHoles = true;
    }
}

void World::RemoveComponent(GameObject& owner, Component* c) {
    m_routines->StopOwnedBy(c->Id());
    if (c->m_enabledCalled) DisableComponent(*c);
    if (c->m_awoken) {
        c->m_awoken = false;
        c->OnDestroy();
    }
    m_routines->StopOwnedBy(c->Id());
    if (c->m_enabledCalled) UnlistHooks(*c);
    std::erase_if(owner.m_components, [c](const auto& p) { return p.get() == c; });
}

void World::UnloadSceneObjects() {
    // Gathered first because callbacks can change m_objects, and as handles because destroying one
    // root may take another with it. Only a root's scene handle counts; children follow their
    // root.
    std::vector<Handle<GameObject>> roots;
    for (const auto& o : m_objects) {
        if (o && !o->transform().Parent() &&
            o->m_sceneHandle != SceneManager::kPersistentSceneHandle) {
            roots.emplace_back(o.get());
        }
    }
    for (auto& h : roots) {
        if (GameObject* o = h.Get()) DestroyImmediate(o);
    }
    CompactObjects();
}

GameObject* World::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& o : m_objects) {
        // Roots may share a name, so an inactive or missing match under one moves on to the next.
        // For "Canvas/Popup/Button" the root is "Canvas" and the rest "Popup/Button".
        if (!o || o->IsDestroyed() || o->transform().Parent() || o->Name() != rootName) continue;
        Transform* t = o->transform().Find(rest);
        if (t && t->gameObject().ActiveInHierarchy()) return &t->gameObject();
    }
    return nullptr;
}

void World::AddSystem(std::type_index type, std::unique_ptr<FrameSystem> system) {
    const int order = system->Order();
    // Inserts before the first higher order, so equal orders keep their order of creation: adding
    // 5 to 0, 5, 10 puts it third.
    auto it = std::find_if(m_systems.begin(), m_systems.end(),
                           [order](const auto& entry) { return entry.second->Order() > order; });
    m_systems.insert(it, {type, std::move(system)});
}

FrameSystem* World::FindSystem(std::type_index type) const {
    for (const auto& [t, system] : m_systems) {
        // Matches the exact type used at registration, so asking for a base class does not find a
        // derived system.
        if (t == type) return system.get();
    }
    return nullptr;
}

}  // namespace engine
