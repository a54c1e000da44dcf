/*
 * Turns the money deltas posted during a run into the score and the views drawn from it.
 * OnUpdateScore passes a delta to UpdateScore, which steps the combo, stores PlayerScore,
 * refreshes the counter and bar and lets UpdatePlayerState pick the wealth band; the followers are
 * told last. ComboCounting and AnimCombo set a display time that Update runs down before it fades
 * the combo name. Start has to come before the first post, because it records the scales the pops
 * return to, checks the thresholds and zeroes the score.
 */
#include "game/player/player_score_manager.h"

#include <algorithm>
#include <cstddef>

#include "engine/anim/tweens.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/audio/gildrun_sound_path.h"
#include "game/audio/sound_manager.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/content/hx_game_config.h"
#include "game/content/remote_config.h"
#include "game/player/slide_item_controller.h"
#include "game/profile/profile_manager.h"
#include "game/rules/event_in_game_config.h"
#include "game/rules/gildrun_config.h"
#include "game/rules/scene_id.h"

namespace Harbix::Gildrun {
namespace {

constexpr float kComboViewDropClassic = 150.0f;
constexpr float kPopFrom = 0.1f;  // pops start at this fraction of the recorded scale
constexpr float kCounterPopSeconds = 0.5f;
constexpr float kNamePopSeconds = 0.4f;
// A combo name stays for 1.2 seconds after the last hit of 10 or more and then takes 0.2 to fade,
// about 1.4 in all; a broken combo starts fading after 0.1.
constexpr float kNameShowSeconds = 1.2f;
constexpr float kNameShowSecondsBroken = 0.1f;
constexpr float kNameFadeSeconds = 0.2f;
constexpr glm::vec4 kWhite{1.0f};
constexpr glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};

std::vector<EventCallback>& Followers() {
    static std::vector<EventCallback> followers;
    return followers;
}

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* go = object.Get()) go->SetActive(active);
}

// Combo tier of a running counter: 10-19 -> 1, 20-29 -> 2, 30-49 -> 3, 50 and more -> 4.
int ComboTier(int counter) {
    if (counter >= 50) return 4;
    if (counter >= 30) return 3;
    if (counter >= 20) return 2;
    if (counter >= 10) return 1;
    return 0;
}

// The full scale is passed in and not read from the target, since a pop cut short by the next one
// leaves a scale somewhere in between. A recorded scale of 1 starts at 0.1 and springs back to 1.
void Pop(engine::GameObject& target, const glm::vec3& scale, float seconds) {
    engine::Tweens::KillTweensOf(&target);
    target.transform().SetLocalScale(scale * kPopFrom);
    engine::Tweens::Scale(&target, scale, seconds).SetEase(engine::Ease::OutElastic);
}

}  // namespace

// Followers whose receiver has died are dropped here, so dead entries do not pile up. Duplicates
// are kept: a callback added twice is called twice.
void PlayerScoreManager::FollowScore(const EventCallback& follower) {
    auto& followers = Followers();
    std::erase_if(followers, [](const EventCallback& f) { return !f.IsReceiverAlive(); });
    followers.push_back(follower);
}

void PlayerScoreManager::UnfollowScore(const EventCallback& follower) {
    auto& followers = Followers();
    auto it = std::find(followers.rbegin(), followers.rend(), follower);
    // The base() of a reverse iterator lies one element further on, so stepping once before
    // converting gives the forward iterator to the found element itself.
    if (it != followers.rend()) followers.erase(std::next(it).base());
}

void PlayerScoreManager::NotifyFollowers(const EventPayload& payload) {
    auto& followers = Followers();
    // By index: a follower may unfollow while being told.
    for (std::size_t i = 0; i < followers.size(); ++i) {
        // A copy, because the call may add or remove followers and so move or destroy the list
        // element it was started from.
        const EventCallback follower = followers[i];
        if (follower.IsReceiverAlive()) follower(payload);
    }
}

