#pragma once
// The runner of the main game scene with its modules, looks and effects, the following camera
// and the run's HUD. Call inside the scene's BuildScope.
namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace Harbix::Gildrun {

class HitFeedback;
class PlayerController;
class PlayerMoneyCollectController;
class PlayerScoreManager;
class PlayerSwingController;

struct RunnerScene {
    engine::GameObject* player = nullptr;
    engine::Camera* camera = nullptr;
    PlayerController* controller = nullptr;
    PlayerScoreManager* score = nullptr;
    PlayerSwingController* swing = nullptr;
    PlayerMoneyCollectController* money = nullptr;
    HitFeedback* hitFeedback = nullptr;
};

// `road` is the container the road's items ride on.
RunnerScene BuildRunner(engine::GameObject* root, engine::GameObject* road);

}  // namespace Harbix::Gildrun
