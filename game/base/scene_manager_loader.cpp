/*
 * Forwards a request to the scene manager with an empty action, replacing any earlier one.
 */
#include "game/base/scene_manager_loader.h"

#include "game/base/hx_scene_manager.h"

namespace Harbix::Gildrun {

void SceneManagerLoader::LoadScene(int sceneIndex) {
    HxSceneManager::Instance().LoadScene(sceneIndex, {}, true);
}

}  // namespace Harbix::Gildrun