void PlayerScoreManager::Awake() {
    m_isUseNewGamePlay = RemoteConfig::Current().IDGamePlayVerion > 0;
}

void PlayerScoreManager::OnEnable() {
    RegisterListener(this, EventInGameConfig::OnUpdateScore,
                     MakeCallback(this, &PlayerScoreManager::OnUpdateScore));
    RegisterListener(this, EventInGameConfig::OndisableHandTutorial,
                     MakeCallback(this, &PlayerScoreManager::OnStartGame));
    RegisterListener(this, EventInGameConfig::OnSetCameraEndGame,
                     MakeCallback(this, &PlayerScoreManager::DisableComboView));
}

void PlayerScoreManager::OnDisable() {
    RemoveListener(this, EventInGameConfig::OnUpdateScore,
                   MakeCallback(this, &PlayerScoreManager::OnUpdateScore));
    RemoveListener(this, EventInGameConfig::OndisableHandTutorial,
                   MakeCallback(this, &PlayerScoreManager::OnStartGame));
    RemoveListener(this, EventInGameConfig::OnSetCameraEndGame,
                   MakeCallback(this, &PlayerScoreManager::DisableComboView));
}

void PlayerScoreManager::Start() {
    if (engine::ui::Image* name = m_imgComboName.Get()) {
        m_imgComboScale = name->transform().LocalScale();
    }
    if (engine::ui::Text* counter = m_txtCountCombo.Get()) {
        m_txtComboScale = counter->transform().LocalScale();
    }
    if (engine::ui::Text* level = m_txtLevel.Get()) {
        const int shown = ProfileManager::Instance().CurrentLevel() + 1;
        level->text = std::string(GildrunConfig::text_Level) +
                      std::string(GildrunConfig::text_Space) + std::to_string(shown);
    }
    m_countPlayerState = static_cast<int>(PlayerStateCount);
    // A band needs its own start and the start of the next one, so 5 bands need 6 entries. A
    // shorter list is replaced whole, not padded.
    if (static_cast<int>(m_valueOfListPoint.size()) < m_countPlayerState + 1) {
        engine::Log::Error("PlayerScoreManager: " + std::to_string(m_valueOfListPoint.size()) +
                           " wealth thresholds, needs " + std::to_string(m_countPlayerState + 1) +
                           "; using the default ones");
        m_valueOfListPoint.assign(PlayerTuning::m_valueOfListPoint.begin(),
                                  PlayerTuning::m_valueOfListPoint.end());
    }
    // The score is static, so it still holds the last run's value until this line.
    PlayerScore = 0;
    if (!m_isUseNewGamePlay) {
        if (engine::GameObject* combo = m_parentCombo.Get()) {
            glm::vec3 p = combo->transform().LocalPosition();
            p.y -= kComboViewDropClassic;
            combo->transform().SetLocalPosition(p);
        }
    }
}

void PlayerScoreManager::Update() {
    if (m_timeDisplayCombo > 0.0f) {
        m_timeDisplayCombo -= engine::Time::DeltaTime();
        return;
    }
    if (m_isDisableCombo) return;
    m_isDisableCombo = true;
    engine::ui::Image* name = m_imgComboName.Get();
    if (!name) return;
    // The tween's callbacks hold a handle and test it, since the image can be destroyed before the
    // fade ends.
    engine::Handle<engine::ui::Image> image(name);
    m_fadeComboName.Kill();
    m_fadeComboName = engine::Tweens::Fade(
                          name, [image] { return image ? image->color.a : 0.0f; },
                          [image](float a) {
                              if (image) image->color.a = a;
                          },
                          0.0f, kNameFadeSeconds)
                          .OnComplete([image] {
                              if (image) image->gameObject().SetActive(false);
                          });
}

void PlayerScoreManager::OnUpdateScore(const EventPayload& payload) {
    UpdateScore(payload.GetInt());
    NotifyFollowers(payload);
}

