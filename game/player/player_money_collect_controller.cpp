/*
 * Keeps a stack of pooled money pieces in step with the player's score, in the newer gameplay
 * only. A score change is turned into a target count, and the difference is spawned on top of the
 * stack or returned to the pool from its end. The pieces hang under one holder, which moves to
 * another anchor when the look changes. Spreading the money takes pieces off the list without
 * lowering the count, so list and count can differ from then on.
 */
#include "game/player/player_money_collect_controller.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/pool/object_pool.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/content/remote_config.h"
#include "game/player/player_score_manager.h"
#include "game/rules/event_in_game_config.h"
#include "game/rules/gildrun_config.h"

namespace Harbix::Gildrun {
namespace {

// Where the stack sits on a look's money anchor.
constexpr glm::vec3 kAnchorPosition{-0.093f, 0.34f, 0.108f};
constexpr glm::vec3 kAnchorEulerDegrees{-80.0f, 90.0f, 1.0f};
// glm's constructor takes w first, so this is the identity rotation.
constexpr glm::quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};

engine::ObjectPool& Pool() {
    return engine::World::Current().System<engine::ObjectPool>();
}

}  // namespace

void PlayerMoneyCollectController::OnEnable() {
    if (RemoteConfig::Current().IDGamePlayVerion <= 0) {
        // Leaves before any registration, so in the classic gameplay no score or look event
        // reaches this component.
        SetEnabled(false);
        return;
    }
    RegisterListener(this, EventInGameConfig::OnUpdateScore,
                     MakeCallback(this, &PlayerMoneyCollectController::OnChangeMoneyEvent));
    RegisterListener(this, EventInGameConfig::OnSetCameraEndGame,
                     MakeCallback(this, &PlayerMoneyCollectController::OnDisableMoney));
    RegisterListener(this, EventInGameConfig::OnPlayerChangeAnim,
                     MakeCallback(this, &PlayerMoneyCollectController::OnChangePlayerAnimEvent));
    PlayerScoreManager::FollowScore(
        MakeCallback(this, &PlayerMoneyCollectController::OnChangeMoneyEvent));
}

void PlayerMoneyCollectController::OnDisable() {
    RemoveListener(this, EventInGameConfig::OnUpdateScore,
                   MakeCallback(this, &PlayerMoneyCollectController::OnChangeMoneyEvent));
    RemoveListener(this, EventInGameConfig::OnSetCameraEndGame,
                   MakeCallback(this, &PlayerMoneyCollectController::OnDisableMoney));
    RemoveListener(this, EventInGameConfig::OnPlayerChangeAnim,
                   MakeCallback(this, &PlayerMoneyCollectController::OnChangePlayerAnimEvent));
    PlayerScoreManager::UnfollowScore(
        MakeCallback(this, &PlayerMoneyCollectController::OnChangeMoneyEvent));
}

void PlayerMoneyCollectController::Start() {
    // A negative maximum is raised to 0 first, since the cast to size_t would turn it into a huge
    // reservation.
    m_listOjbectPlayerMoney.reserve(static_cast<std::size_t>(std::max(m_maxMoneyCount, 0)));
    if (engine::GameObject* holder = m_parent.Get()) {
        holder->transform().ReserveChildren(static_cast<std::size_t>(std::max(m_maxMoneyCount, 0)));
    }
    if (!m_isSingleCollect && (m_rangeCollect[0] < 1 || m_rangeCollect[1] < 1)) {
        engine::Log::Error("PlayerMoneyCollectController: money grid " +
                           std::to_string(m_rangeCollect[0]) + " x " +
                           std::to_string(m_rangeCollect[1]) + " is empty; using the default");
        m_rangeCollect = PlayerTuning::m_rangeCollect;
    }
}

// Both the bus and the score manager call this for one post; the second call finds the stack
// already matching and does nothing.
void PlayerMoneyCollectController::OnChangeMoneyEvent(const EventPayload& /*payload*/) {
    OnChangeMoney();
}

void PlayerMoneyCollectController::OnChangeMoney() {
    // Integer division rounds down: a score of 37 at 5 per piece gives 7 pieces, if the maximum
    // allows. A piece value of 0 gives an empty stack instead of a division by zero. A negative
    // score gives a negative target, and SubMoney then stops at zero.
    const int target =
        std::min(m_valuerPerMoney == 0 ? 0 : PlayerScoreManager::PlayerScore / m_valuerPerMoney,
                 m_maxMoneyCount);
    if (m_currentMoneyCount < target) {
        AddMoney(target - m_currentMoneyCount);
    } else if (m_currentMoneyCount > target) {
        SubMoney(m_currentMoneyCount - target);
    }
}

