/*
 * Turns game events into changes of the shared MainGameState, the road speed, the song and the
 * open popups. Start reads the level and the replay flag, then Greet decides how the run begins
 * and Init handles the banner and the offline coins. A hit goes through OnPauseGame, which keeps
 * the moment, stops road and song and opens the revive popup after a delay; OnGameContinue undoes
 * this through SetStateForContinue. KeepPauseMoment has to run before StopRoadAndSong, because the
 * stop zeroes the very road speed that is being kept.
 */
#include "game/run/main_game_manager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/process_statics.h"
#include "engine/io/player_prefs.h"
#include "engine/platform/wall_clock.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/endgame/ui_pop_up_progess.h"
#include "game/endgame/ui_pop_up_revive.h"
#include "game/endgame/ui_pop_up_select_weapon.h"
#include "game/ports/ports.h"
#include "game/profile/profile_manager.h"
#include "game/rules/event_in_game_config.h"
#include "game/rules/gildrun_config.h"
#include "game/rules/hazard_grace.h"
#include "game/rules/main_game_state.h"
#include "game/rules/scene_id.h"
#include "game/run/run_popups.h"
#include "game/run/run_song.h"

namespace Harbix::Gildrun {
namespace {

constexpr std::string_view kFireworksEndgame = "event:/SFX/fireworks_endgame";
constexpr std::string_view kMusicBgEndgame = "event:/SFX/music_bg_endgame";

// Start calls this in every scene, but the static initialiser registers the reset only once. The
// reset makes the offline-earnings check due again.
void EnsureResetRegistered() {
    static const bool registered = [] {
        engine::RegisterStaticReset([] { MainGameManager::m_firstTimeCheckEarning = false; });
        return true;
    }();
    (void)registered;
}

// "2026_12_24_9_5_0" into year, month, day, hour, minute, second; false when malformed.
bool ParseOpenTime(std::string_view text, std::array<int, 6>& out) {
    std::size_t part = 0;
    while (part < out.size()) {
        // Without a further separator end is npos, and substr then takes the whole rest as the
        // last field.
        const std::size_t end = text.find(GildrunConfig::text_gachDuoi);
        const std::string_view field = text.substr(0, end);
        const auto [ptr, ec] =
            std::from_chars(field.data(), field.data() + field.size(), out[part]);
        // A field must be a number from its first character to its last: "12a" and an empty field
        // both fail. Fields parsed before the failure have already been written to out, so the
        // caller must not use it after a false.
        if (ec != std::errc() || ptr != field.data() + field.size() || field.empty()) return false;
        ++part;
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + GildrunConfig::text_gachDuoi.size());
    }
    // "2026_12_24" runs out with part at 3 and fails. Text after a sixth field and its separator
    // is not looked at.
    return part == out.size();
}

std::string Text(int value) {
    return std::to_string(value);
}

}  // namespace

// Each event registered here is removed in OnDisable with the same object and method, so a new
// listener needs a line in both.
void MainGameManager::OnEnable() {
    RegisterListener(this, EventInGameConfig::OndisableHandTutorial,
                     MakeCallback(this, &MainGameManager::OnStartGame));
    RegisterListener(this, EventInGameConfig::OnOpenPopUpReward,
                     MakeCallback(this, &MainGameManager::OnOpenPopUpReward));
    RegisterListener(this, EventInGameConfig::OnSelectWeapon,
                     MakeCallback(this, &MainGameManager::OnSelectWeapon));
    RegisterListener(this, EventInGameConfig::OnOpenPopUpLoseGame,
                     MakeCallback(this, &MainGameManager::OnOpenPopUpLoseGame));
    RegisterListener(this, EventInGameConfig::OnOpenPopUpSetting,
                     MakeCallback(this, &MainGameManager::OnOpenPopUpSetting));
    RegisterListener(this, EventInGameConfig::OnGamePause,
                     MakeCallback(this, &MainGameManager::OnPauseGame));
    RegisterListener(this, EventInGameConfig::OnGameContinue,
                     MakeCallback(this, &MainGameManager::OnGameContinue));
}

void MainGameManager::OnDisable() {
    RemoveListener(this, EventInGameConfig::OndisableHandTutorial,
                   MakeCallback(this, &MainGameManager::OnStartGame));
    RemoveListener(this, EventInGameConfig::OnOpenPopUpReward,
                   MakeCallback(this, &MainGameManager::OnOpenPopUpReward));
    RemoveListener(this, EventInGameConfig::OnSelectWeapon,
                   MakeCallback(this, &MainGameManager::OnSelectWeapon));
    RemoveListener(this, EventInGameConfig::OnOpenPopUpLoseGame,
                   MakeCallback(this, &MainGameManager::OnOpenPopUpLoseGame));
    RemoveListener(this, EventInGameConfig::OnOpenPopUpSetting,
                   MakeCallback(this, &MainGameManager::OnOpenPopUpSetting));
    RemoveListener(this, EventInGameConfig::OnGamePause,
                   MakeCallback(this, &MainGameManager::OnPauseGame));
    RemoveListener(this, EventInGameConfig::OnGameContinue,
                   MakeCallback(this, &MainGameManager::OnGameContinue));
}

