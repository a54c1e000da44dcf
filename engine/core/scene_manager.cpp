/*
 * Keeps the registered scenes and swaps the active one. Load requests only record what is wanted;
 * ProcessPendingLoads acts on them, first the direct request, then the background operations.
 * Activate does the swap: it unloads the old scene's objects, runs the builder and tells the
 * listeners. Builders and listeners may call back into this class, so what is still needed is
 * copied before they run.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

void SceneManager::Register(int buildIndex, std::string name, SceneBuilder builder) {
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [&](const Entry& e) { return e.buildIndex == buildIndex; });
    if (it != m_entries.end()) {
        *it = Entry{buildIndex, std::move(name), std::move(builder)};
        return;
    }
    m_entries.push_back(Entry{buildIndex, std::move(name), std::move(builder)});
    std::sort(m_entries.begin(), m_entries.end(),
              [](const Entry& a, const Entry& b) { return a.buildIndex < b.buildIndex; });
}

int SceneManager::SceneCountInBuildSettings() const {
    return static_cast<int>(m_entries.size());
}

std::optional<std::string> SceneManager::SceneNameByBuildIndex(int buildIndex) const {
    if (const Entry* e = Find(buildIndex)) return e->name;
    return std::nullopt;
}

int SceneManager::BuildIndexByName(std::string_view name) const {
    for (const Entry& e : m_entries) {
        if (e.name == name) return e.buildIndex;
    }
    return -1;
}

const SceneManager::Entry* SceneManager::Find(int buildIndex) const {
    for (const Entry& e : m_entries) {
        if (e.buildIndex == buildIndex) return &e;
    }
    return nullptr;
}

void SceneManager::LoadScene(int buildIndex) {
    if (!Find(buildIndex)) {
        Log::Error("LoadScene: no scene with build index " + std::to_string(buildIndex));
        return;
    }
    // A later request overwrites this one: after LoadScene(5) and LoadScene(2) in the same frame,
    // only scene 2 is built.
    m_pendingIndex = buildIndex;
}

void SceneManager::LoadScene(std::string_view name) {
    const int index = BuildIndexByName(name);
    if (index < 0) {
        Log::Error("LoadScene: no scene named '" + std::string(name) + "'");
        return;
    }
    m_pendingIndex = index;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    op->m_buildIndex = buildIndex;
    if (!Find(buildIndex)) {
        // A finished operation that loaded nothing, so waiting callers do not hang.
        Log::Error("LoadSceneAsync: no scene with build index " + std::to_string(buildIndex));
        op->m_done = true;
        return op;
    }
    m_async.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    const int index = BuildIndexByName(name);
    if (index < 0) Log::Error("LoadSceneAsync: no scene named '" + std::string(name) + "'");
    // An unknown name carries on with -1, so the caller gets that overload's finished operation
    // rather than a null pointer.
    return LoadSceneAsync(index);
}

void SceneManager::SetBackgroundLoadFrames(int frames) {
    // Three frames give steps of 0.3; zero or negative counts are taken as 1, which keeps the
    // divisor positive.
    m_progressPerFrame = 0.9f / static_cast<float>(std::max(1, frames));
}

bool SceneManager::IsLoadPending() const {
    if (m_pendingIndex >= 0) return true;
    return std::any_of(m_async.begin(), m_async.end(), [](const auto& op) {
        return op->m_allowActivation && op->m_progress >= 0.9f;
    });
}

int SceneManager::AddActiveSceneChanged(ActiveSceneChanged callback) {
    // Both listener lists draw from one counter, so an id belongs to a single listener and
    // RemoveListener can search both.
    m_activeChanged.emplace_back(m_nextListenerId, std::move(callback));
    return m_nextListenerId++;
}

int SceneManager::AddSceneLoaded(SceneLoaded callback) {
    m_loaded.emplace_back(m_nextListenerId, std::move(callback));
    return m_nextListenerId++;
}

void SceneManager::RemoveListener(int id) {
    std::erase_if(m_activeChanged, [id](const auto& e) { return e.first == id; });
    std::erase_if(m_loaded, [id](const auto& e) { return e.first == id; });
}

void SceneManager::ProcessPendingLoads() {
    if (m_pendingIndex >= 0) {
        const int index = m_pendingIndex;
        // Cleared before Activate, so a LoadScene call made by the builder or a listener is kept
        // for the next pass.
        m_pendingIndex = -1;
        if (const Entry* e = Find(index)) Activate(*e);
    }
    for (std::size_t i = 0; i < m_async.size(); ++i) {
        // Activate may lead to new operations that move the vector's storage, hence the index loop
        // and this own reference.
        std::shared_ptr<AsyncOperation> op = m_async[i];
        if (op->m_done) continue;
        if (op->m_progress < 0.9f) {
            // With steps of 0.3 the third pass reaches 0.9 and the fourth activates. Float sums
            // can land just short, and the snap below then saves an extra pass.
            op->m_progress = std::min(0.9f, op->m_progress + m_progressPerFrame);
            if (op->m_progress > 0.9f - 1e-4f) op->m_progress = 0.9f;
        } else if (op->m_allowActivation) {
            if (const Entry* e = Find(op->m_buildIndex)) Activate(*e);
            op->m_progress = 1.0f;
            op->m_done = true;
        }
    }
    std::erase_if(m_async, [](const auto& op) { return op->m_done; });
}

void SceneManager::Activate(const Entry& entry) {
    World& world = World::Current();
    const Scene previous = m_active;
    world.UnloadSceneObjects();
    // Set before the builder runs, so ActiveScene already names the new scene during the build. If
    // the builder throws a std::exception, this scene stays active and the listeners are still
    // called.
    m_active = Scene{m_nextHandle++, entry.buildIndex, entry.name};
    // Copies: the builder may register scenes, and listeners may add or remove listeners.
    const SceneBuilder builder = entry.builder;
    {
        World::BuildScope scope;
        try {
            if (builder) builder();
        } catch (const std::exception& e) {
            Log::Error("Building scene '" + m_active.name + "' failed: " + e.what());
        }
    }
    const Scene next = m_active;
    auto changed = m_activeChanged;
    for (auto& [id, callback] : changed) callback(previous, next);
    // Copied only now, so listeners added or removed by the callbacks above are taken into
    // account.
    auto loaded = m_loaded;
    for (auto& [id, callback] : loaded) callback(next);
}

}  // namespace engine