glm::vec3 PlayerMoneyCollectController::PiecePosition(int n) const {
    if (m_isSingleCollect) {
        // Dereferences the holder unchecked, so the caller must have tested it, as AddMoney does.
        const glm::vec3& holder = m_parent->transform().LocalPosition();
        return {holder.x, m_moneyOfsetY * static_cast<float>(n), holder.z};
    }
    // Fills a layer column by column, then row by row, then starts the next layer. With 3 columns
    // and 2 rows, piece 10 lands in column 1, row 1, layer 1. Columns are centred on x = 0, so
    // column 1 of 3 sits at 0, while rows run from z = 0 in one direction. The lower bound of 1
    // keeps the divisions valid if a score event comes before Start has checked the grid.
    const int columns = std::max(1, m_rangeCollect[0]);
    const int perLayer = columns * std::max(1, m_rangeCollect[1]);
    const int column = n % columns;
    const int row = (n % perLayer) / columns;
    const int layer = n / perLayer;
    return {m_paddingCollect * static_cast<float>(column) -
                m_paddingCollect * static_cast<float>(columns - 1) / 2.0f,
            m_moneyOfsetY * static_cast<float>(layer), m_paddingCollect * static_cast<float>(row)};
}

void PlayerMoneyCollectController::AddMoney(int count) {
    engine::GameObject* holder = m_parent.Get();
    if (!holder) {
        if (count > 0) engine::Log::Warning("PlayerMoneyCollectController: no holder for money");
        return;
    }
    engine::ObjectPool& pool = Pool();
    for (int i = 0; i < count; ++i) {
        engine::GameObject* piece = pool.Spawn(GildrunConfig::NameMoneyCollect,
                                               holder->transform().Position(), kNoRotation, holder);
        // The count covers only the pieces placed so far, so the next score change asks for the
        // rest again.
        if (!piece) return;  // the pool said why
        const int n = m_currentMoneyCount;
        if (!m_isSingleCollect) {
            m_collumCount = n / std::max(1, m_rangeCollect[0] * m_rangeCollect[1]);
        }
        // Spawn was given a world position; the slot in the stack is local to the holder and has
        // to be set afterwards.
        piece->transform().SetLocalPosition(PiecePosition(n));
        piece->transform().SetLocalRotation(kNoRotation);
        // Pieces are appended in stacking order, so the back of the list is the top of the stack,
        // which SubMoney relies on.
        m_listOjbectPlayerMoney.emplace_back(piece);
        ++m_currentMoneyCount;
    }
}

void PlayerMoneyCollectController::SubMoney(int count) {
    engine::ObjectPool& pool = Pool();
    for (int i = 0; i < count && m_currentMoneyCount > 0; ++i) {
        --m_currentMoneyCount;
        // The count still has to fall when SpreadMoney has already emptied the list, or it would
        // never meet the target.
        if (m_listOjbectPlayerMoney.empty()) continue;
        engine::GameObject* top = m_listOjbectPlayerMoney.back().Get();
        m_listOjbectPlayerMoney.pop_back();
        if (top) pool.Despawn(top);
    }
}

void PlayerMoneyCollectController::OnDisableMoney() {
    // The pieces stay in the list and in the count; they are not returned to the pool here.
    if (engine::GameObject* holder = m_parent.Get()) holder->SetActive(false);
}

void PlayerMoneyCollectController::OnChangePlayerAnimEvent(const EventPayload& payload) {
    OnChangePlayerAnim(payload.GetTransform());
}

void PlayerMoneyCollectController::OnChangePlayerAnim(engine::Transform* anchor) {
    engine::GameObject* holder = m_parent.Get();
    if (!anchor || !holder) {
        engine::Log::Warning("PlayerMoneyCollectController: money anchor or holder missing");
        return;
    }
    // Re-parenting comes first because the position and angles below are relative to the new
    // anchor.
    holder->transform().SetParent(anchor, false);
    holder->transform().SetLocalPosition(kAnchorPosition);
    holder->transform().SetLocalEulerAngles(kAnchorEulerDegrees);
}

void PlayerMoneyCollectController::SpreadMoney(float ratio) {
    if (m_currentMoneyCount <= 0) return;
    // A negative index means that spreading has not begun; the first call starts it at the top of
    // the stack.
    if (m_indexMoneyEated < 0) m_indexMoneyEated = m_currentMoneyCount;
    const float total = static_cast<float>(m_currentMoneyCount);
    engine::ObjectPool& pool = Pool();
    // The ratio is the total share to have gone, not a share per call. With 10 pieces and 0.25,
    // the shares 0, 0.1 and 0.2 pass and 3 pieces go; a later call with a smaller ratio removes
    // nothing. The count stays unchanged throughout so that the shares keep the same base.
    while (m_indexMoneyEated > 0 &&
           static_cast<float>(m_currentMoneyCount - m_indexMoneyEated) / total < ratio) {
        --m_indexMoneyEated;
        const auto index = static_cast<std::size_t>(m_indexMoneyEated);
        // The index has already been lowered, so skipping a slot the list no longer has still
        // brings the loop to its end.
        if (index >= m_listOjbectPlayerMoney.size()) continue;
        engine::GameObject* piece = m_listOjbectPlayerMoney[index].Get();
        m_listOjbectPlayerMoney.erase(m_listOjbectPlayerMoney.begin() +
                                      static_cast<std::ptrdiff_t>(index));
        if (piece) pool.Despawn(piece);
    }
}

}  // namespace Harbix::Gildrun