void MainGameManager::Start() {
    EnsureResetRegistered();
    m_curentLevel = ProfileManager::Instance().CurrentLevel();
    IsReplay = engine::PlayerPrefs::GetInt(RunPrefKeys::IS_START_GAME_BY_REPLAY) == 1;
    // Cleared as soon as it is read, so the flag covers this one scene start; the next start
    // reports "home" unless a replay sets it again.
    engine::PlayerPrefs::SetInt(RunPrefKeys::IS_START_GAME_BY_REPLAY, 0);
    Greet();
    Init();
}

// First two scene starts: a touch starts the run. From the third on the upgrade popup greets
// the player and closing it starts the run.
void MainGameManager::Greet() {
    // The suffixes keep these two keys apart from the plain FIRST_TIME_CHECK_PLAY_MAIN_GAME, which
    // the map loader uses for its own first-run check.
    const std::string key0 = std::string(RunPrefKeys::FIRST_TIME_CHECK_PLAY_MAIN_GAME) + "0";
    const std::string key1 = std::string(RunPrefKeys::FIRST_TIME_CHECK_PLAY_MAIN_GAME) + "1";
    if (engine::PlayerPrefs::GetInt(key0) == 0) {
        // Written at the greeting, not at the end of a run, so a run that is left early still
        // counts. The first start sets key0, the second finds it set and sets key1, and the third
        // finds both and gets the popup.
        engine::PlayerPrefs::SetInt(key0, 1);
        IsfirstTimePlayGame = true;
        PostEvent(this, EventInGameConfig::OnOpenLevel1, true);
    } else if (engine::PlayerPrefs::GetInt(key1) == 0) {
        engine::PlayerPrefs::SetInt(key1, 1);
        PostEvent(this, EventInGameConfig::OnOpenLevel1, false);
    } else {
        OpenRunPopUp(RunPopupPath::Upgrade, false);
    }
}

int MainGameManager::GoodNoteCount() const {
    const PlayerScoreManager* score = m_playerScore.Get();
    return score ? score->GetGoodNoteCount() : 0;
}

int MainGameManager::BadNoteCount() const {
    const PlayerScoreManager* score = m_playerScore.Get();
    return score ? score->GetBadNoteCount() : 0;
}

// The star enum as a plain number, as the weapon popup takes it; without a score manager it is 0.
int MainGameManager::PlayerStateIndex() const {
    const PlayerScoreManager* score = m_playerScore.Get();
    return score ? static_cast<int>(score->GetPlayerStar()) : 0;
}

void MainGameManager::Init() {
    // The state is static and may still hold the end of the last run, such as GameOver, when a new
    // scene starts.
    MainGameState::MainGamePlayState = GameState::Initialize;
    // The very first start shows no banner and returns before the earnings check.
    // m_firstTimeCheckEarning stays false then, so the next scene start of the same launch still
    // makes that check.
    if (engine::PlayerPrefs::GetInt(RunPrefKeys::FIRST_TIME_CHECK_GAME_START) == 0) {
        engine::PlayerPrefs::SetInt(RunPrefKeys::FIRST_TIME_CHECK_GAME_START, 1);
        Ports::Analytics().LogEventAccumulated("first_game_start", {});
        Ports::Ads().HideBanner();
        return;
    }
    Ports::Ads().ShowBanner();
    if (!m_firstTimeCheckEarning) {
        m_firstTimeCheckEarning = true;
        // Zero covers a missing or malformed time and less than an hour away; a clock set back can
        // make the amount negative. None of these opens the popup.
        if (CountToCoinOfflineEarned() > 0) {
            OpenRunPopUp(RunPopupPath::Earning, false);
        }
    }
}

