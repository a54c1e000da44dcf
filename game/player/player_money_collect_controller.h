#pragma once
// The bank-note pieces the runner carries in the new gameplay: one piece per m_valuerPerMoney
// points of PlayerScore, stacked in layers of an X by Y grid (or one column) under m_parent.
// In the classic gameplay it switches itself off when enabled and listens to nothing.
//
// Listens while enabled: "OnUpdateScore" -> OnChangeMoney, "onsetcameraendgame" ->
// OnDisableMoney, "OnPlayerChangeAnim" -> OnChangePlayerAnim. It also follows the score manager
// (PlayerScoreManager::FollowScore), which tells it once the new score is in, so the stack is
// right whichever of the two registered on the bus first.
#include <array>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/player/player_tuning.h"

class EventPayload;

namespace engine {
class Transform;
}

namespace Harbix::Gildrun {

class PlayerMoneyCollectController : public engine::Component {
  public:
    engine::Handle<engine::GameObject> m_parent;  // holder of the stack on the runner's back
    bool m_isSingleCollect = false;
    std::array<int, 2> m_rangeCollect = PlayerTuning::m_rangeCollect;  // columns, rows per layer
    float m_paddingCollect = PlayerTuning::m_paddingCollect;
    int m_valuerPerMoney = PlayerTuning::m_valuerPerMoney;
    // Pieces at most, whatever the score.
    int m_maxMoneyCount = PlayerTuning::m_maxMoneyCount;
    int m_currentMoneyCount = 0;
    int m_collumCount = 0;  // layer of the last piece added
    float m_moneyOfsetY = PlayerTuning::m_moneyOfsetY;
    std::vector<engine::Handle<engine::GameObject>> m_listOjbectPlayerMoney;  // bottom first
    // Pieces the finale has not taken yet; -10 until it starts.
    int m_indexMoneyEated = -10;

    void OnChangeMoney();
    void AddMoney(int count);
    void SubMoney(int count);
    void OnDisableMoney();
    void OnChangePlayerAnim(engine::Transform* anchor);
    // The finale takes pieces from the top until `ratio` (0..1) of the stack is gone. The count
    // of pieces carried is left as it was.
    void SpreadMoney(float ratio);

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    std::string_view TypeName() const override { return "PlayerMoneyCollectController"; }

  private:
    void OnChangeMoneyEvent(const EventPayload& payload);
    void OnChangePlayerAnimEvent(const EventPayload& payload);
    glm::vec3 PiecePosition(int index) const;
};

}  // namespace Harbix::Gildrun
