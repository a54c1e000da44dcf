/*
 * Tracks the active scene and starts scene changes through the engine's scene manager.
 * InitSingleton takes the starting scene's index and name, then listens for changes so that both
 * stay current. LoadScene switches directly or by way of the loading scene, while LoadSceneAsync
 * parks a held-back load that Update releases on a later frame. The two load calls expect a world
 * to exist; the other methods that use one test for it first.
 */
#include "game/base/hx_scene_manager.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/ports/ports.h"
#include "game/rules/scene_id.h"

namespace Harbix {

struct HxSceneManager::PendingAsync {
    std::shared_ptr<engine::AsyncOperation> operation;
    float minTimeLoading = 0.0f;
    float timer = 0.0f;
};

void HxSceneManager::InitSingleton() {
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return;
    engine::SceneManager& scenes = world->Scenes();
    if (scenes.ActiveScene().IsValid()) {
        m_currentSceneSave = scenes.ActiveScene().buildIndex;
        CurrentSceneName = scenes.ActiveScene().name;
    }
    // The callback captures `this`, so the id is kept for OnDestroy to unsubscribe; a change after
    // destruction would otherwise write into a dead object.
    m_sceneListener =
        scenes.AddActiveSceneChanged([this](const engine::Scene&, const engine::Scene& next) {
            CurrentSceneName = next.name;
            m_currentSceneSave = next.buildIndex;
            Gildrun::Ports::Analytics().SetCurrentScreen(next.name);
        });
}

void HxSceneManager::OnDestroy() {
    // Zero means nothing was subscribed, as for a losing copy, whose Awake returns before
    // InitSingleton.
    if (m_sceneListener == 0) return;
    if (engine::World* world = engine::World::CurrentOrNull()) {
        world->Scenes().RemoveListener(m_sceneListener);
    }
    m_sceneListener = 0;
}

void HxSceneManager::LoadScene(int sceneIndex, Action loadingAction, bool loadAsync) {
    m_lastScene = CurrentScene();
    int target = sceneIndex;
    if (loadAsync) {
        NewTargetScene = sceneIndex;
        target = Gildrun::SceneID::LoadingScene;
    }
    // Assigned even when empty, so an action left from an earlier change is dropped.
    m_loadingAction = std::move(loadingAction);
    engine::World::Current().Scenes().LoadScene(target);
}

void HxSceneManager::LoadSceneAsync(std::string_view targetScene, float minTimeLoading) {
    auto pending = std::make_shared<PendingAsync>();
    pending->operation = engine::World::Current().Scenes().LoadSceneAsync(targetScene);
    pending->operation->SetAllowSceneActivation(false);
    pending->minTimeLoading = minTimeLoading;
    m_pendingAsync = std::move(pending);
}

void HxSceneManager::Update() {
    if (!m_pendingAsync) return;
    PendingAsync& pending = *m_pendingAsync;
    if (pending.operation->IsDone()) {
        m_pendingAsync.reset();
        return;
    }
    // Unscaled: a paused game (time scale 0) must still be able to leave the scene.
    pending.timer += engine::Time::UnscaledDeltaTime();
    // Both conditions must hold: with a minimum of 2 s, a load that reaches 0.9 after 0.5 s still
    // waits until the timer reads 2.
    if (pending.operation->Progress() >= 0.9f && pending.timer >= pending.minTimeLoading) {
        pending.operation->SetAllowSceneActivation(true);
    }
}

int HxSceneManager::CurrentScene() const {
    engine::World* world = engine::World::CurrentOrNull();
    return world ? world->Scenes().ActiveScene().buildIndex : -1;
}

std::optional<std::string> HxSceneManager::GetSceneName(int buildIndex) const {
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return std::nullopt;
    return world->Scenes().SceneNameByBuildIndex(buildIndex);
}

}  // namespace Harbix