// Takes the stored open time from the current clock field by field, down to the hour. Minutes and
// seconds are parsed but not used, so 9:59 to 10:00 counts as one hour. The early returns leave
// COIN_OFFLINE as it was.
int MainGameManager::CountToCoinOfflineEarned() {
    const std::string stored = engine::PlayerPrefs::GetString(GildrunConfig::TIME_OPEN_GAME_OlD);
    if (stored.empty()) return 0;
    if (!ParseOpenTime(stored, m_listTimeOld)) {
        engine::Log::Warning("MainGameManager: stored open time '" + stored +
                             "' is malformed; no offline coins");
        return 0;
    }
    const engine::DateTime now = engine::WallClock::Now();
    // A month counts 720 hours and a year 8760, whatever the calendar says. 64-bit: the stored
    // fields come from outside and may be anything.
    const std::int64_t hours = (std::int64_t{now.year} - m_listTimeOld[0]) * 8760 +
                               (std::int64_t{now.month} - m_listTimeOld[1]) * 720 +
                               (std::int64_t{now.day} - m_listTimeOld[2]) * 24 +
                               (std::int64_t{now.hour} - m_listTimeOld[3]);
    // Hours are whole, so this is the smaller of hours and 6: 5 stays 5, while 6 and 40 both give
    // 6. There is no lower bound.
    const std::int64_t capped = hours > kMaxOfflineHours - 1 ? kMaxOfflineHours : hours;
    const int level = engine::PlayerPrefs::GetInt(GildrunConfig::BASE_UPGRADE[1]);
    // Level 2 gives 2 * 25 + 50 = 100 coins an hour, so 3 hours away earn 300. The sum is done in
    // double because a huge stored level times 25 would overflow an int.
    const double rate = static_cast<double>(level) * kOfflineCoinsPerLevel + kOfflineCoinsBase;
    double coins = std::trunc(static_cast<double>(capped) * rate);
    // Far-off clocks or levels must not overflow the stored int.
    coins = std::clamp(coins, static_cast<double>(std::numeric_limits<int>::min()),
                       static_cast<double>(std::numeric_limits<int>::max()));
    // The clamp above has to come first: converting a double outside the range of int is undefined
    // behaviour.
    const int result = static_cast<int>(coins);
    engine::PlayerPrefs::SetInt(GildrunConfig::COIN_OFFLINE, result);
    return result;
}

void MainGameManager::OnStartGame() {
    // A held run may only resume through SetStateForContinue, which restores the road speed and
    // rewinds. Setting Playing from here would leave the road at speed 0.
    if (MainGameState::MainGamePlayState == GameState::Paused) return;
    MainGameState::SetStatePlaying();
    if (PlayerScoreManager* score = m_playerScore.Get()) score->DisPlayRePlay();
    Ports::Ads().HideBanner();
    // The event can come more than once in a scene; the state is set to Playing each time, but
    // level_start is reported only once.
    if (m_isGameStarted) return;
    m_isGameStarted = true;
    Ports::Analytics().LogEventAccumulated(
        "level_start", {{"level_name", Text(ProfileManager::Instance().CurrentLevel())},
                        {"level_play_type", std::string(PlayType())},
                        {"level_oder", Text(m_curentLevel)}});
}

void MainGameManager::OnPauseGame() {
    // A second hit during a pause must not get through: KeepPauseMoment would then store the road
    // speed of 0 and the continue would restore that.
    if (m_isPaused) return;
    m_isPaused = true;
    // After game over there is no run left to hold, so neither the stop nor the revive popup
    // follows.
    if (MainGameState::MainGamePlayState == GameState::GameOver) return;
    KeepPauseMoment();
    StopRoadAndSong();

    // The player sees and feels the hit before being asked to pay for it.
    if (HitFeedback* feedback = m_hitFeedback.Get()) feedback->Play();
    StartCoroutine(OpenReviveLater());
}

engine::Routine MainGameManager::OpenReviveLater() {
    co_await engine::WaitForSecondsRealtime(kReviveDelay);
    // A continue may have come first (the bot answers a popup it cannot find yet).
    if (!m_isPaused || MainGameState::MainGamePlayState != GameState::Paused) co_return;
    OpenRevive();
}

// If the popup does not open or lacks its module, nothing is set up and the run stays held until a
// continue event comes.
void MainGameManager::OpenRevive() {
    engine::GameObject* popup = OpenRunPopUp(RunPopupPath::Revive, true);
    if (auto* revive = popup ? popup->GetComponent<UIPopUpRevive>() : nullptr) {
        revive->SetupDisplay();
    }
}

// Stores the moment in road time, which runs ahead of song time by FirstTimeToPlay: with a lead of
// 3 s, a song at 20 s is kept as 23. The road clock also serves during the countdown, as the map
// loader sets its song flag only when that ends.
void MainGameManager::KeepPauseMoment() {
    const MapLoaderController* road = m_mapLoaderController.Get();
    m_roadSpeedOnPause = road ? road->RoadSpeed : GildrunConfig::RoadSpeed;
    // With no song playing (music off) the song position says nothing about the road; the
    // road clock itself is the moment.
    m_currentSongValue =
        road && !road->SongStartedByRun()
            ? road->TimeCurrentRoad
            : RunSong::Current().GetCurrentSongTime() + GildrunConfig::FirstTimeToPlay;
}

