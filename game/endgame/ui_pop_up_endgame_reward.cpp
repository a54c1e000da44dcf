/*
 * Pays the run's score out as coins, multiplied if a rewarded ad was watched, and then starts the
 * next level. OnEnable resets the state of the opening and copies the score, while Update swings
 * the needle and ReadMultiplier turns its angle into the factor an ad would give. Both buttons
 * lead to StartCrediting, whose coroutine pays, closes the popup and picks the next song. The
 * flags m_isViewingAds and m_isCrediting keep the buttons from starting a second payout, and
 * m_opening ties an ad's answer to the opening that asked for it.
 */
#include "game/endgame/ui_pop_up_endgame_reward.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include <glm/vec2.hpp>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/io/player_prefs.h"
#include "engine/ui/image.h"
#include "game/audio/gildrun_sound_path.h"
#include "game/audio/sound_manager.h"
#include "game/endgame/end_popup_tuning.h"
#include "game/endgame/rewarded_video_request.h"
#include "game/manager/game_manager.h"
#include "game/player/player_score_manager.h"
#include "game/ports/ports.h"
#include "game/profile/hx_player_prefs_define.h"
#include "game/profile/profile_manager.h"
#include "game/ui/coin_counter.h"
#include "game/ui/coin_flight.h"
#include "game/ui/pop_up_button.h"
#include "game/ui/ui_hooks.h"
#include "game/ui/ui_pop_up_manager.h"
#include "game/ui/ui_style.h"

