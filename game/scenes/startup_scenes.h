#pragma once
// Screens of the start-up scenes: the splash screen with the start-up controller, and the
// loading screen with its failure panel. Each fills the scene root it is given.
namespace engine {
class GameObject;
}  // namespace engine

namespace Harbix::Gildrun {

class GameInitializer;
class LoadingSceneController;

// "Canvas" with the title, the loading caption, bar and percent; GameInitializer on `root`.
GameInitializer* BuildSplashScreen(engine::GameObject* root);
// "Canvas" with the progress view "Loading" and the hidden "LoadingFailed" panel;
// LoadingSceneController on `root`.
LoadingSceneController* BuildLoadingScreen(engine::GameObject* root);

}  // namespace Harbix::Gildrun