// The map loader moves the road only while the state is Playing, so the state alone halts it.
// RoadSpeed goes to 0 as well and has to be restored before any position is computed from it.
void MainGameManager::StopRoadAndSong() {
    MainGameState::SetStatePause();
    if (MapLoaderController* road = m_mapLoaderController.Get()) road->RoadSpeed = 0.0f;
    RunSong::Current().SetPauseSong(true);
}

// Leaves m_isPaused as it is and plays no hit feedback. SetStateForContinue ends the hold.
void MainGameManager::HoldRun() {
    KeepPauseMoment();
    StopRoadAndSong();
}

void MainGameManager::OnGameContinue() {
    // A continue without a hold is ignored; otherwise it would rewind a running song to an old
    // moment.
    if (MainGameState::MainGamePlayState != GameState::Paused) return;
    SetStateForContinue();
    // Cleared so that the next hit can pause again, and so that a revive popup still waiting out
    // its delay does not open.
    m_isPaused = false;
}

void MainGameManager::SetStateForContinue() {
    MapLoaderController* road = m_mapLoaderController.Get();
    // Comes before ReloadPosition, which multiplies the time by RoadSpeed: still at 0, it would
    // put the road back at its z of 0.
    if (road) road->RoadSpeed = m_roadSpeedOnPause;
    // A rewind never goes before the song's start: the road would run ahead of the song. Held
    // before the song's start, the road stays where it was, since its start countdown did too.
    const float time = std::max(m_currentSongValue - GildrunConfig::TimeRewindWhenPauseGame,
                                std::min(m_currentSongValue, GildrunConfig::FirstTimeToPlay));
    // With a rewind of 2 s and a FirstTimeToPlay of 3, a hold at 10 resumes at 8, one at 4 resumes
    // at 3 instead of 2, and one at 1.5 stays at 1.5.
    if (road) road->ReloadPosition(time);
    // The stretch just rewound is run again without the saws stopping it.
    HazardGrace::Begin(time);
    // A song the run never started (music off) stays silent.
    if (!road || road->SongStartedByRun()) {
        // Back from road time to song time: road moment 8 with a lead of 3 s plays the song from 5
        // s.
        RunSong::Current().PlaySong(time - GildrunConfig::FirstTimeToPlay);
    }
    MainGameState::SetStatePlaying();
}

void MainGameManager::CheckGameLose(const EventPayload& /*payload*/) {}

void MainGameManager::OnOpenPopUpReward() {
    Ports::Ads().ShowInterstitialAds();
    engine::GameObject* progress = OpenRunPopUp(RunPopupPath::Progess, true);
    if (auto* popup = progress ? progress->GetComponent<UIPopUpProgess>() : nullptr) {
        // The callback captures nothing and goes through the global dispatcher, so it does not
        // depend on this component still being there when the popup closes.
        popup->Init(
            [] { EventDispatcher::Instance().PostEvent(EventInGameConfig::OnProgessPopUpClosed); });
    }
    OpenRunPopUp(RunPopupPath::VFXPhaoHoa, false);
    RunSong::Current().PlaySoundInstance(kFireworksEndgame);
    // level_name is read from the profile now, while level_oder was kept in Start, so the two
    // differ if the profile's level moved on during the run. The item counts are those at this
    // moment.
    Ports::Analytics().LogEventAccumulated(
        "level_end", {{"level_name", Text(ProfileManager::Instance().CurrentLevel())},
                      {"level_play_type", std::string(PlayType())},
                      {"level_oder", Text(m_curentLevel)},
                      {"level_good_item", Text(GoodNoteCount())},
                      {"level_bad_item", Text(BadNoteCount())}});
}

void MainGameManager::OnSelectWeapon() {
    engine::GameObject* popup = OpenRunPopUp(RunPopupPath::SelectWeapon, false);
    if (auto* gauge = popup ? popup->GetComponent<UIPopUpSelectWeapon>() : nullptr) {
        // The score is static and needs no score manager; the state index does, and falls back to
        // 0.
        gauge->SetUpScore(PlayerScoreManager::PlayerScore, PlayerStateIndex());
    }
}

void MainGameManager::OnOpenPopUpLoseGame() {
    OpenRunPopUp(RunPopupPath::LoseGame, true);
}

void MainGameManager::OnOpenPopUpSetting() {
    // Dimmed: it opens over the home panel, which must read as underneath it.
    OpenRunPopUp(RunPopupPath::Setting, true);
}

// The run's song and the end-game music are separate sounds, so each is stopped by its own call
// before the menu scene loads.
void MainGameManager::OnButtonClose() {
    RunSong& song = RunSong::Current();
    song.PlayButtonSound();
    song.StopSong();
    song.StopSound(kMusicBgEndgame);
    Ports::Scenes().LoadScene(SceneID::MenuHome);
}

}  // namespace Harbix::Gildrun