namespace Harbix::Gildrun {
namespace {

using engine::GameObject;
using engine::Handle;
namespace Tuning = EndPopupTuning;

constexpr std::string_view kTag = "[EndgameReward] ";
// These two index m_listButton, so they must match the order in which Build fills it.
constexpr std::size_t kButtonNext = 0;
constexpr std::size_t kButtonReward = 1;

std::string LevelName() {
    return std::to_string(ProfileManager::Instance().CurrentLevel());
}

// The parameters are 64 bits wide so that two ints add up without overflow before the clamp:
// 2147483600 + 100 gives 2147483647 instead of wrapping to a negative balance.
int SaturatedSum(long long a, long long b) {
    return static_cast<int>(std::clamp<long long>(a + b, INT_MIN, INT_MAX));
}

GameObject* AddPoint(GameObject* parent, std::string name, const glm::vec3& position) {
    GameObject* point = GameObject::Create(std::move(name), parent);
    point->transform().SetLocalPosition(position);
    return point;
}

// A zone label on the gauge, `degrees` from straight up (positive to the left).
void ZoneLabel(GameObject* gauge, std::string name, std::string_view text, float degrees,
               glm::vec4 color) {
    constexpr float kRadius = 250.0f;
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    // Positive angles turn to the left, hence the minus on x. For 50 degrees this gives about
    // (-192, 161), up and to the left of the gauge's centre.
    const glm::vec3 at{-kRadius * std::sin(radians), kRadius * std::cos(radians), 0.0f};
    UIStyle::PanelChild(gauge, name + "Back", at, {150.0f, 100.0f}, color, 30.0f)->raycastTarget =
        false;
    // The name is moved only here, in its last use, because the back panel above still needs it.
    UIStyle::Label(gauge, std::move(name), text, at, UIStyle::kBodySize);
}

// A panel with the earned coins, a half-round gauge whose needle sweeps over X2, X5 and X3, a
// purple "GET X.." button with an ad badge and a quiet "No thanks" under the panel. The balance
// sits above the panel, where the coins fly.
GameObject* Build(GameObject* parent) {
    namespace Style = UIStyle;
    constexpr glm::vec2 kPanel{920.0f, 1240.0f};
    GameObject* root = GameObject::Create(
        std::string(UIPopUpManager::PopUpName(UIPopUpEndgameReward::ResourcePathUIPopUpReward)),
        parent);
    Style::Panel(*root, kPanel, Style::kPanel);
    auto* popup = root->AddComponent<UIPopUpEndgameReward>();
    const Handle<UIPopUpEndgameReward> self(popup);
    Style::Title(root, "LEVEL COMPLETE!", kPanel.y);

    // The balance sits on the panel's top edge, clear of the run's score over the panel.
    const glm::vec3 walletAt{EndgameWallet::kCentreX, 0.5f * kPanel.y + EndgameWallet::kRise, 0.0f};
    GameObject* wallet = &Style::PanelChild(root, "Wallet", walletAt, EndgameWallet::kSize,
                                            Style::kPurpleDark, 0.5f * EndgameWallet::kSize.y)
                              ->gameObject();
    popup->m_textCoin =
        Style::CoinPill(wallet, glm::vec3(0.0f), EndgameWallet::kSize, Style::kBodySize,
                        Style::kPurpleDark, Style::kGold, {.pill = ""});

    GameObject* earned = &Style::PanelChild(root, "Earned", {0.0f, 330.0f, 0.0f}, {560.0f, 150.0f},
                                            Style::kPurpleDark, 60.0f)
                              ->gameObject();
    popup->m_textCoinEarned =
        Style::CoinPill(earned, glm::vec3(0.0f), {560.0f, 150.0f}, 96.0f, Style::kPurpleDark,
                        Style::kGold, {.pill = "", .text = "TxtCoinEarned"});

    GameObject* gauge = GameObject::Create("Gauge", root);
    gauge->transform().SetLocalPosition({0.0f, -180.0f, 0.0f});
    Style::PanelChild(gauge, "Dial", {0.0f, 150.0f, 0.0f}, {660.0f, 330.0f}, Style::kPurpleDark,
                      165.0f)
        ->raycastTarget = false;
    // Left to right the labels follow the falling angles of MultiplierForAngle: X2, then X5 near
    // the top, then X3. They are only drawn; the zone edges come from Tuning, so moving an edge
    // means moving its label here as well.
    ZoneLabel(gauge, "ZoneX2", "X2", 50.0f, Style::kGreen);
    ZoneLabel(gauge, "ZoneX5", "X5", -6.0f, Style::kRed);
    ZoneLabel(gauge, "ZoneX3", "X3", -56.0f, Style::kPurple);
    // The needle turns about the gauge's centre; its face points up from there.
    GameObject* needle = GameObject::Create("Needle", gauge);
    // The face is 220 long and sits 110 up, which puts its foot on the needle object's origin.
    // Turning that object therefore swings the face like a clock hand.
    Style::PanelChild(needle, "Face", {0.0f, 110.0f, 0.0f}, {24.0f, 220.0f}, Style::kWhite, 12.0f)
        ->raycastTarget = false;
    Style::PanelChild(gauge, "Hub", glm::vec3(0.0f), {70.0f, 70.0f}, Style::kGold, 35.0f)
        ->raycastTarget = false;
    popup->m_rectClockWise = needle;

    UIButton* reward =
        AddPopUpButton(root, "ButtonReward", self, &UIPopUpEndgameReward::OnButtonReward);
    Style::DressButton(reward->gameObject(), {0.0f, -420.0f, 0.0f}, {640.0f, 190.0f},
                       Style::kPurple, "");
    // The label is made apart from the button's dressing because ReadMultiplier rewrites it
    // through m_textGetXCoin. The text given here stands only until a zone is read, and the shift
    // of 50 leaves room for the badge on the left.
    popup->m_textGetXCoin =
        Style::Label(&reward->gameObject(), "TxtGetXCoin", "GET X5", {50.0f, 0.0f, 0.0f}, 72.0f);
    GameObject* badge = &Style::PanelChild(&reward->gameObject(), "AdBadge", {-220.0f, 0.0f, 0.0f},
                                           {120.0f, 90.0f}, Style::kGreen, 24.0f)
                             ->gameObject();
    Style::Label(badge, "TxtAd", "AD", glm::vec3(0.0f), Style::kSmallSize, Style::kWhite);
    UIButton* next =
        AddPopUpButton(root, "ButtonNext", self, &UIPopUpEndgameReward::OnButtonNextLevel);
    Style::DressButton(next->gameObject(), {0.0f, -0.5f * kPanel.y - 110.0f, 0.0f},
                       {360.0f, 120.0f}, Style::kGrey, "No thanks", Style::kSmallSize);
    // The order is fixed by kButtonNext (0) and kButtonReward (1).
    popup->m_listButton = {Handle<UIButton>(next), Handle<UIButton>(reward)};

    popup->m_objDestination =
        AddPoint(root, "Destination", walletAt + glm::vec3(EndgameWallet::IconX(), 0.0f, 0.0f));
    // Coins start where their payout comes from: y 330 is the earned pill, used by the plain
    // payout, and y -420 below is the reward button, used after an ad.
    popup->m_objDefaultSpawnCoin = AddPoint(root, "DefaultSpawnCoin", {0.0f, 330.0f, 0.0f});
    popup->m_objRewardSpawnCoin = AddPoint(root, "RewardSpawnCoin", {0.0f, -420.0f, 0.0f});
    // Replaces the field's default of 0.7 from the class.
    popup->distanceSquareSpawn = Tuning::kScatterRadius;

    CoinFlight::BuildPool(root, Tuning::kTemplateCoinImages, popup->listImageCoin);
    return root;
}

}  // namespace

void UIPopUpEndgameReward::RegisterTemplate() {
    engine::Templates::Register(std::string(ResourcePathUIPopUpReward), Build);
}

int UIPopUpEndgameReward::MultiplierForAngle(float angle) {
    // Euler angles may be read back as 0 to 360, so a needle leaning right can arrive as 350; this
    // turns it into -10. The tests below expect signed angles.
    if (angle > 90.0f) angle -= 360.0f;
    // Each zone leaves out its lower edge, and X5 and X3 include their upper one, so neighbouring
    // zones never both match. An angle exactly at either limit belongs to no zone and gives 0.
    if (angle > Tuning::kNeedleX2Edge && angle < Tuning::kNeedleLimit) return 2;
    if (angle > Tuning::kNeedleX5Edge && angle <= Tuning::kNeedleX2Edge) return 5;
    if (angle > -Tuning::kNeedleLimit && angle <= Tuning::kNeedleX5Edge) return 3;
    return 0;
}

void UIPopUpEndgameReward::OnEnable() {
    UIPopUp::OnEnable();
    ResetCoins();
    // From here on, the answer to an ad asked for in an earlier opening no longer matches and is
    // dropped.
    ++m_opening;
    m_isViewingAds = false;
    m_isCrediting = false;
    SetButtonInteractable(kButtonNext, true);
    SetButtonInteractable(kButtonReward, true);

    // An ad payout stops the needle, so a popup shown again has to set it going.
    m_isSpin = true;
    ReadMultiplier();
    ShowCoins(m_textCoin.Get(), ProfileManager::Instance().Coin());
    Ports::Ads().ShowBanner();
    IAnalytics& app = Ports::Analytics();
    m_isFirstTimeGameResult =
        engine::PlayerPrefs::GetInt(HxPlayerPrefsDefine::FIRST_TIME_CHECK_GAME_RESULT, 0) == 0;
    // The preference is written at once, so later openings no longer count as the first. The
    // member stays true for this opening, and the button handlers use it to log the first action
    // taken.
    if (m_isFirstTimeGameResult) {
        engine::PlayerPrefs::SetInt(HxPlayerPrefsDefine::FIRST_TIME_CHECK_GAME_RESULT, 1);
        app.LogEvent("first_game_result");
        app.LogEvent("first_user_result");
    }
    app.LogEvent("game_result_open", {{"level_name", LevelName()}});

    // A copy is taken so that the ad can multiply m_score without changing the player's score
    // itself.
    m_score = PlayerScoreManager::PlayerScore;
    // A run that lost money earns nothing; crediting it would take coins away.
    if (m_score < 0) {
        engine::Log::Warning(std::string(kTag) + "run score " + std::to_string(m_score) +
                             " credited as 0");
        m_score = 0;
    }
    ShowCoins(m_textCoinEarned.Get(), m_score);
}

void UIPopUpEndgameReward::Update() {
    // The zone is read before the needle moves, so it belongs to the angle set in an earlier
    // frame. It is also read while the needle stands still.
    ReadMultiplier();
    if (!m_isSpin) return;
    GameObject* needle = m_rectClockWise.Get();
    if (!needle) return;
    // r runs from 0 to 360 and starts over; the next line folds it into a swing back and forth. r
    // = 0 gives -kNeedleLimit, 90 gives 90 - kNeedleLimit, 180 gives the far end at 180 -
    // kNeedleLimit, and 270 is back at 90 - kNeedleLimit. The time is counted from the start of
    // the program, so the swing does not begin anew with each opening.
    const double r = std::fmod(engine::Time::TimeSinceStart() * m_speed, 360.0);
    const float angle = static_cast<float>(180.0 - std::abs(r - 180.0)) - Tuning::kNeedleLimit;
    needle->transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
}

void UIPopUpEndgameReward::ReadMultiplier() {
    GameObject* needle = m_rectClockWise.Get();
    if (!needle) return;
    m_angle = needle->transform().LocalEulerAngles().z;
    const int multiplier = MultiplierForAngle(m_angle);
    // Outside the zones, as at the very ends of the swing, the last multiplier is kept, so the
    // button's text never offers X0. An unchanged zone skips rebuilding the text.
    if (multiplier == 0 || multiplier == m_indexMulti) return;
    m_indexMulti = multiplier;
    if (engine::ui::Text* text = m_textGetXCoin.Get()) {
        text->text = "GET X" + std::to_string(multiplier);
    }
}

void UIPopUpEndgameReward::SetButtonInteractable(std::size_t entry, bool interactable) {
    if (UIButton* button = m_listButton[entry].Get()) button->m_interactable = interactable;
}

void UIPopUpEndgameReward::OnButtonReward() {
    // While an ad is pending or coins are being paid, both buttons are refused by these same two
    // flags, whatever their interactable state says.
    if (m_isViewingAds || m_isCrediting) return;
    IAnalytics& app = Ports::Analytics();
    if (m_isFirstTimeGameResult)
        app.LogEvent("first_game_result_action", {{"action", "reward_ads"}});
    UIHooks::PlayButtonSound();
    SetButtonInteractable(kButtonReward, false);
    // Set before the request is made. If the answer came within the call itself, setting it
    // afterwards would leave it true with nobody to clear it.
    m_isViewingAds = true;
    const int opening = m_opening;
    const bool requested = RequestRewardedVideo(
        *this, kTag,
        [opening](const UIPopUpEndgameReward& popup) {
            // An answer is stale when the popup has been opened again since the tap, or when this
            // opening is already paying out.
            return popup.m_opening != opening || popup.m_isCrediting;
        },
        [](UIPopUpEndgameReward& popup) {
            popup.m_isViewingAds = false;
            Ports::Analytics().LogEvent("view_ads_to_double_reward");
            // The needle reads a zone every frame; before its first read the ad doubles.
            const int multiplier = popup.m_indexMulti > 0 ? popup.m_indexMulti : 2;
            // The product is formed in 64 bits and capped: a score of 1000000000 at X5 would be
            // 5000000000 and becomes 2147483647.
            popup.m_score = static_cast<int>(
                std::min<long long>(static_cast<long long>(popup.m_score) * multiplier, INT_MAX));
            if (popup.m_score != 0) {
                popup.Show(popup.PositionOf(popup.m_objRewardSpawnCoin),
                           popup.PositionOf(popup.m_objDestination), popup.numberOfCoin1);
            }
            // The score must already be multiplied here, because the coroutine pays whatever
            // m_score holds.
            popup.StartCrediting();
            popup.m_isSpin = false;
            // The button looks usable again, but m_isCrediting is now set and turns taps away.
            popup.SetButtonInteractable(kButtonReward, true);
        },
        [](UIPopUpEndgameReward& popup) {
            // Without a reward the score stays as it was, and the player may ask for another ad or
            // take the plain payout.
            popup.m_isViewingAds = false;
            popup.SetButtonInteractable(kButtonReward, true);
        });
    if (!requested) {
        m_isViewingAds = false;
        SetButtonInteractable(kButtonReward, true);
    }
}

void UIPopUpEndgameReward::OnButtonNextLevel() {
    if (m_isViewingAds || m_isCrediting) return;
    if (m_isFirstTimeGameResult) {
        Ports::Analytics().LogEvent("first_game_result_action", {{"action", "next_level"}});
    }
    SetButtonInteractable(kButtonNext, false);
    UIHooks::PlayButtonSound();
    // A score of zero sends no coins flying but still goes through crediting, since that is also
    // what starts the next level.
    if (m_score != 0) {
        Show(PositionOf(m_objDefaultSpawnCoin), PositionOf(m_objDestination), numberOfCoin);
    }
    StartCrediting();
}

glm::vec3 UIPopUpEndgameReward::PositionOf(const Handle<GameObject>& object) const {
    // A point that is missing falls back to the popup's own position, so a flight still has both
    // its ends and the payout goes on.
    if (GameObject* o = object.Get()) return o->transform().Position();
    engine::Log::Warning(std::string(kTag) + "a coin point is not set; using the popup's");
    return transform().Position();
}

void UIPopUpEndgameReward::Show(const glm::vec3& startPosition,
                                const glm::vec3& destinationPosition, int number) {
    // Despite its name, distanceSquareSpawn is passed on as a plain radius, not a squared
    // distance.
    const CoinFlight::Timing timing{.scatter = CoinFlight::Scatter::OnCircle,
                                    .scatterRadius = distanceSquareSpawn,
                                    .scatterMin = Tuning::kScatterMin,
                                    .scatterMax = Tuning::kScatterMax,
                                    .pauseMin = Tuning::kPauseMin,
                                    .pauseMax = Tuning::kPauseMax,
                                    .flyToDestination = Tuning::kFlyToDestination,
                                    .lifetime = Tuning::kCoinLifetime};
    CoinFlight::Fly(*this, listImageCoin, startPosition, destinationPosition, number, timing, kTag);
}

void UIPopUpEndgameReward::StartCrediting() {
    if (m_isCrediting) return;
    // Set before the coroutine starts, so taps are refused through the whole wait and not just
    // from the moment the coins are paid.
    m_isCrediting = true;
    StartCoroutine(IECredit());
}

engine::Routine UIPopUpEndgameReward::IECredit() {
    co_await engine::WaitForSeconds(Tuning::kCreditDelay);
    ProfileManager& profile = ProfileManager::Instance();
    // The balance is read after the wait, so coins that came in meanwhile are kept. The saved
    // value is then read back for the display.
    profile.SetCoinSavedNow(SaturatedSum(profile.Coin(), m_score));
    ShowCoins(m_textCoin.Get(), profile.Coin());
    co_await engine::WaitForSeconds(Tuning::kNextLevelDelay);
    ClosePopUp(true);
    // StartNextLevel uses only the singletons and none of the popup's fields, so it does not
    // depend on the state that closing leaves them in.
    StartNextLevel();
}

void UIPopUpEndgameReward::StartNextLevel() {
    UIHooks::PlayButtonSound();
    SoundManager& sound = SoundManager::Instance();
    sound.StopSong();
    sound.StopSound(GildrunSoundPath::Music_Bg_Endgame);
    sound.StopSound(GildrunSoundPath::Fireworks_Endgame);
    GameManager& game = GameManager::Instance();
    // The choice is made while the profile still holds the level just finished; storing the new
    // level first would change what the choice can see.
    const GameManager::NextLevel next = game.ChooseNextLevel();
    ProfileManager& profile = ProfileManager::Instance();
    profile.SetCurrentLevel(next.level);
    // A song passed over for want of network stays to be had later.
    if (!next.fellBack) profile.UnlockSong(next.song);
    // Comes last, so the profile already holds the new level and any unlocked song when playback
    // is asked for.
    game.PlaySongCustom(next.song);
}

void UIPopUpEndgameReward::ResetCoins() {
    CoinFlight::Reset(listImageCoin);
}

}  // namespace Harbix::Gildrun
