/*
 * Start picks one list of looks for the gameplay in use, and the other methods drive the animators
 * in that list, with one look shown at a time. Events arrive through the listeners: a state change
 * swaps the look and its effects, while throw, dance and walk trigger the visible look. On the
 * first level of the older gameplay the opening look is not chosen in Start; the first Update
 * posts the starting score and expects a state change in answer. What a newly shown look must
 * know, such as sitting in a swing, is kept here and applied at the swap.
 */
#include "game/player/player_animation_controller.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/content/remote_config.h"
#include "game/profile/profile_manager.h"
#include "game/rules/event_in_game_config.h"
#include "game/rules/gildrun_config.h"

namespace Harbix::Gildrun {
namespace {

// Does nothing for an unset handle or when the state already matches, so it can be called every
// frame.
void SetShown(const engine::Handle<engine::GameObject>& handle, bool shown) {
    engine::GameObject* object = handle.Get();
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

// Looks at the object's own active flag only, so a look under an inactive parent still counts as
// visible.
bool IsVisible(const engine::Animator& look) {
    return look.gameObject().ActiveSelf();
}

}  // namespace

void PlayerAnimationController::OnEnable() {
    RegisterListener(this, EventInGameConfig::OnPlayerStartDirty,
                     MakeCallback(this, &PlayerAnimationController::OnPlayerDirty));
    RegisterListener(this, EventInGameConfig::OnPlayerChangeState,
                     MakeCallback(this, &PlayerAnimationController::OnChangeStateEvent));
    RegisterListener(this, EventInGameConfig::OnPlayerThrow,
                     MakeCallback(this, &PlayerAnimationController::OnPlayerThrow));
    RegisterListener(this, EventInGameConfig::OnPlayerDance,
                     MakeCallback(this, &PlayerAnimationController::OnPlayerDance));
    RegisterListener(this, EventInGameConfig::OnPlayerDie,
                     MakeCallback(this, &PlayerAnimationController::OnPlayerDieEvent));
    RegisterListener(this, EventInGameConfig::OnSetCameraEndGame,
                     MakeCallback(this, &PlayerAnimationController::OnPlayerWalk));
}

// Mirrors OnEnable pair by pair; a listener added there needs its removal here, or it would stay
// registered while the component is disabled.
void PlayerAnimationController::OnDisable() {
    RemoveListener(this, EventInGameConfig::OnPlayerStartDirty,
                   MakeCallback(this, &PlayerAnimationController::OnPlayerDirty));
    RemoveListener(this, EventInGameConfig::OnPlayerChangeState,
                   MakeCallback(this, &PlayerAnimationController::OnChangeStateEvent));
    RemoveListener(this, EventInGameConfig::OnPlayerThrow,
                   MakeCallback(this, &PlayerAnimationController::OnPlayerThrow));
    RemoveListener(this, EventInGameConfig::OnPlayerDance,
                   MakeCallback(this, &PlayerAnimationController::OnPlayerDance));
    RemoveListener(this, EventInGameConfig::OnPlayerDie,
                   MakeCallback(this, &PlayerAnimationController::OnPlayerDieEvent));
    RemoveListener(this, EventInGameConfig::OnSetCameraEndGame,
                   MakeCallback(this, &PlayerAnimationController::OnPlayerWalk));
}

void PlayerAnimationController::Start() {
    const RemoteConfigDataModel& remote = RemoteConfig::Current();
    // Zero selects the older gameplay, any other value the newer one.
    m_useNewGamePlay = remote.IDGamePlayVerion != 0;
    if (m_useNewGamePlay) {
        m_currentListAnimator = m_animPlayerVer2;
        ShowOnly(0);
    } else {
        m_currentListAnimator = remote.IsUseNewCharacter ? m_animNewPlayer : m_animPlayer;
        const int level = ProfileManager::Instance().CurrentLevel();
        // Only level 0 of the older gameplay waits for the starting score; in the other cases look
        // 0 can be shown right away.
        if (level != 0) {
            ShowOnly(0);
        } else {
            // The look comes from the wealth change these points cause.
            m_startScorePending = true;
        }
    }
    m_countListAnimator = static_cast<int>(m_currentListAnimator.size());
    if (m_currentListAnimator.empty()) {
        engine::Log::Warning("PlayerAnimationController: no looks set for the gameplay in use");
    }
    // While the starting score is pending the look is not settled yet, so PostStartScore does this
    // step after the change.
    if (!m_startScorePending) StopFirstVisibleLook();
}

void PlayerAnimationController::Update() {
    if (m_startScorePending) {
        // Cleared before posting, so the score is posted only once.
        m_startScorePending = false;
        PostStartScore();
    }
    if (m_detaTimeDirty > 0.0f) m_detaTimeDirty -= engine::Time::DeltaTime();
    // Runs every frame, so the effect is also hidden if it was active in the scene before any dirt
    // was touched. Each new dirty event refills the timer, which keeps the effect up while they
    // keep coming.
    if (m_detaTimeDirty <= 0.0f) SetShown(m_fxPlayerDirty, false);
}

void PlayerAnimationController::PostStartScore() {
    // OnPlayerChangeState raises the counter on each successful swap, so an unchanged count after
    // the post means that no look was chosen. This relies on the swap happening before PostEvent
    // returns; one that came later would be taken for none.
    const int changesBefore = m_lookChanges;
    PostEvent(this, EventInGameConfig::OnUpdateScore, kFirstLevelStartScore);
    if (m_lookChanges == changesBefore) {
        // A first wealth threshold above the start score would leave the runner invisible.
        engine::Log::Warning(
            "PlayerAnimationController: the start score changed no look; showing look 0");
        ShowOnly(0);
    }
    // A swap sets the look moving, so it has to be stopped afterwards or the runner would run on
    // the spot before the start.
    StopFirstVisibleLook();
}

// An index beyond the list hides every look, so callers pass one they have checked or 0. Unset
// entries are skipped, and looks already in the right state are left alone.
void PlayerAnimationController::ShowOnly(std::size_t index) {
    for (std::size_t i = 0; i < m_currentListAnimator.size(); ++i) {
        if (engine::Animator* look = m_currentListAnimator[i].Get()) {
            const bool shown = i == index;
            if (look->gameObject().ActiveSelf() != shown) look->gameObject().SetActive(shown);
        }
    }
}

// Stopping at the first match is enough, because ShowOnly leaves at most one look active.
void PlayerAnimationController::StopFirstVisibleLook() {
    for (const auto& handle : m_currentListAnimator) {
        engine::Animator* look = handle.Get();
        if (look && IsVisible(*look)) {
            look->SetBool(GildrunConfig::AnimPlayerStartMove, false);
            return;
        }
    }
}

// Reaches hidden looks as well as the visible one, unlike TriggerOnVisible and StartMove.
void PlayerAnimationController::SetBoolOnAll(std::string_view name, bool value) {
    for (const auto& handle : m_currentListAnimator) {
        if (engine::Animator* look = handle.Get()) look->SetBool(name, value);
    }
}

void PlayerAnimationController::TriggerOnVisible(std::string_view name, bool faceForward) {
    for (const auto& handle : m_currentListAnimator) {
        engine::Animator* look = handle.Get();
        // Hidden looks get no trigger, as the action belongs to the look on screen.
        if (!look || !IsVisible(*look)) continue;
        look->SetTrigger(name);
        if (faceForward) {
            if (engine::Transform* parent = look->transform().Parent()) {
                // The identity rotation (w first) lines the look's parent up with its own parent,
                // undoing any turn it had.
                parent->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            }
        }
    }
}

void PlayerAnimationController::StartMove() {
    for (const auto& handle : m_currentListAnimator) {
        engine::Animator* look = handle.Get();
        if (!look || !IsVisible(*look)) continue;
        look->SetBool(GildrunConfig::AnimPlayerStartMove, true);
        // Clearing the death flag along with the start lets a runner that had died move again.
        look->SetBool(GildrunConfig::AnimPlayerDie, false);
    }
}

void PlayerAnimationController::StopMove() {
    SetBoolOnAll(GildrunConfig::AnimPlayerStartMove, false);
}

void PlayerAnimationController::OnPlayerInSwing(SwingComponnent* /*component*/) {
    SetBoolOnAll(GildrunConfig::AnimPlayerSitting, true);
    // Remembered so that a look swapped in during the swing can be seated too.
    m_isFlying = true;
}

void PlayerAnimationController::OnPlayerOutSwing() {
    SetBoolOnAll(GildrunConfig::AnimPlayerSitting, false);
    m_isFlying = false;
}

void PlayerAnimationController::SetAnimationDie(bool dead) {
    SetBoolOnAll(GildrunConfig::AnimPlayerDie, dead);
}

void PlayerAnimationController::OnPlayerDirty() {
    SetShown(m_fxPlayerDirty, true);
    m_detaTimeDirty = m_delayDisableDirty;
}

// The order matters: the look is shown first, then given its move and sitting flags, then the
// effects and the money anchor follow. An index that is negative, past the end or points to an
// unset look changes nothing and is not counted in m_lookChanges.
void PlayerAnimationController::OnPlayerChangeState(int index) {
    const auto slot = static_cast<std::size_t>(index);
    // The sign is tested before the cast value is used, since -1 as size_t would be a huge number.
    engine::Animator* look = index >= 0 && slot < m_currentListAnimator.size()
                                 ? m_currentListAnimator[slot].Get()
                                 : nullptr;
    if (!look) {
        engine::Log::Warning("PlayerAnimationController: no look " + std::to_string(index) +
                             "; the current look stays");
        return;
    }
    ShowOnly(slot);
    look->SetBool(GildrunConfig::AnimPlayerStartMove, true);
    look->SetBool(GildrunConfig::AnimPlayerSitting, m_isFlying);
    // Counted before the anchor check, so a look without an anchor still counts as a swap for
    // PostStartScore. Choosing the look already shown counts as well.
    ++m_lookChanges;

    if (m_useNewGamePlay) {
        SetShown(m_fxPlayerBroke, false);
        SetShown(m_fxPlayerWeathly, true);
        engine::GameObject* anchor = slot < m_arrayPositonCollectCoin.size()
                                         ? m_arrayPositonCollectCoin[slot].Get()
                                         : nullptr;
        if (!anchor) {
            engine::Log::Warning("PlayerAnimationController: look " + std::to_string(index) +
                                 " has no money anchor; the money stack stays where it is");
            return;
        }
        // Listeners receive the new look's anchor transform, so they can move to where this look
        // holds its money.
        PostEvent(this, EventInGameConfig::OnPlayerChangeAnim, &anchor->transform());
    } else {
        // In the older gameplay, look 0 shows the broke effect, look 1 neither, and look 2 and up
        // the wealthy one.
        SetShown(m_fxPlayerBroke, index == 0);
        SetShown(m_fxPlayerWeathly, index > 1);
    }
}

void PlayerAnimationController::OnPlayerThrow() {
    TriggerOnVisible(GildrunConfig::AnimPlayerThrow, false);
}

void PlayerAnimationController::OnPlayerDance() {
    // Dancing is the one trigger that also turns the runner to face forward.
    TriggerOnVisible(GildrunConfig::AnimPlayerDance, true);
}

void PlayerAnimationController::OnPlayerWalk() {
    TriggerOnVisible(GildrunConfig::AnimWalk, false);
}

// Searches the newer gameplay's looks, whichever list is in use. The result 0 can mean either that
// look 0 is visible or that none is, so callers cannot tell the two apart.
int PlayerAnimationController::GetIndexPlayer() const {
    for (std::size_t i = 0; i < m_animPlayerVer2.size(); ++i) {
        const engine::Animator* look = m_animPlayerVer2[i].Get();
        if (look && IsVisible(*look)) return static_cast<int>(i);
    }
    return 0;
}

void PlayerAnimationController::OnChangeStateEvent(const EventPayload& payload) {
    OnPlayerChangeState(payload.GetInt());
}

void PlayerAnimationController::OnPlayerDieEvent(const EventPayload& payload) {
    SetAnimationDie(payload.GetBool());
}

}  // namespace Harbix::Gildrun
