#pragma once
// Scene changes asked for by popups and the run.

namespace Harbix::Gildrun {

class ISceneLoader {
  public:
    virtual ~ISceneLoader() = default;

    // Loads the scene of this build index asynchronously (through the loading scene in the game).
    virtual void LoadScene(int sceneIndex) = 0;
};

}  // namespace Harbix::Gildrun