// A delta of 0 adds to the good hits yet ends the combo, which needs a delta above 0. Losses stop
// at zero: a score of 3 with a delta of -5 becomes 0.
void PlayerScoreManager::UpdateScore(int delta) {
    ComboCounting(delta > 0);
    if (delta < 0) {
        ++m_countBadNote;
        PlayerScore = std::max(0, PlayerScore + delta);
    } else {
        ++m_countGoodNote;
        PlayerScore += delta;
    }
    if (SlideItemController* slide = m_slideItemController.Get()) {
        slide->UpdateScoreValue(PlayerScore);
        if (delta > 0) slide->CreateCoinFly();
    }
    if (engine::ui::Text* score = m_currentPlayerScore.Get())
        score->text = CounterText(PlayerScore);
    // The bar is first filled against the band held before this post: in a band from 100 to 300, a
    // score of 150 gives 50 / 200 = 0.25. If the score has left the band, UpdatePlayerState sets
    // the bar again. Past the last threshold m_lastScore keeps the start of an earlier band, so
    // the share comes out above 1 and the bar reads full.
    const int stateIndex = static_cast<int>(m_playerState);
    const int next = Threshold(std::min(stateIndex + 1, m_countPlayerState));
    SetPointPosition(static_cast<float>(PlayerScore - m_lastScore) /
                     static_cast<float>(next - m_lastScore));
    UpdatePlayerState();
}

std::string PlayerScoreManager::CounterText(int score) {
    if (score == 0) return "0";
    return std::to_string(score) + std::string(GildrunConfig::text_Zero);
}

void PlayerScoreManager::ShowCounter(int score) {
    SetActive(m_playerScore, true);
    if (engine::ui::Text* text = m_currentPlayerScore.Get()) text->text = CounterText(score);
}

