#pragma once
// Scenes by build index. A scene is made by its builder (what a scene file is elsewhere).
// Loading replaces the current scene at the end of the frame; background loads report progress
// up to 0.9 and then wait until activation is allowed. Objects marked DontDestroyOnLoad live on.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Scene {
    int handle = 0;  // 0: no scene
    int buildIndex = -1;
    std::string name;
    bool IsValid() const { return handle != 0; }
};

// Fills the scene being built; objects it creates belong to that scene.
using SceneBuilder = std::function<void()>;

class AsyncOperation {
  public:
    float Progress() const { return m_progress; }
    bool IsDone() const { return m_done; }
    bool AllowSceneActivation() const { return m_allowActivation; }
    void SetAllowSceneActivation(bool allow) { m_allowActivation = allow; }
    int Priority() const { return m_priority; }
    void SetPriority(int priority) { m_priority = priority; }
    int BuildIndex() const { return m_buildIndex; }

  private:
    friend class SceneManager;
    int m_buildIndex = -1;
    float m_progress = 0.0f;
    bool m_done = false;
    bool m_allowActivation = true;
    int m_priority = 0;
};

class SceneManager {
  public:
    static constexpr int kPersistentSceneHandle = -1;

    // Build settings: which scenes exist and how each is made.
    void Register(int buildIndex, std::string name, SceneBuilder builder);
    int SceneCountInBuildSettings() const;
    std::optional<std::string> SceneNameByBuildIndex(int buildIndex) const;
    int BuildIndexByName(std::string_view name) const;  // -1 when unknown

    // Replaces the active scene at the end of this frame. Unknown scenes are logged and ignored.
    void LoadScene(int buildIndex);
    void LoadScene(std::string_view name);
    // Background load; progress climbs over a few frames, activation happens at the end of the
    // first frame where progress >= 0.9 and activation is allowed.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    // Frames a background load takes to reach 0.9 (at least 1).
    void SetBackgroundLoadFrames(int frames);

    const Scene& ActiveScene() const { return m_active; }
    bool IsLoadPending() const;

    using ActiveSceneChanged = std::function<void(const Scene& previous, const Scene& next)>;
    using SceneLoaded = std::function<void(const Scene& scene)>;
    int AddActiveSceneChanged(ActiveSceneChanged callback);
    int AddSceneLoaded(SceneLoaded callback);
    void RemoveListener(int id);

    // The world calls this at the end of each frame.
    void ProcessPendingLoads();

  private:
    friend class World;
    struct Entry {
        int buildIndex;
        std::string name;
        SceneBuilder builder;
    };
    const Entry* Find(int buildIndex) const;
    void Activate(const Entry& entry);

    std::vector<Entry> m_entries;
    Scene m_active;
    int m_nextHandle = 1;
    int m_pendingIndex = -1;
    std::vector<std::shared_ptr<AsyncOperation>> m_async;
    float m_progressPerFrame = 0.3f;
    int m_nextListenerId = 1;
    std::vector<std::pair<int, ActiveSceneChanged>> m_activeChanged;
    std::vector<std::pair<int, SceneLoaded>> m_loaded;
};

}  // namespace engine
