/*
 * Builds the end road's numbered steps and plays the climb up them. Start creates the steps, an
 * OnPlayerSpreadMoney event later gives ClimbTo its target, and Update compares the runner's z
 * with the next unpaid step and pays the steps in order. The payments share the target and
 * starting score that ClimbTo records, so Init must supply the runner and Start must have built
 * the steps before a climb. The result shows once, when the target step has been reached.
 */
#include "game/finale/cut_scene_end_game.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/anim/ease.h"
#include "engine/anim/tweens.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/io/player_prefs.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/finale/end_game_step_item.h"
#include "game/finale/score_to_sprite.h"
#include "game/player/player_money_collect_controller.h"
#include "game/player/player_score_manager.h"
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

// Numbers rise by one from the base distance plus three per stored level: base 10 at level 4 gives
// 22 on the first step and 51 on the thirtieth. m_baseDistane itself is advanced, so a second call
// would build on the last number.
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
    m_stepNumbers.assign(1, m_baseDistane);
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
        m_stepNumbers.push_back(m_baseDistane);
        m_arraySteps.emplace_back(step);
    }
}

// Gives -1 when there are no steps. The smaller count wins because the builder may have stopped
// early.
int CutSceneEndGame::LastStep() const {
    return std::min(m_countRoadPlate, static_cast<int>(m_arraySteps.size())) - 1;
}

void CutSceneEndGame::OnPlayerSpreadMoney(const EventPayload& payload) {
    ClimbTo(payload.GetInt());
}

// The target is clamped because the result stage can ask for 30 while thirty steps end at index
// 29. Only the move starts here; the payments follow from Update as the runner passes each step.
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
    // Read once, in world space: the move heads for this fixed point, so the end road must have
    // come to rest by now.
    const glm::vec3 position = step->transform().Position();
    if (engine::GameObject* player = m_player.Get()) {
        engine::Tweens::Move(player, position + Tuning::kClimbOffset, Tuning::kClimbDuration);
    } else {
        engine::Log::Warning("CutSceneEndGame: no runner to climb the staircase");
    }
    PostEvent(this, EventInGameConfig::OnSetCameraSpreadMoney, position);
    m_currentIndexEated = static_cast<float>(target);
    m_climbTarget = target;
    // Later amounts are worked out from this starting score, not from what the counter shows, so
    // rounding does not build up.
    m_counterStart = PlayerScoreManager::PlayerScore;
    m_counterShown = m_counterStart;
    if (PlayerScoreManager* counter = m_counter.Get()) counter->ShowCounter(m_counterShown);
    // Already standing on the target (a climb to the first step): the result shows at once.
    if (m_currentStepCounting > target) Reveal();
}

// With 100 money and a target of 7, three paid steps spend 300 / 7 = 42 and leave 58. The product
// is formed as long long since money times steps can exceed an int. A target of 0 leaves the money
// whole and avoids dividing by zero.
int CutSceneEndGame::MoneyLeft(int money, int stepsPaid, int target) {
    if (money <= 0) return 0;
    if (target <= 0) return money;
    const long long paid = std::clamp(stepsPaid, 0, target);
    // The spent share rounds down, so the counter reaches 0 only on the target step itself.
    const long long spent = static_cast<long long>(money) * paid / target;
    return static_cast<int>(money - spent);
}

// Counts from the value now showing, so a step paid before the last count has ended carries on
// without a jump. The old tween goes first, otherwise two would write m_counterShown at once.
void CutSceneEndGame::CountDownTo(int money) {
    m_countDown.Kill(false);
    PlayerScoreManager* counter = m_counter.Get();
    if (!counter) {
        m_counterShown = money;
        return;
    }
    // The callback holds a handle instead of this, so a tick after the staircase is destroyed
    // finds nothing and returns.
    const engine::Handle<CutSceneEndGame> self(this);
    m_countDown = engine::Tweens::Counter(
        m_counterShown, money, Tuning::kStepCountDown,
        [self](int value) {
            CutSceneEndGame* staircase = self.Get();
            if (!staircase) return;
            staircase->m_counterShown = value;
            if (PlayerScoreManager* c = staircase->m_counter.Get()) c->ShowCounter(value);
        },
        this);
}

// A step reached before any climb has started only pops. Otherwise index doubles as the number of
// steps paid: step 0 costs nothing, and reaching a target above 0 takes the counter to 0.
void CutSceneEndGame::PayStep(int index, EndGameStepItem& step) {
    engine::Tweens::PunchScale(&step.gameObject(), Tuning::kStepPop, Tuning::kStepPopDuration, 6,
                               0.5f);
    if (m_climbTarget < 0) return;
    CountDownTo(MoneyLeft(m_counterStart, index, m_climbTarget));
    if (index >= m_climbTarget) Reveal();
}

