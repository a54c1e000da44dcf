#pragma once
// The staircase of the new end road: numbered steps built from the first one when the road
// starts, a climb to the step the result stage picks, and, as the runner passes each step, its
// lit surface, its money pile and a share of the runner's money stack spent.
//
// Listens while enabled: "onplayerspreadmoney" (int target step). Posts
// "onsetcameraspreadmoney" (the target step's world position) when the climb starts.
#include <functional>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/anim/tween.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/finale/cinematic_tuning.h"

class EventPayload;

namespace Harbix::Gildrun {

class EndGameStepItem;
class PlayerMoneyCollectController;
class PlayerScoreManager;
class ScoreToSprite;

class CutSceneEndGame : public engine::Component {
  public:
    // Builds one more step like the first under `parent` (the first step's parent).
    using StepBuilder = std::function<EndGameStepItem*(engine::GameObject* parent)>;

    // The first step; the others are built after it.
    engine::Handle<EndGameStepItem> m_plateRoad;
    StepBuilder m_buildStep;
    // Lit colour of each step.
    std::vector<glm::vec4> m_listMaterial;
    std::vector<engine::Handle<EndGameStepItem>> m_arraySteps;
    engine::Handle<engine::GameObject> m_player;
    engine::Handle<PlayerMoneyCollectController> m_moneyController;
    int m_countRoadPlate = CinematicTuning::kStepCount;
    float m_distanceZPlate = CinematicTuning::kStepDepth;
    float m_distanceYPlate = CinematicTuning::kStepRise;
    int m_baseDistane = CinematicTuning::kBaseDistance;
    int m_currentStepCounting = 0;
    float m_currentIndexEated = 0.0f;

    // The HUD counter the climb counts down, step by step (none: nothing is shown).
    engine::Handle<PlayerScoreManager> m_counter;
    // The result shown over the step reached once it is paid, and the confetti thrown around it;
    // all hidden until then and built with the staircase.
    engine::Handle<engine::GameObject> m_reveal;
    engine::Handle<ScoreToSprite> m_revealScore;
    std::vector<engine::Handle<engine::GameObject>> m_confetti;

    // The money left on the counter once `stepsPaid` steps of a climb to step `target` are
    // paid: the same share the money stack loses (stepsPaid / target), all of it at the target.
    static int MoneyLeft(int money, int stepsPaid, int target);
    // What the counter shows now, and whether the result has been revealed.
    int CounterShown() const { return m_counterShown; }
    bool IsRevealed() const { return m_revealed; }

    // The runner and its money stack (null in the classic gameplay).
    void Init(engine::GameObject* player, PlayerMoneyCollectController* moneyController);
    // Init on the staircase found on `endRoad` or below it; false (logged) when there is none.
    static bool InitEndRoad(engine::GameObject* endRoad, engine::GameObject* player,
                            engine::Component* moneyController);

    void OnPlayerSpreadMoney(const EventPayload& payload);
    // Climbs to step `target` (clamped to the staircase).
    void ClimbTo(int target);

    std::string_view TypeName() const override { return "CutSceneEndGame"; }
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

  private:
    void BuildSteps();
    int LastStep() const;
    void PayStep(int index, EndGameStepItem& step);
    void CountDownTo(int money);
    void Reveal();

    // The climb's target step and the money on the counter when it started (-1: no climb yet).
    int m_climbTarget = -1;
    int m_counterStart = 0;
    int m_counterShown = 0;
    bool m_revealed = false;
    // Each step's number, as its riser shows it.
    std::vector<int> m_stepNumbers;
    engine::Tween m_countDown;
};

}  // namespace Harbix::Gildrun
