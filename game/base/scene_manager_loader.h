#pragma once
// The scene port over the scene manager: every change goes through the loading scene.
#include "game/ports/scene_loader.h"

namespace Harbix::Gildrun {

class SceneManagerLoader : public ISceneLoader {
  public:
    void LoadScene(int sceneIndex) override;
};

}  // namespace Harbix::Gildrun
