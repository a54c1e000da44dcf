#pragma once
// The run's money score and what hangs on it: good and bad hits, the combo counter and its view,
// the wealth state with its progress bar, and the level caption. Every "OnUpdateScore" post
// (a signed money delta) goes through UpdateScore. PlayerScore is read after the run by the
// result stage and the end-of-run popups, together with GetPlayerStar() and the hit counts.
//
// Listens while enabled: "OnUpdateScore" -> UpdateScore, "ondisablehandtutorial" -> OnStartGame,
// "onsetcameraendgame" -> DisableComboView. Posts "onplayerchangestate" (classic gameplay only).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/anim/tween.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/render/particle_effect.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/base/event_callback.h"
#include "game/player/player_module_base.h"
#include "game/player/player_tuning.h"
#include "game/rules/gameplay_enums.h"

class EventPayload;

namespace Harbix::Gildrun {

class SlideItemController;

class PlayerScoreManager : public PlayerModuleBase {
  public:
    // The run's money score; 0 from the manager's start, never negative.
    static inline int PlayerScore = 0;

    int m_countGoodNote = 0;  // score posts with a delta >= 0
    int m_countBadNote = 0;   // score posts with a delta < 0
    // The wealth band; one past Billionnaire (4) above the last threshold.
    PlayerState m_playerState = PlayerState::Broke;
    int m_countPlayerState = static_cast<int>(PlayerStateCount);
    // Ascending; entry i is where band i begins. Needs m_countPlayerState + 1 entries.
    std::vector<int> m_valueOfListPoint{PlayerTuning::m_valueOfListPoint.begin(),
                                        PlayerTuning::m_valueOfListPoint.end()};
    int m_lastScore = 0;  // where the progress bar's current band starts

    engine::Handle<engine::SpriteRenderer> m_fillContent;
    float m_ratioSlide = PlayerTuning::m_ratioSlide;

    int m_currentComboCountting = 0;
    int m_indexCombo = 0;  // 0..4
    engine::Handle<engine::GameObject> m_parentCombo;
    engine::Handle<engine::ui::Text> m_txtCountCombo;
    engine::Handle<engine::ui::Image> m_imgComboName;
    std::array<std::string, 4> m_arrayComboNames;  // sprite per combo tier 1..4
    engine::Handle<engine::ParticleEffect> m_effectCombo;
    glm::vec4 m_txtComboEnableColor = PlayerTuning::m_txtComboEnableColor;
    glm::vec4 m_outLineColorEnable = PlayerTuning::m_outLineColorEnable;
    glm::vec4 m_outLineColorDisable = PlayerTuning::m_outLineColorDisable;
    glm::vec3 m_txtComboScale{1.0f};  // recorded at start
    glm::vec3 m_imgComboScale{1.0f};  // recorded at start
    float m_timeDisplayCombo = 0.0f;  // seconds before the combo name fades
    bool m_isDisableCombo = false;    // the fade has been started

    engine::Handle<engine::ui::Text> m_txtLevel;
    engine::Handle<engine::ui::Text> m_currentPlayerScore;
    engine::Handle<engine::GameObject> m_playerScore;  // score display of the new gameplay
    engine::Handle<engine::GameObject> m_gobjReplay;   // debug replay button
    engine::Handle<SlideItemController> m_slideItemController;
    std::vector<engine::Handle<engine::GameObject>> m_objectDisableToPlay;
    std::vector<engine::Handle<engine::GameObject>> m_objectEnableToPlay;
    bool m_isUseNewGamePlay = false;  // from the remote IDGamePlayVerion (> 0), at Awake

    int GetGoodNoteCount() const { return m_countGoodNote; }
    int GetBadNoteCount() const { return m_countBadNote; }
    PlayerState GetPlayerStar() const { return m_playerState; }

    void UpdateScore(int delta);
    // The counter's text for a balance (shown in hundreds; an empty balance is a plain "0").
    static std::string CounterText(int score);
    // Shows `score` on the HUD counter without touching PlayerScore: the finale counts what is
    // left as it spends it.
    void ShowCounter(int score);
    void UpdatePlayerState();
    void SetPointPosition(float value);
    void ComboCounting(bool isAdd);
    void AnimCombo(int indexCombo);
    void OnStartGame();
    void DisableComboView();
    void DisPlayRePlay();
    void OnButtonReplay();

    // Called with each score post's payload once PlayerScore holds the new score. Bus listeners
    // of the same post run in registration order, so a follower that read PlayerScore from its
    // own listener could see the old score; following through here cannot.
    static void FollowScore(const EventCallback& follower);
    static void UnfollowScore(const EventCallback& follower);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    std::string_view TypeName() const override { return "PlayerScoreManager"; }

  private:
    void OnUpdateScore(const EventPayload& payload);
    void NotifyFollowers(const EventPayload& payload);
    int Threshold(int index) const;

    engine::Tween m_fadeComboName;
};

}  // namespace Harbix::Gildrun
