#pragma once
// Scene changes of the game, by build index. A change can be routed through the loading scene,
// which runs a loading action (load or download a song) while the target scene loads in the
// background. Main thread only.
//
//   HxSceneManager::Instance().LoadScene(SceneID::MainGame, [] { /* load the song */ }, true);
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/base/singleton_mono.h"

namespace Harbix {

class HxSceneManager : public SingletonMono<HxSceneManager> {
  public:
    static constexpr std::string_view kTypeName = "HxSceneManager";
    using Action = std::function<void()>;

    // Remembers the active scene; with `loadAsync` the loading scene opens and `sceneIndex` becomes
    // its target; the action (or none) is kept for the loading scene to run.
    void LoadScene(int sceneIndex, Action loadingAction = {}, bool loadAsync = false);
    // Background load by name, activated once at 90 % and `minTimeLoading` seconds have passed.
    void LoadSceneAsync(std::string_view targetScene, float minTimeLoading);
    // Build index of the active scene.
    int CurrentScene() const;
    int CurrentSceneSave() const { return m_currentSceneSave; }
    const Action& LoadingAction() const { return m_loadingAction; }
    // The scene's name, or none when the index is outside the build.
    std::optional<std::string> GetSceneName(int buildIndex) const;

    int m_lastScene = 0;
    std::string CurrentSceneName;
    int NewTargetScene = 0;

  protected:
    void InitSingleton() override;
    void OnDestroy() override;
    void Update() override;

  private:
    Action m_loadingAction;
    int m_currentSceneSave = 0;
    int m_sceneListener = 0;
    struct PendingAsync;
    std::shared_ptr<PendingAsync> m_pendingAsync;
};

}  // namespace Harbix
