#include "game/finale/cut_scene_end_game.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/anim/tweens.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/io/player_prefs.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/finale/end_game_step_item.h"
#include "game/player/player_money_collect_controller.h"
#include "game/rules/event_in_game_config.h"
#include "game/rules/gildrun_config.h"

namespace Harbix::Gildrun {
namespace {

namespace Tuning = CinematicTuning;
// Index of the distance level among the upgrade keys.
constexpr std::size_t kDistanceUpgrade = 2;

}  // namespace

void CutSceneEndGame::Init(engine::GameObject* player,
                           PlayerMoneyCollectController* moneyController) {
    m_player = player;
    m_moneyController = moneyController;
}

bool CutSceneEndGame::InitEndRoad(engine::GameObject* endRoad, engine::GameObject* player,
                                  engine::Component* moneyController) {
    CutSceneEndGame* staircase =
        endRoad ? endRoad->GetComponentInChildren<CutSceneEndGame>(true) : nullptr;
    if (!staircase) {
        engine::Log::Warning("CutSceneEndGame: the end road has no staircase; nothing to climb");
        return false;
    }
    staircase->Init(player, engine::ComponentCast<PlayerMoneyCollectController>(moneyController));
    return true;
}

void CutSceneEndGame::OnEnable() {
    RegisterListener(this, EventInGameConfig::OnPlayerSpreadMoney,
                     MakeCallback(this, &CutSceneEndGame::OnPlayerSpreadMoney));
}

void CutSceneEndGame::OnDisable() {
    RemoveListener(this, EventInGameConfig::OnPlayerSpreadMoney,
                   MakeCallback(this, &CutSceneEndGame::OnPlayerSpreadMoney));
}

void CutSceneEndGame::Start() {
    BuildSteps();
}

void CutSceneEndGame::BuildSteps() {
    EndGameStepItem* first = m_plateRoad.Get();
    if (!first) {
        engine::Log::Warning("CutSceneEndGame: no first step; the staircase stays empty");
        return;
    }
    // The stored level comes from the preference file: keep the numbers in range whatever it holds.
    const int level =
        std::clamp(engine::PlayerPrefs::GetInt(GildrunConfig::BASE_UPGRADE[kDistanceUpgrade], 0), 0,
                   Tuning::kMaxDistanceLevel);
    m_baseDistane += Tuning::kDistancePerLevel * level;
    first->DisplayScore(m_baseDistane);
    if (m_arraySteps.empty()) m_arraySteps.emplace_back(first);

    engine::Transform* parent = first->transform().Parent();
    const glm::vec3 origin = first->transform().LocalPosition();
    engine::World::BuildScope scope;
    for (int i = 1; i < m_countRoadPlate; ++i) {
        ++m_baseDistane;
        EndGameStepItem* step =
            m_buildStep ? m_buildStep(parent ? &parent->gameObject() : nullptr) : nullptr;
        if (!step) {
            engine::Log::Warning("CutSceneEndGame: could not build step " + std::to_string(i) +
                                 "; the staircase ends there");
            break;
        }
        const float index = static_cast<float>(i);
        step->transform().SetLocalPosition(
            {origin.x, origin.y + m_distanceYPlate * index, m_distanceZPlate * index});
        step->DisplayScore(m_baseDistane);
        m_arraySteps.emplace_back(step);
    }
}

int CutSceneEndGame::LastStep() const {
    return std::min(m_countRoadPlate, static_cast<int>(m_arraySteps.size())) - 1;
}

void CutSceneEndGame::OnPlayerSpreadMoney(const EventPayload& payload) {
    ClimbTo(payload.GetInt());
}

void CutSceneEndGame::ClimbTo(int target) {
    const int last = LastStep();
    if (last < 0) {
        engine::Log::Warning("CutSceneEndGame: no steps to climb");
        return;
    }
    // A negative target stays on the first step.
    target = std::clamp(target, 0, last);
    const EndGameStepItem* step = m_arraySteps[static_cast<std::size_t>(target)].Get();
    if (!step) {
        engine::Log::Warning("CutSceneEndGame: step " + std::to_string(target) + " is gone");
        return;
    }
    const glm::vec3 position = step->transform().Position();
    if (engine::GameObject* player = m_player.Get()) {
        engine::Tweens::Move(player, position + Tuning::kClimbOffset, Tuning::kClimbDuration);
    } else {
        engine::Log::Warning("CutSceneEndGame: no runner to climb the staircase");
    }
    PostEvent(this, EventInGameConfig::OnSetCameraSpreadMoney, position);
    m_currentIndexEated = static_cast<float>(target);
}

void CutSceneEndGame::Update() {
    if (m_currentStepCounting > LastStep()) return;
    const engine::GameObject* player = m_player.Get();
    if (!player) return;
    const auto index = static_cast<std::size_t>(m_currentStepCounting);
    EndGameStepItem* step = m_arraySteps[index].Get();
    if (!step) {
        ++m_currentStepCounting;
        return;
    }
    if (player->transform().Position().z <= step->transform().Position().z - Tuning::kStepReach) {
        return;
    }
    if (index < m_listMaterial.size()) step->DisPlayMaterial(m_listMaterial[index]);
    step->DisplayMoney();
    // Aiming at the first step spends nothing (and must not divide by zero).
    if (m_currentIndexEated > 0.0f) {
        if (PlayerMoneyCollectController* money = m_moneyController.Get()) {
            money->SpreadMoney(static_cast<float>(m_currentStepCounting) / m_currentIndexEated);
        }
    }
    ++m_currentStepCounting;
}

}  // namespace Harbix::Gildrun
