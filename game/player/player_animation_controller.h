#pragma once
// The runner's looks: several animated characters of which one is visible, picked by the look
// index of "onplayerchangestate" (the wealth state in the classic gameplay, a "player" gate in
// the new one). Drives their animator parameters and a few effects, and gives the first level
// of the classic gameplay a 70-point start.
//
// A look is an Animator on the look's own object; showing a look activates that object. The
// effects are plain scene objects, shown and hidden.
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/base/event_payload.h"
#include "game/player/player_module_base.h"

namespace Harbix::Gildrun {

class PlayerAnimationController : public PlayerModuleBase {
  public:
    using LookList = std::vector<engine::Handle<engine::Animator>>;

    // Points given at the start of the first level.
    static constexpr int kFirstLevelStartScore = 70;

    // Index = look index (a PlayerState in the classic gameplay, 0-9 in the new one).
    LookList m_animPlayer;
    LookList m_animNewPlayer;
    LookList m_animPlayerVer2;
    LookList m_currentListAnimator;
    int m_countListAnimator = 4;

    engine::Handle<engine::GameObject> m_fxPlayerDirty;
    float m_delayDisableDirty = 2.0f;
    float m_detaTimeDirty = 0.0f;
    engine::Handle<engine::GameObject> m_fxPlayerBroke;
    engine::Handle<engine::GameObject> m_fxPlayerWeathly;
    // Where the money stack sits on each look (new gameplay).
    std::vector<engine::Handle<engine::GameObject>> m_arrayPositonCollectCoin;

    bool m_useNewGamePlay = false;
    bool m_isFlying = false;  // seated on a zip line

    void StartMove() override;
    void StopMove();
    void OnPlayerInSwing(SwingComponnent* component) override;
    void OnPlayerOutSwing() override;

    void OnPlayerChangeState(int index);
    void SetAnimationDie(bool dead);
    void OnPlayerDirty();
    void OnPlayerThrow();
    void OnPlayerDance();
    void OnPlayerWalk();
    // The first visible look of the second gameplay version's list, 0 if none is visible.
    int GetIndexPlayer() const;

    std::string_view TypeName() const override { return "PlayerAnimationController"; }
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

  private:
    void OnChangeStateEvent(const EventPayload& payload);
    void OnPlayerDieEvent(const EventPayload& payload);
    void PostStartScore();
    void ShowOnly(std::size_t index);
    void StopFirstVisibleLook();
    void SetBoolOnAll(std::string_view name, bool value);
    void TriggerOnVisible(std::string_view name, bool faceForward);

    // The start score waits for the first frame so that the score manager has reset its score
    // in its own Start (every Start of a frame runs before any Update).
    bool m_startScorePending = false;
    int m_lookChanges = 0;
};

}  // namespace Harbix::Gildrun