void CutSceneEndGame::Reveal() {
    if (m_revealed) return;
    // Set before the checks below, so with a missing step or plate no later call tries again. The
    // digit shift also relies on running once, as it moves from the current position.
    m_revealed = true;
    const auto target = static_cast<std::size_t>(std::max(m_climbTarget, 0));
    const EndGameStepItem* step =
        target < m_arraySteps.size() ? m_arraySteps[target].Get() : nullptr;
    engine::GameObject* reveal = m_reveal.Get();
    if (!step || !reveal) return;
    if (ScoreToSprite* score = m_revealScore.Get()) {
        score->DisplayScore(target < m_stepNumbers.size() ? m_stepNumbers[target] : 0);
        // The digits are right-aligned in their slots: centre the ones shown on the plate.
        float sum = 0.0f;
        int shown = 0;
        for (const auto& slot : score->imgNumber) {
            if (const engine::GameObject* digit = slot.Get(); digit && digit->ActiveSelf()) {
                sum += digit->transform().LocalPosition().x;
                ++shown;
            }
        }
        // Slots showing at x 0.5 and 1.0 average 0.75, so the group moves by -0.75.
        engine::Transform& digits = score->transform();
        const glm::vec3 at = digits.LocalPosition();
        if (shown > 0)
            digits.SetLocalPosition({at.x - sum / static_cast<float>(shown), at.y, at.z});
    }
    reveal->transform().SetPosition(step->transform().Position() + Tuning::kRevealOffset);
    reveal->transform().SetLocalScale(glm::vec3(0.01f));
    reveal->SetActive(true);
    engine::Tweens::Scale(reveal, 1.0f, Tuning::kRevealGrow).SetEase(engine::Ease::OutElastic);
    // Confetti: each piece leaves the centre on its own heading (a golden-angle fan, so the
    // burst is even without a random source) and falls past the steps.
    const float count = static_cast<float>(std::max<std::size_t>(m_confetti.size(), 1));
    if (!m_confetti.empty() && m_confetti.front().Get()) {
        // Only the first piece's parent is moved, so the pieces need to share it for their local
        // paths to start at the plate.
        if (engine::Transform* burst = m_confetti.front().Get()->transform().Parent()) {
            burst->SetPosition(reveal->transform().Position());
        }
    }
    for (std::size_t i = 0; i < m_confetti.size(); ++i) {
        engine::GameObject* piece = m_confetti[i].Get();
        if (!piece) continue;
        const float k = static_cast<float>(i);
        const float angle = k * 2.39996f;
        // The square root spreads the pieces evenly by area: of 16, the first reaches about 0.57
        // and the last about 3.15.
        const float reach = Tuning::kConfettiSpread * std::sqrt((k + 0.5f) / count);
        piece->transform().SetLocalPosition(glm::vec3(0.0f));
        piece->SetActive(true);
        engine::Tweens::LocalJump(piece,
                                  {reach * std::cos(angle), -2.5f - 0.8f * std::sin(angle * 0.5f),
                                   reach * 0.4f * std::sin(angle)},
                                  Tuning::kConfettiJump, 1, Tuning::kConfettiFlight)
            .SetEase(engine::Ease::Linear);
        engine::Tweens::LocalRotate(piece, {360.0f + 40.0f * k, 90.0f * k, 720.0f},
                                    Tuning::kConfettiFlight);
    }
}

void CutSceneEndGame::Update() {
    if (m_currentStepCounting > LastStep()) return;
    const engine::GameObject* player = m_player.Get();
    if (!player) return;
    const auto index = static_cast<std::size_t>(m_currentStepCounting);
    EndGameStepItem* step = m_arraySteps[index].Get();
    // A destroyed step is passed over so it cannot block those behind it; the next one paid makes
    // up its share, as amounts follow from the index.
    if (!step) {
        ++m_currentStepCounting;
        return;
    }
    if (player->transform().Position().z <= step->transform().Position().z - Tuning::kStepReach) {
        return;
    }
    if (index < m_listMaterial.size()) step->DisPlayMaterial(m_listMaterial[index]);
    step->DisplayMoney();
    PayStep(m_currentStepCounting, *step);
    // Aiming at the first step spends nothing (and must not divide by zero).
    if (m_currentIndexEated > 0.0f) {
        if (PlayerMoneyCollectController* money = m_moneyController.Get()) {
            money->SpreadMoney(static_cast<float>(m_currentStepCounting) / m_currentIndexEated);
        }
    }
    ++m_currentStepCounting;
}

}  // namespace Harbix::Gildrun