int PlayerScoreManager::Threshold(int index) const {
    if (m_valueOfListPoint.empty()) return 0;
    const int last = static_cast<int>(m_valueOfListPoint.size()) - 1;
    return m_valueOfListPoint[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

// Bands include their start and exclude their end. With thresholds 0, 100, 300 a score of 100 is
// in band 1; 300 matches no band but stays in band 1, because the second test needs a score above
// the threshold; 301 gives band 2.
void PlayerScoreManager::UpdatePlayerState() {
    const int score = PlayerScore;
    const int n = static_cast<int>(m_valueOfListPoint.size());
    int band = 0;
    for (int i = 0; i + 1 < n; ++i) {
        if (Threshold(i) <= score && score < Threshold(i + 1)) {
            band = i;
            break;
        }
        if (score > Threshold(i + 1)) band = i + 1;
    }
    const int old = static_cast<int>(m_playerState);
    if (band == old) return;
    // Stored before the early return, so GetPlayerStar reports a score past the last threshold
    // too, and the next post does not see it as another change.
    m_playerState = static_cast<PlayerState>(band);
    // Above the last threshold: no look of its own, and the bar stays where it is.
    if (band >= m_countPlayerState) return;

    m_lastScore = Threshold(band);
    float progress = 0.0f;
    // Going up, the bar starts the new band empty until the next post. Going down, it shows the
    // real share: falling to 250 in a band from 100 to 300 gives 150 / 200 = 0.75.
    if (band < old) {
        progress = static_cast<float>(score - m_lastScore) /
                   static_cast<float>(Threshold(band + 1) - m_lastScore);
    }
    SetPointPosition(progress);
    if (!m_isUseNewGamePlay) {
        PostEvent(this, EventInGameConfig::OnPlayerChangeState, m_playerState);
    }
}

void PlayerScoreManager::SetPointPosition(float value) {
    // Written so that a NaN (two equal thresholds) reads as empty.
    if (value > 1.0f) {
        value = 1.0f;
    } else if (!(value > 0.0f)) {
        value = 0.0f;
    }
    if (engine::SpriteRenderer* bar = m_fillContent.Get()) bar->size.x = value * m_ratioSlide;
}

void PlayerScoreManager::ComboCounting(bool isAdd) {
    if (!isAdd) {
        // Runs while the old count is still in place; for a broken combo AnimCombo writes the 0
        // itself.
        AnimCombo(-1);
        m_currentComboCountting = 0;
        m_indexCombo = 0;
        return;
    }
    ++m_currentComboCountting;
    if (m_currentComboCountting >= 10) {
        m_indexCombo = ComboTier(m_currentComboCountting);
        // The name sprite is set on round tens only: 20 gives tier 2 and so entry 1, and 40 sets
        // the tier 3 sprite again. The tier is at least 1 here, so the index cannot fall below 0.
        if (m_currentComboCountting % 10 == 0) {
            if (engine::ui::Image* name = m_imgComboName.Get()) {
                name->sprite = m_arrayComboNames[static_cast<std::size_t>(m_indexCombo - 1)];
                name->SetNativeSize();
            }
        }
    }
    AnimCombo(m_indexCombo);
    // Lets Update fade the name again. A break returns before this, so a name that has already
    // faded is not faded twice.
    m_isDisableCombo = false;
}

// An index of -1 greys the view for a broken combo, 0 touches only the counter, and 1 to 4 also
// show the name and play the effect.
void PlayerScoreManager::AnimCombo(int indexCombo) {
    engine::ui::Text* counter = m_txtCountCombo.Get();
    if (counter) {
        counter->gameObject().SetActive(true);
        Pop(counter->gameObject(), m_txtComboScale, kCounterPopSeconds);
        counter->text = std::string(GildrunConfig::text_Multiple);
        counter->text += std::to_string(m_currentComboCountting);
    }
    engine::ui::Image* name = m_imgComboName.Get();

    if (indexCombo < 0) {
        m_timeDisplayCombo = kNameShowSecondsBroken;
        if (name) name->color = kGrey;
        if (counter) {
            counter->color = kGrey;
            counter->outlineColor = m_outLineColorDisable;
            counter->text = std::string(GildrunConfig::text_Multiple) + "0";
        }
        return;
    }
    if (indexCombo > 0) {
        m_timeDisplayCombo = kNameShowSeconds;
        if (name) {
            // A fade still running from the last combo would hide the name again.
            m_fadeComboName.Kill();
            name->color = kWhite;
            name->gameObject().SetActive(true);
            Pop(name->gameObject(), m_imgComboScale, kNamePopSeconds);
        }
        if (engine::ParticleEffect* fx = m_effectCombo.Get()) fx->Play();
    }
    if (counter) {
        counter->color = m_txtComboEnableColor;
        counter->outlineColor = m_outLineColorEnable;
    }
}

// In the new gameplay the objects in m_objectEnableToPlay are left as they are, and only the score
// display is switched on.
void PlayerScoreManager::OnStartGame() {
    for (const auto& object : m_objectDisableToPlay) SetActive(object, false);
    if (m_isUseNewGamePlay) {
        SetActive(m_playerScore, true);
        return;
    }
    for (const auto& object : m_objectEnableToPlay) SetActive(object, true);
}

void PlayerScoreManager::DisableComboView() {
    SetActive(m_parentCombo, false);
    for (const auto& object : m_objectEnableToPlay) SetActive(object, false);
}

void PlayerScoreManager::DisPlayRePlay() {
    const HxGameConfig* config = HxGameConfig::InstanceIfExists();
    SetActive(m_gobjReplay, config && config->IsDebugMode);
}

// No run state is reset here; the static PlayerScore goes back to zero in the Start of the next
// manager.
void PlayerScoreManager::OnButtonReplay() {
    SoundManager& sound = SoundManager::Instance();
    sound.PlayButtonSound();
    sound.StopSong();
    engine::World::Current().Scenes().LoadScene(SceneID::MainGame);
    sound.StopSound(GildrunSoundPath::Music_Bg_Endgame);
}

}  // namespace Harbix::Gildrun
